#pragma once

#include <cstdint>

#include "scene/SceneCtrl.h"

namespace scene {

// The controller of the game maps: it builds the hero from the player record and the hero's
// properties, sets the projector shadows up, and watches the frame rate to switch the
// automatic graphics setting off when the game runs too slowly.
class SceneCtrlGame : public SceneCtrl {
public:
    static constexpr float fpsMeasurePeriod = 1.0f;

    void start() override;
    void update(float deltaTime) override;
    // Rebuilds the hero from the player record and the hero's property dictionary.
    void ChangePlayer();

    int currentFps() const { return m_CurrentFps; }

private:
    int _monsterId = 1000;
    float _dynimicHideTimer = 0;
    int m_FpsAccumulator = 0;
    double m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
};

}  // namespace scene
