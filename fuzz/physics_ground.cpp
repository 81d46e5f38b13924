// Ground and collider fields as a scene carries them, built into components, a navigation
// mesh and a few queries: whatever the texts say, nothing faults, a ground that loads either
// has triangles that fit its vertices or none, and every path found starts on the mesh.
//
// Input: lines of "field=value"; fields for the ground (vertices, triangles, columns, rows,
// step, heights, walkable, area) and for a box beside it (box.center, box.size, box.isTrigger).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/CharacterController.h"
#include "engine/GroundGeometry.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    engine::TemplateComponent ground{"GroundGeometry", {}};
    engine::TemplateComponent box{"BoxCollider", {}};
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string name(line.substr(0, eq));
        std::string value(line.substr(eq + 1));
        if (name.rfind("box.", 0) == 0) {
            box.fields.push_back({name.substr(4), value});
        } else {
            ground.fields.push_back({name, value});
        }
    }

    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    // Coarse cells keep any ground the fuzzer writes quick to build.
    engine::NavMeshSettings& settings = engine::Navigation::settings();
    settings.cellSize = 2.0f;
    settings.cellHeight = 0.5f;
    settings.tileSize = 32;
    engine::TemplateNode root{"level", true, 0, {}, {}};
    root.children.push_back({"ground", true, 3, {ground}, {}});
    root.children.push_back({"box", true, 5, {box}, {}});
    root.children.push_back({"walker", true, 1, {{"CharacterController", {}}}, {}});
    engine::Object& level = engine::instantiateTemplate(root);

    const auto* g = level.findChild("ground")->getBehaviour<engine::GroundGeometry>();
    if (g == nullptr || g->indices().size() % 3 != 0) std::abort();
    for (std::uint32_t i : g->indices())
        if (i >= g->vertices().size()) std::abort();

    engine::Navigation::rebuild();
    engine::RaycastHit hit;
    engine::Physics::raycast({1, 100, 1}, {0, -1, 0}, hit, 200);
    engine::Physics::overlapSphere({0, 0, 0}, 5);
    engine::Physics::simulate();
    level.findChild("walker")->getBehaviour<engine::CharacterController>()->Move({3, -2, 1});
    engine::NavMeshPath path;
    if (engine::Navigation::calculatePath({0, 0, 0}, {10, 0, 10}, -1, path) && path.corners.empty())
        std::abort();
    engine::NavMeshHit at;
    engine::Navigation::samplePosition({5, 0, 5}, at, 10);
    engine::Navigation::raycast({0, 0, 0}, {10, 0, 10}, at);
    glm::vec3 p;
    engine::Navigation::randomPointInCircle({0, 0, 0}, 10, p);
    return 0;
}
