#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "foundation/ObjectArray.h"

namespace actor {
class Actor;
}
namespace engine {
class Object;
}

namespace control {

// The hero's manual control as the layers below the control folder reach it (the movement
// controller's `manual`): the binding to the actor, the two refusal switches that the
// controller's locks and the fight states throw, and what the actors, the scenes and the
// fight states ask of it. The defaults do nothing, so that a recording fake needs only what
// it records; ManualCtrl is the real one.
class IManualCtrl {
public:
    virtual ~IManualCtrl() = default;

    void initCtrl(actor::Actor* actor) { _actor = actor; }
    actor::Actor* actor() const { return _actor; }

    // All player input, and movement input alone, refused while switched off.
    void setInputEnable(bool value) { _disableInput = !value; }
    void setMoveInputEnable(bool value) { _disableMove = !value; }
    bool inputEnabled() const { return !_disableInput; }
    bool moveInputEnabled() const { return !_disableMove; }

    // The hero's automatic-combat flag.
    virtual bool isHang() const { return _hang; }
    // Hands the position and the data to the hero's automatic play, which walks the hero
    // there; on arrival, data element 0, when it is a std::function<void()>, is called.
    virtual void reachPlace(glm::vec3 position, foundation::ObjectArray data) {}
    // Switches the hero's automatic play on or off.
    virtual void setHang(bool value, const std::string& monsterRefId, bool autoArea) {}
    // Makes the hero's main automatic play the current one.
    virtual void setMainAI() {}
    // The wall slide after a movement step of the hero that is not a path step.
    virtual void onHitCollider() {}
    // A tap on the ground: the hero walks there.
    virtual void setMovePathDest(glm::vec3 position) {}
    // A tap on a loot (the object carrying its scene object): the hero's automatic play walks
    // to it and asks for it.
    virtual void loot(engine::Object* lootObject) {}
    // The locked target went away: the hero's automatic play looks for the next loot.
    virtual void targetDispose() {}
    // A tap on a scene object the hero walks up to: a path to within `range` of (x, z) on the
    // ground, `arrive` called on arrival.
    virtual void seekPathPosition(float x, float z, float range, std::function<void()> arrive) {}
    // The stick's direction (zero: released).
    virtual void setStickMove(glm::vec3 direction) {}
    // What the fight states switch besides the input: collecting with its action id (the
    // collect posture) and the reset at death (resetHang: automatic play goes off too). The
    // defaults do nothing.
    virtual void setCollect(bool value, int actionId) {}
    virtual void resetManual(bool resetHang) {}
    // The hero attacks with its default attack, with the skill of that slot (exTime: the
    // range margin), or switches to the next target.
    virtual void attackDefault() {}
    virtual void attackBySkill(int32_t index, float exTime) {}
    virtual void switchTarget() {}

protected:
    actor::Actor* _actor = nullptr;
    bool _hang = false;
    bool _disableInput = false;
    bool _disableMove = false;
};

}  // namespace control
