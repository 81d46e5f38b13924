#include "scene/WaterWaveSceneLoading.h"

#include "engine/Log.h"
#include "foundation/TimeManager.h"
#include "fx/PostFXHelper.h"

namespace scene {
namespace {

engine::Routine waitUnlessFinished(std::shared_ptr<bool> flag) {
    if (!*flag) co_await engine::nextFrame();
}

engine::Routine oneFrame() {
    co_await engine::nextFrame();
}

}  // namespace

void WaterWaveSceneLoading::Show() {
    fx::PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f, true);
    std::shared_ptr<bool> flag = isFinish_;
    foundation::TimeManager::delayCall(
        2, foundation::TimeManager::CallBack(foundation::OwnerToken{flag.get(), 0},
                                             [flag](const foundation::ObjectArray&) {
                                                 *flag = true;
                                                 engine::Log::info("WaterWaveSceneLoading Finish");
                                             }));
}

engine::Routine WaterWaveSceneLoading::IsDone() {
    return waitUnlessFinished(isFinish_);
}

engine::Routine WaterWaveSceneLoading::PreLoad(int sceneId) {
    return oneFrame();
}

}  // namespace scene
