#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Ref.h"
#include "scene/SceneObject.h"

namespace fx {
class Effect;
}

namespace scene {

// An item dropped on the ground: a coloured name, a quality effect, a hop when it first shows
// up, and automatic pick-up when the hero is near or it came from an ordinary monster.
class SceneLoot : public SceneObject {
public:
    static constexpr float LOOT_COLLECT_DISTANCE = 3.0f;
    static constexpr float kPickUpInterval = 2.0f;
    static constexpr float kWarningInterval = 5.0f;
    static constexpr float kJumpTime = 0.5f;
    static constexpr const char* GOLD_NAME = "金币";
    static constexpr std::array<const char*, 7> COLOR_LIST = {
        "[f7ebeb]", "[35ab6c]", "[7fb8f1]", "[c26af5]", "[f6ba6a]", "[ff5252]", "[ff47c9]"};
    // The hop: one height up at the start, two at the middle, down at the end.
    static const engine::AnimationCurve& curve();

    float pickupIntervalTime = 0;
    float warningTime = 0;
    engine::Ref<fx::Effect> effect;

    float PickUpInterval() const { return pickupIntervalTime; }

    void Init(std::shared_ptr<SceneObjectData> record) override;
    void SetName() override;
    void step(float deltaTime) override;
    void LoadModelFinish(engine::Object* instance) override;
    // Hands the loot to the hero's manual control, whose automatic play walks to it.
    void OnClick() override;
    void Dispose() override;

    bool CanPickUp() const;
    bool isGold() const;
    bool CanAutoCollect() const;
    // Asks the server for the loot when it may be picked up (else tells the player it may not);
    // it hops either way.
    void Pickup();
    void Jump(float height);
    // The name as the name pad shows it: the quality's colour tag around it, or plain.
    static std::string colouredName(const std::string& name, int32_t quality);
    // The quality effect of a quality, 0 for none.
    static int32_t qualityEffect(int32_t quality);

private:
    void sendPickUp();
};

}  // namespace scene
