#pragma once

#include <cstdint>

#include "foundation/EventDefine.h"
#include "net/C2G_Character_Get.h"
#include "net/C2G_RequestLogin.h"
#include "net/G2C_Event_Result.h"
#include "net/QVMessageFactory.h"

// The login module's message ids and their registration; start-up adds the registration to
// the last operations of EventDefine::registerActionEvents.
struct LoginEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t C2G_User_Auth = E::User_Message_Begin + 1;
    static constexpr int16_t C2G_Character_Get = E::Character_Message_Begin + 1;
    static constexpr int16_t G2C_Event_Result = 99;

    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<net::C2G_RequestLogin>(C2G_User_Auth);
        F::addMessage<net::C2G_Character_Get>(C2G_Character_Get);
        F::addMessage<net::G2C_Event_Result>(G2C_Event_Result);
    }
};
