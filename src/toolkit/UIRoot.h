#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Object;
}

namespace toolkit {

// The root of a user interface. It scales its object so that one world unit of the UI
// camera (whose view is two units high) spans half the active height: a UI laid out for
// 640 pixels gets a scale of 2 / 640 and is then measured in its own pixels.
//
// The active height: with Constrained scaling the manual height, whatever the screen; with
// Flexible scaling the screen's height kept between the minimum and the maximum height.
class UIRoot : public engine::Cloneable<UIRoot> {
public:
    enum class Scaling { Flexible, Constrained };

    Scaling scalingStyle = Scaling::Constrained;
    int manualHeight = 640;
    int minimumHeight = 320;
    int maximumHeight = 1536;

    int activeHeight() const;
    // UI pixels per screen pixel: the active height over the screen's height.
    float pixelSizeAdjustment() const;
    // 2 / the active height.
    float scaleFactor() const { return 2.0f / static_cast<float>(activeHeight()); }

    // Applies the scale now (it is applied at start and every frame as well).
    void updateScale();

    // The root above an object (or on it); nullptr when none.
    static UIRoot* find(const engine::Object& object);

protected:
    void onStarted() override { updateScale(); }
    void onUpdate() override { updateScale(); }
};

}  // namespace toolkit
