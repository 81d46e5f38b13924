#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actor/AbstractActorManager.h"
#include "actor/ActorInterpreter.h"
#include "actor/ModelObject.h"
#include "actor/QVAOIComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/TailProxy.h"
#include "combat/BuffComponent.h"
#include "combat/TrapMono.h"
#include "control/IControlPanel.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/SoundFxManager.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneModule.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"
#include "support/PackageRootFixture.h"
#include "ui/AbstractControlFactory.h"
#include "ui/ISceneLoading.h"

namespace scenetest {

using Trace = std::vector<std::string>;

inline std::string argsText(const script::ScriptArgs* args) {
    std::string text;
    if (!args) return text;
    for (const auto& a : *args) {
        if (const auto* i = std::get_if<int64_t>(&a)) text += " " + std::to_string(*i);
        if (const auto* s = std::get_if<std::string>(&a)) text += " " + *s;
    }
    return text;
}

// Everything the scenes tell the scripts.
struct FakeScripts : script::CSHelperImplement {
    explicit FakeScripts(Trace& t) : trace(t) {}
    Trace& trace;
    std::map<int32_t, std::vector<scene::SceneObjectData>> npcs;
    void BrocastEvent2Lua(const std::string& name, const script::ScriptArgs* args) override {
        trace.push_back("script " + name + argsText(args));
    }
    void scriptGC() override { trace.push_back("scriptGC"); }
    std::optional<std::vector<scene::SceneObjectData>> GetSceneNPCConfig(int32_t id) override {
        auto it = npcs.find(id);
        if (it == npcs.end()) return std::nullopt;
        return it->second;
    }
};

struct FakeInterpreter : actor::ActorInterpreterImplement {
    explicit FakeInterpreter(Trace& t) : trace(t) {}
    Trace& trace;
    int32_t mode = 0;
    // Reads as online whatever is set.
    bool online = false;
    int32_t getMode() const override { return online ? 1 : mode; }
    void setMode(int32_t value) override {
        mode = value;
        trace.push_back(fmt::format("interpreter.mode {}", value));
    }
    void clearCache() override { trace.push_back("interpreter.clearCache"); }
    void ClearBhvCache() override { trace.push_back("interpreter.ClearBhvCache"); }
};

// What the game context's registry is asked, and what a test wants done then.
struct FakeRegistry {
    explicit FakeRegistry(Trace& t) : trace(t) {}
    Trace& trace;
    std::function<void()> onSync;
    std::function<void(actor::AbstractActor*)> onActive;
    // The looks the scripts put in the slots for a drama with the players' own looks.
    std::map<int32_t, std::string> slots;
};

// The registry the game context makes: it keeps the hero and notes the calls.
struct RecordingRegistry : actor::AbstractActorManager {
    explicit RecordingRegistry(FakeRegistry& s) : state(s) {}
    FakeRegistry& state;
    void activeHero(actor::AbstractActor* hero) override {
        state.trace.push_back("registry.activeHero");
        AbstractActorManager::activeHero(hero);
        if (state.onActive) state.onActive(hero);
    }
    void syncPlayerVo() override {
        state.trace.push_back("registry.syncPlayerVo");
        if (state.onSync) state.onSync();
    }
    std::string GetAnimPlayerResId(int32_t index) const override {
        auto it = state.slots.find(index);
        return it == state.slots.end() ? std::string() : it->second;
    }
};

struct FakeSceneObjects : scene::SceneObjectManagerImplement {
    explicit FakeSceneObjects(Trace& t) : trace(t) {}
    Trace& trace;
    scene::SceneObject* rebirth = nullptr;
    void ClearPool() override { trace.push_back("sceneObjects.ClearPool"); }
    scene::SceneObject* GetObject(int32_t type, int64_t id) override {
        return type == scene::SceneObjectData::TYPE_REBIRTH_POINT && id == 0 ? rebirth : nullptr;
    }
};

struct FakeTails : actor::TailProxyImplement {
    explicit FakeTails(Trace& t) : trace(t) {}
    Trace& trace;
    void clear() override { trace.push_back("tails.clear"); }
};
struct FakeTraps : combat::TrapMonoImplement {
    explicit FakeTraps(Trace& t) : trace(t) {}
    Trace& trace;
    void clearAllTraps() override { trace.push_back("traps.clearAllTraps"); }
};
struct FakeModels : actor::ModelObjectImplement {
    explicit FakeModels(Trace& t) : trace(t) {}
    Trace& trace;
    void clearPool() override { trace.push_back("models.clearPool"); }
};
struct FakeSound : fx::SoundFxImplement {
    explicit FakeSound(Trace& t) : trace(t) {}
    Trace& trace;
    fx::AudioChannel* doPlaySound(const std::string& clip, bool loop, int channel,
                                  engine::Object* source, const std::string& path) override {
        trace.push_back(fmt::format("sound {} loop={} channel={} source={} path='{}'", clip, loop,
                                    channel, source != nullptr, path));
        return nullptr;
    }
};
struct FakePostFX : fx::PostFXImplement {
    explicit FakePostFX(Trace& t) : trace(t) {}
    Trace& trace;
    void setEnablePostFX(bool) override {}
    void clearAllFX() override { trace.push_back("postfx.clearAllFX"); }
    void postWaterWave(float time, float distanceFactor, float timeFactor, float totalFactor,
                       float waveWidth, float waveSpeed, bool donotDestory) override {
        trace.push_back(fmt::format("postfx.postWaterWave {} {} {} {} {} {} {}", time,
                                    distanceFactor, timeFactor, totalFactor, waveWidth, waveSpeed,
                                    donotDestory));
    }
};

// A value record that notes the operations called on it.
struct FakeVo : actor::ActorVo {
    explicit FakeVo(Trace& t) : trace(t) {}
    Trace& trace;
    void fillNativeData(int32_t p, int32_t l, int32_t s, int32_t k) override {
        trace.push_back(fmt::format("vo.fillNativeData {} {} {} {}", p, l, s, k));
    }
    void updateWeapon(const std::string& text) override {
        trace.push_back("vo.updateWeapon " + text);
    }
    void setShenqiEquip(const std::string& text) override {
        trace.push_back("vo.setShenqiEquip " + text);
    }

protected:
    void updateWeaponIds(int32_t a, int32_t b) override {
        trace.push_back(fmt::format("vo.updateWeapon {} {}", a, b));
    }
};

// An actor on an engine object of its own, noting what is asked of it.
struct FakeActor : actor::AbstractActor {
    explicit FakeActor(Trace& t) : trace(t) {}
    // A new one on a new engine object of that name.
    static FakeActor& make(Trace& t, const std::string& name) {
        return engine::Object::create(name).addBehaviour<FakeActor>(t);
    }
    Trace& trace;
    std::string animState;
    bool checkHp(int64_t, int64_t, bool) override { return false; }
    bool checkGodHp(int64_t, int64_t, bool) override { return false; }
    void setMpVar(int32_t, int32_t) override {}
    void updateSkill(const std::vector<int32_t>& skills) override {
        trace.push_back(fmt::format("actor.updateSkill {}", skills.size()));
    }
    void updateWingByWingItem() override {}
    void updateModelByCloth() override {}
    void updateWeaponByEquip() override {}
    void updateLooksByLooksID() override { trace.push_back("actor.updateLooksByLooksID"); }
    void updateEquip() override {}
    void updateFootEffectShow() override {}
    void UpdateFollowers(bool re) override {
        trace.push_back(fmt::format("actor.UpdateFollowers {}", re));
    }
    void AddPet(int32_t) override {}
    void RemovePet() override {}
    void ShowAllUIInfo(bool) override {}
    void show(bool showUI) override {
        trace.push_back(fmt::format("{}.show {}", object().name(), showUI));
    }
    void hide(float time, bool hideUI) override {
        trace.push_back(fmt::format("{}.hide {} {}", object().name(), time, hideUI));
    }
    void applyRootMotion(bool value) override {
        trace.push_back(fmt::format("actor.applyRootMotion {}", value));
    }
    bool isInAnimState(const std::string& name) const override { return name == animState; }
};

// The factory: records, the hero and NPCs of the fake kinds.
struct FakeFactory : actor::QVActorFactoryImplement {
    explicit FakeFactory(Trace& t) : trace(t) {}
    Trace& trace;
    std::vector<engine::Ref<FakeActor>> made;
    std::shared_ptr<actor::ActorVo> newActorVo() override {
        return std::make_shared<FakeVo>(trace);
    }
    actor::AbstractActor* instPlayer(std::shared_ptr<actor::ActorVo> vo, bool isMain,
                                     bool ui) override {
        trace.push_back(fmt::format("factory.instPlayer {} {}", isMain, ui));
        FakeActor& actor = FakeActor::make(trace, "hero");
        actor.actorVo = std::move(vo);
        made.emplace_back(&actor);
        return &actor;
    }
    actor::AbstractActor* instNpc(const scene::SceneObjectData& record) override {
        trace.push_back(fmt::format("factory.instNpc {}", record.id));
        FakeActor& actor = FakeActor::make(trace, "npc");
        made.emplace_back(&actor);
        return &actor;
    }
    // Drama actors, named "drama" and a count; their load callbacks wait in `loads`.
    std::vector<std::function<void(actor::AbstractActor*)>> loads;
    actor::AbstractActor* instDramaRole(int32_t res, int32_t speed,
                                        std::function<void(actor::AbstractActor*)> loaded,
                                        const std::string& weapon) override {
        trace.push_back(fmt::format("factory.instDramaRole {} {} '{}'", res, speed, weapon));
        FakeActor& actor = FakeActor::make(trace, "drama" + std::to_string(made.size() + 1));
        made.emplace_back(&actor);
        loads.push_back(std::move(loaded));
        return &actor;
    }
};

// The scene's area-of-interest component.
struct FakeAOI : actor::QVAOIComponent {
    explicit FakeAOI(Trace& t) : trace(t) {}
    Trace& trace;
    std::map<std::string, actor::AbstractActor*> actors;
    void ready() override {}
    void suspend() override {}
    void enterScene(actor::AbstractActor* actor) override { trace.push_back("aoi.enterScene"); }
    void removeAll(bool isChangeScene) override {
        trace.push_back(fmt::format("aoi.removeAll {}", isChangeScene));
    }
    actor::AbstractActor* getActor(int32_t type, const std::string& id) override {
        auto it = actors.find(std::to_string(type) + "/" + id);
        return it == actors.end() ? nullptr : it->second;
    }
    void update(float) override { ++updates; }
    void destroy() override { trace.push_back("aoi.destroy (the scene is destroyed)"); }
    int updates = 0;
};

namespace {
// Coroutines of a header stay out of inline functions (some compilers cannot emit them there).
engine::Routine noteThenFrame(Trace& trace, std::string what) {
    trace.push_back(std::move(what));
    co_await engine::nextFrame();
}
}  // namespace

// A loading panel that notes its calls; its routines take a frame each.
struct RecordingPanel : ui::ISceneLoading {
    explicit RecordingPanel(Trace& t) : trace(t) {}
    Trace& trace;
    void Hide() override { trace.push_back("panel.Hide"); }
    void Init(engine::Transform*) override {}
    engine::Routine IsDone() override { return frame("panel.IsDone"); }
    void ReSet() override {}
    void Show() override { trace.push_back("panel.Show"); }
    void UpdateProgress(float v, const std::string& msg) override {
        trace.push_back(fmt::format("progress {:.4f} {}", v, msg));
    }
    engine::Routine PreLoad(int sceneId) override {
        return frame(fmt::format("panel.PreLoad {}", sceneId));
    }
    void SetLoadingTexture(std::shared_ptr<const engine::Texture>) override {}
    engine::Routine frame(std::string what) { return noteThenFrame(trace, std::move(what)); }
};

struct RecordingCamera : fx::ICameraCtrl {
    explicit RecordingCamera(Trace& t) : trace(t) {}
    Trace& trace;
    void angle(float) override {}
    void horAngle(float value) override {
        trace.push_back(fmt::format("camera.horAngle {}", value));
    }
    float cam_hor_angle() const override { return 0; }
    float cam_far_plane() const override { return 100; }
    void setClip(float, bool) override {}
    void setReflectCull(int) override {}
    void SetShake(bool) override {}
    void setHDR(bool) override {}
    void setPostFX(bool) override {}
    void setAntiAliasing(bool) override {}
    void setTarget(engine::Transform* target, bool targetLess, bool free) override {
        trace.push_back(
            fmt::format("camera.setTarget {} {} {}", target != nullptr, targetLess, free));
    }
    void setPostProcessing(const void*, const void*, bool enable) override {
        trace.push_back(fmt::format("camera.setPostProcessing {}", enable));
    }
    void Set_cam_dis_multiple(float value) override {
        trace.push_back(fmt::format("camera.Set_cam_dis_multiple {}", value));
    }
    void Reset() override { trace.push_back("camera.Reset"); }
    void setParamsImm() override { trace.push_back("camera.setParamsImm"); }
    void detatch(float delay, bool smooth) override {
        trace.push_back(fmt::format("camera.detatch {} {}", delay, smooth));
    }
};

struct FakeControlFactory : ui::AbstractControlFactory {
    explicit FakeControlFactory(Trace& t) : panel(t), camera(t) {}
    RecordingPanel panel;
    RecordingCamera camera;
    bool withPanel = false;
    bool withCamera = false;
    ui::ISceneLoading* GetUILoadingPanel() override { return withPanel ? &panel : nullptr; }
    control::IControlPanel* GetControlPanel() override { return controlPanel; }
    fx::ICameraCtrl* GetCameraCtrl() override { return withCamera ? &camera : nullptr; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    control::IControlPanel* controlPanel = nullptr;
};

// A fresh runtime whose application package holds the scene test packages, with the scene
// subsystem installed, the neighbouring subsystems as recorders writing into one trace, and
// table rows that each test sets.
class SceneFixture : public testsupport::PackageRootFixture {
protected:
    explicit SceneFixture(std::string name = "scene",
                          testsupport::fs::path packages = SCENE_TEST_PACKAGES)
        : PackageRootFixture(std::move(name), std::move(packages)) {}

    void SetUp() override {
        PackageRootFixture::SetUp();
        ResourceManager::instance();
        auto op = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
        scene::SceneModule::install();
        script::CSHelper::Implement(scripts);
        actor::ActorInterpreter::Implement(interpreter);
        actor::AbstractActorManager::Implement(
            [this] { return std::make_unique<RecordingRegistry>(*registry); });
        scene::SceneObjectManager::Implement(sceneObjects);
        actor::TailProxy::Implement(std::make_shared<FakeTails>(trace));
        combat::TrapMono::Implement(std::make_shared<FakeTraps>(trace));
        actor::ModelObject::Implement(std::make_shared<FakeModels>(trace));
        fx::SoundFxManager::Implement(std::make_shared<FakeSound>(trace));
        fx::PostFXHelper::Implement(std::make_shared<FakePostFX>(trace));
        ui::AbstractControlFactory::setInstance(controls);
        actor::QVActorFactory::Implement(factory);
        actor::QVAOIComponent::Implement([this] {
            auto aoi = std::make_shared<FakeAOI>(trace);
            lastAOI = aoi.get();
            return aoi;
        });
        auto& hooks = foundation::TimeManager::hooks();
        hooks.unloadUnusedAssets = [this] { trace.push_back("unloadUnusedAssets"); };
        hooks.freeUnusedMemory = [this] { trace.push_back("freeUnusedMemory"); };
    }
    void TearDown() override {
        data::CTplSceneData::mDictData.clear();
        data::CTplSceneLightingDetail::mDictData.clear();
        PackageRootFixture::TearDown();
    }

    // A scene row of that id for the engine scene `resource`.
    std::shared_ptr<data::TplSceneData> row(int id, std::string resource, int switchEffect = 0) {
        auto r = std::make_shared<data::TplSceneData>();
        r->id = id;
        r->scene_resource_id = std::move(resource);
        r->switchEffect_type = switchEffect;
        r->music = "bgm_" + std::to_string(id);
        data::CTplSceneData::mDictData[id] = r;
        return r;
    }
    void lighting(int id, std::string res, std::string cubemap) {
        auto r = std::make_shared<data::TplSceneLightingDetail>();
        r->id = id;
        r->res = res;
        r->cubemap_set = std::move(cubemap);
        data::CTplSceneLightingDetail::mDictData[id][res] = r;
    }

    scene::LevelManager& levels() { return scene::LevelManager::Instance(); }
    scene::SceneBase* current() { return dynamic_cast<scene::SceneBase*>(&levels().curScene()); }
    engine::World& world() { return runtime_->world(); }
    void step(double dt) { runtime_->step(dt); }
    // A behaviour to run routines on.
    engine::Behaviour& host() {
        if (!host_) host_ = &engine::Object::create("host").addBehaviour<Host>();
        return *host_;
    }
    int64_t frameNo() { return runtime_->time().frameCount(); }

    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Frames until the running switch has ended.
    bool switchEnds(int frames = 300) {
        return frameUntil([&] { return !levels().doingLoadScene; }, frames);
    }
    // The trace lines that start with `prefix`, in order.
    Trace only(const std::string& prefix) const {
        Trace out;
        for (const auto& line : trace)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    Trace trace;
    engine::LogCapture log;
    std::shared_ptr<FakeScripts> scripts = std::make_shared<FakeScripts>(trace);
    std::shared_ptr<FakeInterpreter> interpreter = std::make_shared<FakeInterpreter>(trace);
    std::shared_ptr<FakeRegistry> registry = std::make_shared<FakeRegistry>(trace);
    std::shared_ptr<FakeSceneObjects> sceneObjects = std::make_shared<FakeSceneObjects>(trace);
    std::shared_ptr<FakeControlFactory> controls = std::make_shared<FakeControlFactory>(trace);
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>(trace);
    FakeAOI* lastAOI = nullptr;

private:
    struct Host : engine::Behaviour {};
    engine::Ref<engine::Behaviour> host_;
};

}  // namespace scenetest
