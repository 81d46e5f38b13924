#pragma once

#include <string>
#include <vector>

#include "scene/SceneEditor/Scene.h"

namespace scene::SceneEditor {

// One file of a scene's exported layout.
struct LayoutFile {
    std::string name;
    std::string text;
};

// The files the layout tool writes for one scene, in its own folder named after the scene
// id: "server.lua" (ToLuaServer), "client.lua" (ToLuaClient), "config.lua" (ToLuaConfig),
// "server.json" (ToServerJson) and, when the scene has teleport points, "scene_point.txt"
// with one row of the scene point table per teleport point (cells joined by tabs, each row
// ending in a line feed, as the table's source form has them). A point whose cells hold a
// tab or a line break would break the table: it is left out and named in `problems`.
std::vector<LayoutFile> layoutFiles(const Scene& scene, std::vector<std::string>* problems);

}  // namespace scene::SceneEditor
