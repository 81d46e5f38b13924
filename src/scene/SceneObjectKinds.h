#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Collider.h"
#include "engine/Ref.h"
#include "scene/SceneObject.h"

namespace actor {
class AbstractActor;
}
namespace control {
class IManualCtrl;
}
namespace data {
struct TplScenePoint;
}
namespace fx {
class Effect;
}

namespace scene {

// A portal: every 0.25 s it measures the hero; within 1.5 units, after the row's waiting
// time, it switches the hero to the portal's target scene.
class Portal : public SceneObject {
public:
    static constexpr float checkInterval = 0.25f;
    static constexpr float enterRange = 1.5f;
    static constexpr float MAX_DISPLAY_RANGE = 25.0f;
    static constexpr int32_t kDefaultEffect = 4010001;

    engine::Ref<fx::Effect> fx;
    float timer = 0;
    bool heroEnter = false;
    float enterTimer = 0;
    float jumpThreshold = 1;
    std::shared_ptr<const data::TplScenePoint> tpl;

    void Init(std::shared_ptr<SceneObjectData> record) override;
    void SetName() override;
    void step(float deltaTime) override;
    void OnClick() override;
    void Dispose() override;
    // Moves the hero to the portal's target (or tells the scripts for a passive portal). A
    // switch is asked once: again only after a switch was answered or the hero left the
    // portal, so that a portal without a wait does not ask on every frame.
    void jump();
    // A scene switch was answered: portals that asked may ask again.
    static void switchAnswered();

private:
    // The count of answers when this portal asked, while its request is open.
    std::optional<uint64_t> askedAt_;
};

// An invisible trigger box that tells the scripts and the player where the hero is.
class SceneArea : public SceneObject, public engine::TriggerListener {
public:
    // The last area kind and parameter entered, for the whole run (never cleared).
    static int32_t& curArea();
    static int32_t& param();

    int32_t lastState = 0;

    void Init(std::shared_ptr<SceneObjectData> record) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // What entering and leaving do (the scripts' side is called by the trigger handlers).
    void enter();
    void leave();
};

class SceneCollectionPoint : public SceneObject {
public:
    static constexpr float checkInterval = 0.3f;
    float timer = 0;
    void step(float deltaTime) override;
};

// A door of a wave: opening it takes it away, closing it puts it back.
class SceneDoor : public SceneObject {
public:
    void Init(std::shared_ptr<SceneObjectData> record) override;
    void LoadModelFinish(engine::Object* instance) override;
    void Open();
    void Close();
};

// A trigger box that plays its drama point when something enters it.
class SceneDramaTrigger : public SceneObject, public engine::TriggerListener {
public:
    void Init(std::shared_ptr<SceneObjectData> record) override;
    void onTriggerEnter(engine::Collider& other) override;
    void Open();
    void Close();
};

// A clickable named object.
class SceneCommonItem : public SceneObject {
public:
    void Init(std::shared_ptr<SceneObjectData> record) override;
    void SetName() override;
    void LoadModelFinish(engine::Object* instance) override;
    // The hero walks up to the item; the record's onTouchObject runs on arrival.
    void OnClick() override;
};

// A buff pick-up point of the player-versus-player scenes.
class SceneBuff : public SceneObject {
public:
    static constexpr float kInterval = 3.0f;
    float pickupIntervalTime = 0;
    void Init(std::shared_ptr<SceneObjectData> record) override;
    void step(float deltaTime) override;
};

// The hero, alive or not, or none.
actor::AbstractActor* sceneHero();
// The hero's manual control, or none.
control::IManualCtrl* heroManual();

}  // namespace scene
