#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "ui/ISceneLoading.h"

namespace scene {

// The transition of a switch inside the same engine scene: a water-wave post effect that
// finishes by itself two seconds after it is shown. The switch waits for it at most one
// frame, so the wave may still run when the new scene is entered.
class WaterWaveSceneLoading : public ui::ISceneLoading {
public:
    bool isFinish() const { return *isFinish_; }

    void Show() override;
    // Waits one frame unless the wave is over; never longer.
    engine::Routine IsDone() override;
    // Waits one frame.
    engine::Routine PreLoad(int sceneId) override;
    void Hide() override {}
    void Init(engine::Transform* trans) override {}
    void ReSet() override {}
    void UpdateProgress(float v, const std::string& msg) override {}
    void SetLoadingTexture(std::shared_ptr<const engine::Texture> pic) override {}
    void HideProgress() {}

private:
    // The flag outlives the transition: the switch drops it before the wave ends.
    std::shared_ptr<bool> isFinish_ = std::make_shared<bool>(false);
};

}  // namespace scene
