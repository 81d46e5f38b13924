#pragma once

#include <cstdint>

#include "foundation/EventDefine.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/C2G_Scene_Ready.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/C2G_Scene_Switch.h"
#include "net/C2G_Scene_sync_pos.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Scene_AOI.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/QVMessageFactory.h"

namespace scene {

// The scene module's message ids and their registration.
struct SceneEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t C2G_Scene_Start_Move = E::Scene_Message_Begin + 3;
    static constexpr int16_t C2G_Scene_Stop_Move = E::Scene_Message_Begin + 5;
    static constexpr int16_t C2G_Scene_Switch = E::Scene_Message_Begin + 51;
    static constexpr int16_t G2C_Scene_Switch = E::Scene_Message_Begin + 52;
    static constexpr int16_t C2G_Scene_Ready = E::Scene_Message_Begin + 53;
    static constexpr int16_t G2C_Scene_AOI = E::Scene_Message_Begin + 72;
    static constexpr int16_t C2G_Scene_sync_pos = E::Scene_Message_Begin + 75;
    static constexpr int16_t C2G_Scene_PickUp = E::Scene_Message_Begin + 81;
    static constexpr int16_t G2C_Scene_PickUp = E::Scene_Message_Begin + 83;
    static constexpr int16_t G2C_Scene_State_Change = E::Scene_Message_Begin + 90;
    static constexpr int16_t G2C_Scene_ShowTeXiao = E::Scene_Message_Begin + 91;
    static constexpr int16_t G2C_Monster_owner_transfer = E::Monster_message_Begin + 2;

    // The scene's messages to and from the server. The module's local events join them here
    // as the scene module gains them.
    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<net::C2G_Scene_Ready>(C2G_Scene_Ready);
        F::addMessage<net::G2C_Scene_AOI>(G2C_Scene_AOI);
        F::addMessage<net::C2G_Scene_Switch>(C2G_Scene_Switch);
        F::addMessage<net::G2C_Scene_Switch>(G2C_Scene_Switch);
        F::addMessage<net::C2G_Scene_sync_pos>(C2G_Scene_sync_pos);
        F::addMessage<net::C2G_Scene_Start_Move>(C2G_Scene_Start_Move);
        F::addMessage<net::G2C_Scene_State_Change>(G2C_Scene_State_Change);
        F::addMessage<net::C2G_Scene_PickUp>(C2G_Scene_PickUp);
        F::addMessage<net::G2C_Scene_PickUp>(G2C_Scene_PickUp);
        F::addMessage<net::G2C_Monster_owner_transfer>(G2C_Monster_owner_transfer);
        F::addMessage<net::C2G_Scene_Stop_Move>(C2G_Scene_Stop_Move);
        F::addMessage<net::G2C_Scene_ShowTeXiao>(G2C_Scene_ShowTeXiao);
    }
};

}  // namespace scene
