#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/TailProxy.h"
#include "data/CDataMgr.h"
#include "data/GameSetting.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/EffectRes.h"
#include "fx/FxModule.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "support/PackageRootFixture.h"

namespace fxtest {

// An actor with what the effects look at: its own node, mount points by name (children of
// its node) and its effect list.
class FakeActor : public actor::AbstractActor {
public:
    std::vector<fx::Effect*> magic;
    engine::Transform* getMount(const std::string& name) override {
        engine::Object* point = object().findChild(name);
        return point ? &point->transform() : &transform();
    }
    void addMagicFX(fx::Effect* fx) override {
        magic.push_back(fx);
        fx->mount = this;
    }
    void removeMagicFX(fx::Effect* fx) override { std::erase(magic, fx); }
    float getOriginHeight() override { return height; }
    float height = 2;
};

// A fresh run with the application's built packages (the sample effects, sounds and tables)
// loaded through the resource manager, the effects' set-up done and the clock running.
class FxFixture : public testsupport::PackageRootFixture {
protected:
    FxFixture()
        : PackageRootFixture("fx", testsupport::fs::path(GC_BINARY_DIR) / "content" / "packages") {}

    void SetUp() override {
        PackageRootFixture::SetUp();
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
        data::ClearAllTables();
        data::CDataMgr::InitAllTpl();
        ASSERT_TRUE(frameUntil([] { return data::CDataMgr::HasInit(); }));
        foundation::TimeManager::initMgr();
        fx::FxModule::install();
        engine::Random::shared().seed(7);
    }
    void TearDown() override {
        data::CDataMgr::Reset();
        data::ClearAllTables();
        PackageRootFixture::TearDown();
    }

    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Frames of 1/30 s for that many seconds.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5f); i < n; ++i) frame();
    }
    // An effect whose resource has arrived.
    fx::Effect* loaded(int id, float life = 0, bool detail = true, bool counted = false) {
        fx::Effect* fx = fx::Effect::getEffect(id, life, 0, true, detail, counted);
        EXPECT_NE(fx, nullptr);
        if (fx == nullptr) return nullptr;
        engine::Ref<fx::Effect> ref(fx);
        EXPECT_TRUE(frameUntil([&] { return !ref || ref->isResReady(); }));
        return ref.get();
    }
    FakeActor& actor(const std::string& name = "actor") {
        engine::Object& o = engine::Object::create(name);
        return o.addBehaviour<FakeActor>();
    }
    static data::GameSetting& settings() { return data::GameSetting::Instance(); }

    engine::LogCapture log;
};

}  // namespace fxtest
