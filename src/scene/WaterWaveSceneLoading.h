#pragma once

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "foundation/TimeManager.h"
#include "fx/PostFXHelper.h"
#include "ui/ISceneLoading.h"

namespace scene {

// The transition of a switch inside the same engine scene: a water-wave post effect that
// finishes by itself two seconds after it is shown. The switch waits for it at most one
// frame, so the wave may still run when the new scene is entered.
class WaterWaveSceneLoading : public ui::ISceneLoading {
public:
    bool isFinish() const { return *isFinish_; }

    void Show() override {
        fx::PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f, true);
        // The flag outlives this object: the switch drops the transition before the wave ends.
        std::shared_ptr<bool> flag = isFinish_;
        foundation::TimeManager::delayCall(
            2, foundation::TimeManager::CallBack(
                   foundation::OwnerToken{flag.get(), 0}, [flag](const foundation::ObjectArray&) {
                       *flag = true;
                       engine::Log::info("WaterWaveSceneLoading Finish");
                   }));
    }
    engine::Routine IsDone() override { return waitUnlessFinished(isFinish_); }
    engine::Routine PreLoad(int sceneId) override { return oneFrame(); }
    void Hide() override {}
    void Init(engine::Transform* trans) override {}
    void ReSet() override {}
    void UpdateProgress(float v, const std::string& msg) override {}
    void SetLoadingTexture(std::shared_ptr<engine::Texture> pic) override {}
    void HideProgress() {}

private:
    static engine::Routine waitUnlessFinished(std::shared_ptr<bool> flag) {
        if (!*flag) co_await engine::nextFrame();
    }
    static engine::Routine oneFrame() { co_await engine::nextFrame(); }

    std::shared_ptr<bool> isFinish_ = std::make_shared<bool>(false);
};

}  // namespace scene
