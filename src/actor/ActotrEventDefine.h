/*
 * Gives the actor module's messages their numeric ids and tells net::QVMessageFactory which class
 * belongs to which id. The pairing is made only when registerActionEvent is called, and nothing in
 * this struct calls it.
 */
#pragma once

#include <cstdint>

#include "actor/ActorAddEffectActionEvent.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorUpdatePlayerNameColor.h"
#include "foundation/EventDefine.h"
#include "net/C2G_Player_Heartbeat.h"
#include "net/G2C_Player_Heartbeat.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/QVMessageFactory.h"

namespace actor {

// The actor module's action-event ids, each the player-message base plus an offset, and
// their registration with the message factory.
struct ActotrEventDefine {
    using E = foundation::EventDefine;
    // Each constant bears the name of its message class, so inside this struct the bare name means
    // the number. That is why the classes below are written with net:: or actor:: in front.
    static constexpr int16_t G2C_Player_Revive = E::Player_message_Begin + 12;
    static constexpr int16_t C2G_Player_Heartbeat = E::Player_message_Begin + 13;
    static constexpr int16_t G2C_Player_Heartbeat = E::Player_message_Begin + 14;
    static constexpr int16_t G2C_Player_KillerInfo = E::Player_message_Begin + 16;
    static constexpr int16_t ActorAddEffectActionEvent = E::Player_message_Begin + 10001;
    static constexpr int16_t ActorRemoveEffectActionEvent = E::Player_message_Begin + 10002;
    static constexpr int16_t ActorUpdatePlayerNameColor = E::Player_message_Begin + 10003;
    static constexpr int16_t ActorUpdatePlayerHpBarColor = E::Player_message_Begin + 10004;

    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<net::C2G_Player_Heartbeat>(C2G_Player_Heartbeat);
        F::addMessage<net::G2C_Player_Heartbeat>(G2C_Player_Heartbeat);
        F::addMessage<actor::ActorAddEffectActionEvent>(ActorAddEffectActionEvent);
        F::addMessage<actor::ActorRemoveEffectActionEvent>(ActorRemoveEffectActionEvent);
        F::addMessage<actor::ActorUpdatePlayerNameColor>(ActorUpdatePlayerNameColor);
        F::addMessage<actor::ActorUpdatePlayerHpBarColor>(ActorUpdatePlayerHpBarColor);
        F::addMessage<net::G2C_Player_KillerInfo>(G2C_Player_KillerInfo);
        F::addMessage<net::G2C_Player_Revive>(G2C_Player_Revive);
    }
};

// Both asserts pin the base at 500: 500 + 12 = 512 and 500 + 10004 = 10504, well under the int16_t
// limit of 32767. Moving the base stops the build here.
static_assert(ActotrEventDefine::G2C_Player_Revive == 512);
static_assert(ActotrEventDefine::ActorUpdatePlayerHpBarColor == 10504);

}  // namespace actor
