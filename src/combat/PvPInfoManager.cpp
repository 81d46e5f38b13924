#include "combat/PvPInfoManager.h"

#include <array>

#include "actor/ActorVo.h"
#include "foundation/Define.h"
#include "foundation/PropertyAccessor.h"

namespace combat {

namespace {

using foundation::Define;

// Rows: same team, same faction, same faction red-named, other red-named, other, (unused).
// Columns: peace and the other modes, guild, all, (unused).
constexpr std::array<std::array<int32_t, 4>, 6> attackMap{{
    {1, 1, 3, 1},
    {2, 1, 3, 3},
    {3, 1, 3, 3},
    {3, 3, 3, 3},
    {2, 3, 3, 3},
    {1, 3, 3, 1},
}};

}  // namespace

int32_t PvPInfoManager::getSkillAttackModel(const actor::ActorVo* attacker,
                                            const actor::ActorVo* receiver) {
    if (attacker == nullptr || receiver == nullptr) return SKILL_ATTACK_MODEL_ENEMY;
    const int32_t mode = attacker->pvpMode;
    const std::size_t column = mode == Define::PVP_MODE_GUILD ? 1
                               : mode == Define::PVP_MODE_ALL ? 2
                                                              : 0;
    using P = foundation::PropertyAccessor;
    auto pkcamp = [](const actor::ActorVo& vo) { return vo.pd ? P::GetPkcamp(*vo.pd) : 0; };
    auto server = [](const actor::ActorVo& vo) { return vo.pd ? P::GetServerid(*vo.pd) : 0; };
    if (mode == Define::PVP_MODE_CLAN && pkcamp(*attacker) != pkcamp(*receiver))
        return SKILL_ATTACK_MODEL_ENEMY;
    if (mode == Define::PVP_MODE_SERVER && server(*attacker) != server(*receiver))
        return SKILL_ATTACK_MODEL_ENEMY;
    std::size_t row = 0;
    if (attacker->teamID != 0 && attacker->teamID == receiver->teamID) {
        row = 0;
    } else if (!attacker->factionName.empty() && attacker->factionName == receiver->factionName) {
        row = receiver->red_name ? 2 : 1;
    } else {
        row = receiver->red_name ? 3 : 4;
    }
    return attackMap[row][column];
}

}  // namespace combat
