/*
 * Gathers the export texts of one scene in memory as name and text pairs, in a fixed order, and
 * leaves writing them out to the caller. The teleport table is built here row by row and comes
 * last.
 */
#include "scene/SceneEditor/LayoutFiles.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

std::vector<LayoutFile> layoutFiles(const Scene& scene, std::vector<std::string>* problems) {
    std::vector<LayoutFile> files{
        {"server.lua", scene.ToLuaServer()},
        {"client.lua", scene.ToLuaClient()},
        {"config.lua", scene.ToLuaConfig()},
        {"server.json", jsonText(scene.ToServerJson()) + "\n"},
    };
    std::string rows;
    bool anyTeleport = false;
    for (const auto& point : scene.points) {
        if (point->type != Point::kTeleport) continue;
        anyTeleport = true;
        const auto cells = point->ToScenePointExcelRow();
        bool fits = true;
        // The row format has no quoting, so one such character would shift or split the row; the
        // whole point is dropped, never cut.
        for (const auto& cell : cells)
            fits = fits && cell.find_first_of("\t\r\n") == std::string::npos;
        if (!fits) {
            if (problems) {
                problems->push_back(fmt::format(
                    "scene {}: point {} (index {}) has a tab or a line break in a cell and is "
                    "left out of the scene point rows",
                    scene.sceneId, point->id, point->index()));
            }
            continue;
        }
        rows += fmt::format("{}\n", fmt::join(cells, "\t"));
    }
    // Depends on teleport points existing, not on rows, so a scene whose teleport rows were all
    // refused still gets this file, empty.
    if (anyTeleport) files.push_back({"scene_point.txt", std::move(rows)});
    return files;
}

}  // namespace scene::SceneEditor
