#pragma once

#include <cstdint>

#include "foundation/EventDefine.h"
#include "net/C2G_Player_Heartbeat.h"
#include "net/G2C_Player_Heartbeat.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/QVMessageFactory.h"

namespace actor {

// The actor module's message ids and their registration.
struct ActotrEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t G2C_Player_Revive = E::Player_message_Begin + 12;
    static constexpr int16_t C2G_Player_Heartbeat = E::Player_message_Begin + 13;
    static constexpr int16_t G2C_Player_Heartbeat = E::Player_message_Begin + 14;
    static constexpr int16_t G2C_Player_KillerInfo = E::Player_message_Begin + 16;

    // The heartbeat pair and the player messages. The module's local events join them here
    // as the actor module gains them.
    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<net::C2G_Player_Heartbeat>(C2G_Player_Heartbeat);
        F::addMessage<net::G2C_Player_Heartbeat>(G2C_Player_Heartbeat);
        F::addMessage<net::G2C_Player_KillerInfo>(G2C_Player_KillerInfo);
        F::addMessage<net::G2C_Player_Revive>(G2C_Player_Revive);
    }
};

}  // namespace actor
