// Lighting table text as the scene environment reads it: the first line is a scene lighting
// row's lit trigger text, the second its tone list, the third a lighting detail row (fields
// separated by tabs), the rest the scene editor's text array (one value a line). Any text
// builds lighting records, lit trigger boxes and a light tone without fault; every box built
// has finite placement and size; a trigger step over the boxes with a body inside runs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tpl/CTplSceneLighting.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneBase.h"
#include "scene/SceneLightingData.h"
#include "scene/SceneModule.h"

namespace {

std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(at, start);
        out.emplace_back(text.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) return out;
        start = cut + 1;
    }
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::vector<std::string> lines = split(text, '\n');
    const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    scene::SceneModule::install();

    data::TplSceneLightingDetail detail;
    detail.id = 1;
    detail.res = "Fuzz";
    std::vector<std::string> fields = split(line(2), '\t');
    fields.resize(20);
    std::string* slots[] = {
        &detail.main_lit_dirPower, &detail.main_lit_color, &detail.shadow_color,
        &detail.ambient_color,     &detail.scene_color,    &detail.sky_color,
        &detail.fog_color,         &detail.fog_start,      &detail.fog_end,
        &detail.far_clip_plane,    &detail.rim_color,      &detail.rim_intensity,
        &detail.rim_sharp,         &detail.side_lit_dir,   &detail.side_lit_color,
        &detail.bloom_set,         &detail.light_shaft,    &detail.weather_set,
        &detail.cubemap_set,       &detail.skybox_set};
    for (std::size_t i = 0; i < std::size(slots); ++i) *slots[i] = fields[i];
    const scene::SceneLightingData fromRow(detail);
    const std::vector<std::string> editor(lines.size() > 3 ? lines.begin() + 3 : lines.end(),
                                          lines.end());
    const scene::SceneLightingData fromText{std::span<const std::string>(editor)};
    (void)fromText;

    auto row = std::make_shared<data::TplSceneLighting>();
    row->id = 0;
    row->res = "Fuzz";
    row->lighting = line(1);
    row->lit_trigger = line(0);
    data::CTplSceneLighting::mDictData[0]["Fuzz"] = row;
    data::CTplSceneLightingDetail::mDictData[1]["Fuzz"] =
        std::make_shared<data::TplSceneLightingDetail>(detail);

    auto& host = engine::Object::create("Scene").addBehaviour<scene::SceneBase>();
    scene::LevelManager::Instance().curScene(host);
    scene::QVSceneProxy3DComponent& proxy = *host.getSceneProxy3D();
    proxy.currentSceneName = "Fuzz";
    proxy.initSceneLightTone(0, "Fuzz");
    if (engine::Object* root = proxy.litTriggerRoot()) {
        for (engine::Object* area : root->children()) {
            auto* box = area->getBehaviour<engine::BoxCollider>();
            if (!box || !finite(box->size) || !finite(area->transform().position())) abort();
        }
        auto& body = engine::Object::create("hero");
        body.setLayer(engine::Layers::shared().nameToLayer("Hero"));
        if (root->childCount() > 0)
            body.transform().setPosition(root->child(0)->transform().position());
        body.addBehaviour<engine::CharacterController>();
        engine::Physics::simulate();
        engine::Physics::simulate();
    }
    runtime.step(0.5);
    proxy.endScene();
    data::CTplSceneLighting::mDictData.clear();
    data::CTplSceneLightingDetail::mDictData.clear();
    return 0;
}
