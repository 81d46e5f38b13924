#pragma once

#include "engine/Ref.h"
#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace actor {
class AbstractActor;
}

namespace scene {

// The scene component that holds the actor the hero has locked as its target. What this
// build has of it: the locked target, which reads as none once its actor is destroyed.
class QVSceneTargetComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    static constexpr const char* kTag = "SceneTargetComponent";

    void ready() override {}
    void suspend() override {}

    actor::AbstractActor* getLockTarget() const { return lockTarget_.get(); }
    void setLockTarget(actor::AbstractActor* target) { lockTarget_ = target; }

private:
    engine::Ref<actor::AbstractActor> lockTarget_;
};

}  // namespace scene
