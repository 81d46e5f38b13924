#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace scene {

// Keeps the scene light: at most once per 0.75 s of unscaled time it switches off each of its
// child objects farther than 40 units from the camera's axis point and switches the others on.
class HideSceneObj : public engine::Cloneable<HideSceneObj> {
public:
    static constexpr float kInterval = 0.75f;
    static constexpr float kRange = 40.0f;

    HideSceneObj() = default;
    HideSceneObj(const HideSceneObj& other) : Cloneable(other) {}

    const std::vector<engine::Ref<engine::Object>>& goList() const { return _goList; }

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    float _dynimicHideTimer = 0;
    std::vector<engine::Ref<engine::Object>> _goList;
};

}  // namespace scene
