#pragma once

#include <cstdint>
#include <functional>

#include "foundation/HandlerList.h"

namespace foundation {

// The base of each module's block of action ids, and the registration of every module's
// message classes at game entry.
struct EventDefine {
    static constexpr int16_t Fight_State_Begin = 30000;
    static constexpr int16_t Scene_Message_Begin = 300;
    static constexpr int16_t Move_Message_Begin = 10000;
    static constexpr int16_t Player_message_Begin = 500;
    static constexpr int16_t Skill_Message_Begin = 400;
    static constexpr int16_t Buff_Message_begin = 1500;
    static constexpr int16_t Monster_message_Begin = 1700;
    static constexpr int16_t User_Message_Begin = 100;
    static constexpr int16_t Character_Message_Begin = 200;

    // The fixed steps of registerActionEvents, in the order they run. The modules live in
    // other folders, so start-up installs each step's work (tests install recorders).
    enum class Step {
        ClearRegistry,  // empty the message factory's class registry
        Scene,          // the scene module's classes
        Move,           // the movement module's
        Actor,          // the actor module's
        Skill,          // the skill module's
        FightState,     // the fight-state module's
        Buff,           // the buff module's
    };
    // Installs (or, with an empty function, removes) the work of one step.
    static void setRegistrationStep(Step step, std::function<void()> work);

    // Operations run last by registerActionEvents, in order; empty at start. Start-up adds
    // the login module's registration.
    static HandlerList<void()>& RegisterActionEventDelegate();

    // Runs the steps in order (a step without installed work is skipped), then the
    // operations of RegisterActionEventDelegate.
    static void registerActionEvents();
};

}  // namespace foundation
