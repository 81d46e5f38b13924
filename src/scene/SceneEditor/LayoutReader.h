#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "scene/SceneEditor/Scene.h"

namespace scene::SceneEditor {

// Reads scene layouts out of object trees of the engine's scene format (docs/scene_layout.md):
// every object with a "SceneEditor" component is one scene, and the objects below it with a
// "SceneSpawn", "SceneGather", "ScenePoint", "SceneOther" or "SceneArea" component are its
// records, in tree order, each at its object's world position; a spawn's child objects stand
// at its positions. Field values are checked strictly: a layout with a value that does not
// read, a field the kind does not have, or a record outside a scene is refused as a whole,
// with the reason in `error`.
std::optional<std::vector<Scene>> readLayouts(std::span<const engine::TemplateNode> roots,
                                              std::string* error = nullptr);

}  // namespace scene::SceneEditor
