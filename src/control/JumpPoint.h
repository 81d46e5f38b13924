#pragma once

#include <string_view>

#include "control/AbstractJumpPoint.h"
#include "engine/Behaviour.h"
#include "engine/Messages.h"
#include "engine/Ref.h"

namespace actor {
class Actor;
}

namespace control {

// A jump pad: when the hero stands on it briefly, a copy of the pad carries the hero along
// the pad's own animation (a long leap), the camera optionally riding an anchor "cam" of the
// animation. The pad object carries an animation with the states "jump" and "none"; its
// animation events ("JUMP", "FALL", "END") reach the carrying copy as "onAnim" messages.
// The scenes number the pads they find (`id`) through the AbstractJumpPoint front, whose maker
// ControlModule installs.
class JumpPoint : public engine::Cloneable<JumpPoint, AbstractJumpPoint>,
                  public engine::MessageReceiver {
public:
    static constexpr const char* kKind = "JumpPoint";

    float _checkInterval = 0.2f;
    float _enterRange = 1;
    float _jumpThreshold = 0.15f;
    // True: a trigger pad; false: a carrying copy.
    bool checkMode = true;

    // A child "Click_Box" on the scene-object layer for taps: (radius, height, radius).
    void addBoxCollider(float radius = 1.5f, float height = 1.6f) override;
    // Plays the leap and takes the target along.
    void jumpPlace(actor::Actor* target);
    void onAnim(std::string_view value);
    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override;

    bool heroEntered() const { return _heroEnter; }
    float enterTimer() const { return _enterTimer; }
    actor::Actor* carried() const { return _targetActor.get(); }

protected:
    void onUpdate() override;

private:
    float _timer = 0;
    bool _heroEnter = false;
    float _enterTimer = 0;
    int _heroAnimState = -1;
    bool _heroAnim = false;
    engine::Ref<actor::Actor> _targetActor;
};

}  // namespace control
