// The scene environment of the sample town, stepped frame by frame at 30 frames a second with
// 5,000 grass blades and a hero walking a loop through both grass fields, a lit area and past
// the arch: the scene proxy (distance switching of effects and grass, the automatic lightning,
// the weather object, light-tone blends, the wind), the grass fields bending where the hero
// treads (its scene interaction pushes the blades under it every frame), the arch fading when
// it stands between the camera and the hero (the camera's terrain ray), the pond's reflection
// and the lit areas' triggers. The town, its tables and its lighting come from the built
// application packages; the camera is a stand-in whose axis point follows the hero.
//
// Prints the cost per frame and the allocations per frame once warm, and the ratio to the
// physical floor of the bending: copying the two fields' colour buffers once.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "SampleContentRun.h"
#include "data/CDataMgr.h"
#include "engine/CharacterController.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "foundation/LayerType.h"
#include "fx/ICameraCtrl.h"
#include "res/ResourceManager.h"
#include "scene/IHideOcclusion.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneBase.h"
#include "scene/SceneModule.h"
#include "scene/WaterReflectBridge.h"
#include "ui/AbstractControlFactory.h"

namespace {

constexpr int kBlades = 5'000;
constexpr double kDt = 1.0 / 30;
constexpr float kSpeed = 5.0f;  // the hero's walk, units per second

// The camera: its axis point is the hero's, and it sits 10 back and 11 up.
struct FollowCamera : fx::ICameraCtrl {
    glm::vec3 axis{0.0f};
    float cam_far_plane() const override { return 200; }
    glm::vec3 getAxisPos() const override { return axis; }
    glm::vec3 position() const { return axis + glm::vec3(0, 11, -10); }
};

struct Controls : ui::AbstractControlFactory {
    FollowCamera camera;
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override {
        return scene::WaterReflectBridge::Instance();
    }
};

// The town entered as the game enters it, minus the map's controller (which needs a hero of
// the actor layer): its level, its tables, and the proxy's set-up.
struct Town {
    bench::SampleContentRun content{"env", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    std::shared_ptr<Controls> controls = std::make_shared<Controls>();
    scene::SceneBase* scene = nullptr;
    std::vector<scene::InteractGrassUtils*> grass;
    engine::Object* hero = nullptr;
    std::vector<glm::vec3> loop;  // the hero's walk, closed
    float walked = 0;
    std::int32_t interactMask = 0;
    std::int32_t sceneTestMask = 0;
    bool ok = false;
    std::uint64_t pushes = 0, bending = 0, fades = 0;

    Town() {
        for (const char* shader :
             {"Custom/Scene/Stone", "Custom/Scene/Stone_Blend", "Custom/Scene/Water"})
            engine::Shader::Add(shader);
        scene::SceneModule::install();
        ui::AbstractControlFactory::setInstance(controls);
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        frames([&] { return manifest->IsDone(); });
        data::CDataMgr::InitAllTpl();
        frames([] { return data::CDataMgr::HasInit(); });
        auto level = ResourceManager::LoadLevel("Scene/Levels/Town", false, [](float) {});
        if (!level || !frames([&] { return level->IsDone(); })) return;

        auto& host = engine::Object::create("SceneHost");
        host.setSurvivesSceneChange(true);
        scene = &host.addBehaviour<scene::SceneBase>();
        scene->setSceneData(scene::SceneBase::SCENE_TYPE_TEST, 1001);
        scene::LevelManager::Instance().curScene(*scene);
        scene::QVSceneProxy3DComponent& proxy = *scene->getSceneProxy3D();
        proxy.currentSceneName = "Town";
        proxy.initSceneLightTone(1001, "Town");
        proxy.initWeather();
        proxy.instSceneFX();
        for (const auto& ref : proxy.grassList()) grass.push_back(ref.get());
        if (grass.size() != 2 || !proxy.cameraFX()) return;

        // The fields filled up to 5,000 blades between them (an authoring step).
        int have = 0;
        for (auto* g : grass) have += g->grassCount;
        for (std::size_t i = 0; i < grass.size(); ++i) {
            const int add = (kBlades - have) / 2 + (i == 0 ? (kBlades - have) % 2 : 0);
            grass[i]->genGrassAtPos(add, 7.9f, grass[i]->getCenter());
        }

        const auto& layers = foundation::LayerType::get();
        interactMask = layers.sceneInteractLayerMask;
        sceneTestMask = layers.sceneTestLayerMask;
        hero = &engine::Object::create("Hero");
        hero->setSurvivesSceneChange(true);
        hero->setLayer(engine::Layers::shared().nameToLayer("Hero"));
        auto& body = hero->addBehaviour<engine::CharacterController>();
        body.radius = 0.27f;
        body.height = 1.4f;
        body.center = {0, 0.76f, 0};
        // Through the first field, the lantern's lit area, the second field, past the arch.
        loop = {{50, 0, 16},     {76, 0, 16},     {64, 0, 40},       {20, 0, 20},
                {16, 0.25f, 70}, {16, 0.25f, 90}, {100, 0.25f, 110}, {100, 0.25f, 122},
                {80, 0.25f, 70}, {50, 0, 16}};
        ok = true;
    }
    template <class Done>
    bool frames(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) rt->step(kDt);
        return done();
    }

    glm::vec3 along(float distance) const {
        float total = 0;
        for (std::size_t i = 0; i + 1 < loop.size(); ++i)
            total += glm::distance(loop[i], loop[i + 1]);
        distance = std::fmod(distance, total);
        for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
            const float leg = glm::distance(loop[i], loop[i + 1]);
            if (distance <= leg) return loop[i] + (loop[i + 1] - loop[i]) * (distance / leg);
            distance -= leg;
        }
        return loop.front();
    }

    // The hero's step, what its scene interaction and the camera's terrain ray do with it, and
    // the frame.
    void frame() {
        walked += kSpeed * static_cast<float>(kDt);
        const glm::vec3 at = along(walked);
        hero->transform().setPosition(at);
        controls->camera.axis = at;
        engine::RaycastHit hit;
        // Footsteps bend the grass under the hero.
        if (engine::Physics::raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10, interactMask) &&
            hit.object()->tag() == scene::InteractGrassUtils::kTag) {
            if (auto* g = hit.object()->getBehaviour<scene::InteractGrassUtils>()) {
                g->addForce(hit.point, 1.5f, 1, 10);
                ++pushes;
            }
        }
        // The camera's look back from the hero.
        const glm::vec3 from = at + glm::vec3(0, 1.5f, 0);
        const glm::vec3 back = glm::normalize(controls->camera.position() - from);
        if (engine::Physics::raycast(from, back, hit, 20, sceneTestMask)) {
            if (auto* o = hit.object()->getBehaviour<scene::IHideOcclusion>()) {
                o->onOcclusion();
                ++fades;
            }
        }
        rt->step(kDt);
        for (auto* g : grass) {
            if (!g->movedBlocks().empty()) {
                ++bending;
                break;
            }
        }
    }
};

Town& town() {
    static Town t;
    return t;
}

void BM_TownEnvironmentFrame(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    for (int i = 0; i < 30 * 30; ++i) t.frame();  // 30 s warm: every path has run
    const std::uint64_t before = bench::g_allocations.load();
    t.pushes = t.bending = t.fades = 0;
    for (auto _ : state) t.frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["pushed_frames"] = static_cast<double>(t.pushes) / frames;
    state.counters["bending_frames"] = static_cast<double>(t.bending) / frames;
    state.counters["occluded_frames"] = static_cast<double>(t.fades) / frames;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    int blades = 0;
    std::size_t moving = 0;
    for (auto* g : t.grass) {
        blades += g->grassCount;
        moving += g->movedBlocks().size();
    }
    state.counters["blades"] = blades;
    state.counters["moving_blocks"] = static_cast<double>(moving);
}
BENCHMARK(BM_TownEnvironmentFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The worst case: the hero wades round and round inside the first field, so its blades bend
// in every frame.
void BM_TownFrameWadingThroughGrass(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    const auto walk = t.loop;
    t.loop = {{59, 0, 11}, {69, 0, 11}, {69, 0, 21}, {59, 0, 21}, {59, 0, 11}};
    t.walked = 0;
    for (int i = 0; i < 30 * 5; ++i) t.frame();
    const std::uint64_t before = bench::g_allocations.load();
    std::size_t moving = 0;
    for (auto _ : state) {
        t.frame();
        moving += t.grass[0]->movedBlocks().size();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    state.counters["moving_blocks"] = static_cast<double>(moving) / frames;
    t.loop = walk;
}
BENCHMARK(BM_TownFrameWadingThroughGrass)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The floor of the bending: the two fields' colour buffers copied once.
void BM_ColourBuffersCopy(benchmark::State& state) {
    Town& t = town();
    std::vector<std::vector<glm::vec4>> out;
    for (auto* g : t.grass) out.emplace_back(g->meshColors().size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < t.grass.size(); ++i)
            std::memcpy(out[i].data(), t.grass[i]->meshColors().data(),
                        out[i].size() * sizeof(glm::vec4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourBuffersCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        r.ratio("town environment frame vs copying the grass colour buffers",
                "BM_TownEnvironmentFrame/iterations:3000", "BM_ColourBuffersCopy");
        r.ratio("wading through the grass vs copying the grass colour buffers",
                "BM_TownFrameWadingThroughGrass/iterations:3000", "BM_ColourBuffersCopy");
        std::printf("(goal: none given; allocations per frame once warm are shown above)\n");
    });
}
