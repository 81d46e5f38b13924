#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "data/GameSetting.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLighting.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "fx/ICameraCtrl.h"
#include "fx/ShadowHelper.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneBase.h"
#include "scene/SceneModule.h"
#include "scene/WaterReflectBridge.h"
#include "ui/AbstractControlFactory.h"

namespace envtest {

// The camera controller: an axis point and a far plane the test sets, and a note of what the
// environment asks of it.
struct FakeCamera : fx::ICameraCtrl {
    glm::vec3 axis{0.0f};
    float farPlane = 200;
    std::vector<float> farPlanesSet;
    std::vector<std::pair<float, bool>> clips;
    struct Reflection {
        std::shared_ptr<engine::RenderTexture> rt;
        glm::vec3 pos, normal;
        float offset;
    };
    std::vector<Reflection> reflections;
    glm::mat4 projection{2.0f};

    void angle(float) override {}
    void horAngle(float) override {}
    float cam_hor_angle() const override { return 0; }
    float cam_far_plane() const override { return farPlane; }
    void cam_far_plane(float value) override {
        farPlane = value;
        farPlanesSet.push_back(value);
    }
    void setClip(float dis, bool origin) override { clips.emplace_back(dis, origin); }
    void setReflectCull(int) override {}
    void SetShake(bool) override {}
    void setHDR(bool) override {}
    void setPostFX(bool) override {}
    void setAntiAliasing(bool) override {}
    glm::vec3 getAxisPos() const override { return axis; }
    void renderReflectSample(std::shared_ptr<engine::RenderTexture> rt, glm::vec3 pos,
                             glm::vec3 normal, float offset) override {
        reflections.push_back({std::move(rt), pos, normal, offset});
    }
    glm::mat4 UV_Tex2DProj2Tex2D(const engine::Transform&) override { return projection; }
};

struct FakeControls : ui::AbstractControlFactory {
    FakeCamera camera;
    bool withCamera = true;
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return withCamera ? &camera : nullptr; }
    scene::IWaterReflect* GetWaterReflect() override {
        return scene::WaterReflectBridge::Instance();
    }
};

struct FakeShadows : fx::ShadowImplement {
    bool enabled = true;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec3> lightDirs;
    void simpleInit(float, float) override {}
    void setColor(glm::vec4 color) override { colours.push_back(color); }
    void disable() override {}
    void changeRTSize(int) override {}
    bool isEnableShadow() override { return enabled; }
    void setEnableShadow(bool value) override { enabled = value; }
    void setSoftShadow(bool) override {}
    void setLightDir(glm::vec3 dir) override { lightDirs.push_back(dir); }
};

inline bool near(const glm::vec4& a, const glm::vec4& b, float eps = 1e-5f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}
inline bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// A fresh runtime on a manual clock with the scene module installed, a camera controller and
// shadows that record, and a scene simulation object (with its proxy) as the current scene.
// Table rows a test adds are dropped again at the end.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene::SceneModule::install();
        ui::AbstractControlFactory::setInstance(controls);
        fx::ShadowHelper::Implemenet(shadows);
        engine::Random::shared().seed(7);
    }
    void TearDown() override {
        data::CTplSceneData::mDictData.clear();
        data::CTplSceneLighting::mDictData.clear();
        data::CTplSceneLightingDetail::mDictData.clear();
    }

    // The current scene, made on first use.
    scene::SceneBase& sceneObject() {
        if (!scene_) {
            scene_ = &engine::Object::create("Scene").addBehaviour<scene::SceneBase>();
            scene::LevelManager::Instance().curScene(*scene_);
        }
        return *scene_.get();
    }
    scene::QVSceneProxy3DComponent& proxy() { return *sceneObject().getSceneProxy3D(); }

    void step(double dt) { runtime.step(dt); }
    // Frames of dt until `seconds` have passed.
    void run(double seconds, double dt) {
        for (double t = 0; t + dt / 2 < seconds; t += dt) step(dt);
    }
    float now() { return static_cast<float>(runtime.time().time()); }

    // A lighting detail row whose colours and numbers all derive from `base`, so that two rows
    // differ in every value.
    std::shared_ptr<data::TplSceneLightingDetail> detail(int id, const std::string& res,
                                                         float base) {
        auto r = std::make_shared<data::TplSceneLightingDetail>();
        r->id = id;
        r->res = res;
        const auto list = [&](float a, int n) {
            std::string text;
            for (int i = 0; i < n; ++i) text += fmt::format("{}{}", i ? ";" : "", a + 0.01f * i);
            return text;
        };
        r->main_lit_dirPower = fmt::format("{};-1;0.5;1.2", base);
        r->main_lit_color = list(base + 0.1f, 4);
        r->shadow_color = list(base + 0.2f, 3);
        r->ambient_color = list(base + 0.3f, 4);
        r->scene_color = list(base + 0.4f, 4);
        r->sky_color = list(base + 0.5f, 4);
        r->fog_color = list(base + 0.6f, 4);
        r->fog_start = fmt::format("{}", 10 * base);
        r->fog_end = fmt::format("{}", 100 * base);
        r->far_clip_plane = fmt::format("{}", 150 * base);
        r->rim_color = list(base + 0.7f, 3);
        r->rim_intensity = "0.5";
        r->rim_sharp = "2";
        r->side_lit_dir = fmt::format("-1;{};0", base);
        r->side_lit_color = list(base + 0.8f, 4);
        r->cubemap_set = "external_res/scenes/cubemap/" + res;
        data::CTplSceneLightingDetail::mDictData[id][res] = r;
        return r;
    }
    void lightingRow(const std::string& res, std::string lighting, std::string litTrigger) {
        auto r = std::make_shared<data::TplSceneLighting>();
        r->id = 0;
        r->res = res;
        r->lighting = std::move(lighting);
        r->lit_trigger = std::move(litTrigger);
        data::CTplSceneLighting::mDictData[0][res] = r;
    }
    void sceneRow(int id, int lightId) {
        auto r = std::make_shared<data::TplSceneData>();
        r->id = id;
        r->scene_light_id = lightId;
        data::CTplSceneData::mDictData[id] = r;
    }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    std::shared_ptr<FakeControls> controls = std::make_shared<FakeControls>();
    std::shared_ptr<FakeShadows> shadows = std::make_shared<FakeShadows>();
    FakeCamera& camera = controls->camera;

private:
    engine::Ref<scene::SceneBase> scene_;
};

}  // namespace envtest
