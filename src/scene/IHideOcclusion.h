#pragma once

#include "engine/Behaviour.h"

namespace scene {

// The occluder-hiding behaviour of a scene object, as the camera finds it on the object its
// terrain ray hits: the camera calls onOcclusion in every frame the object stands between it
// and the followed target, and then does not pull in in front of it. The scene's behaviour
// (which fades its renderers while hit) derives from this; it stays header-only so that the
// camera, below the scenes, can look for it.
class IHideOcclusion : public engine::Behaviour {
public:
    // Marks the object hit in this frame.
    virtual void onOcclusion() = 0;

protected:
    IHideOcclusion() = default;
};

}  // namespace scene
