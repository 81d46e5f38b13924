// Unpacks arbitrary bytes as the body of every server-to-client message the client handles
// natively (the area-of-interest message has a target of its own). The first byte picks the
// message; the rest is the body. Unpacking may fail only with WireReadError.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "net/G2C_EffectResult.h"
#include "net/G2C_Event_Result.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Player_Heartbeat.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/G2C_Skill_CD.h"
#include "net/G2C_Skill_Process.h"
#include "net/G2C_Use_ChainLightingSkill.h"
#include "net/G2C_Use_Skill.h"
#include "net/WireReadError.h"

namespace {

template <class T>
std::unique_ptr<foundation::QVActionEvent> make() {
    return std::make_unique<T>();
}

const std::vector<std::function<std::unique_ptr<foundation::QVActionEvent>()>> kMessages = {
    make<net::G2C_EffectResult>,
    make<net::G2C_Event_Result>,
    make<net::G2C_Monster_owner_transfer>,
    make<net::G2C_Player_Heartbeat>,
    make<net::G2C_Player_KillerInfo>,
    make<net::G2C_Player_Revive>,
    make<net::G2C_Scene_PickUp>,
    make<net::G2C_Scene_ShowTeXiao>,
    make<net::G2C_Scene_State_Change>,
    make<net::G2C_Scene_Switch>,
    make<net::G2C_Skill_CD>,
    make<net::G2C_Skill_Process>,
    make<net::G2C_Use_ChainLightingSkill>,
    make<net::G2C_Use_Skill>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto message = kMessages[data[0] % kMessages.size()]();
    try {
        message->unpackFormBuffer(std::span<const uint8_t>(data + 1, size - 1));
    } catch (const net::WireReadError&) {
    }
    return 0;
}
