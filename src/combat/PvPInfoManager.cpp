#include "combat/PvPInfoManager.h"

#include <array>
#include <optional>

#include "actor/ActorVo.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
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

// The bar sprites by relation (rows) and the hero's own PK mode and team (columns, the self
// index): own bar, teammate, same union without PK value (or same camp), same union with PK
// value, other with PK value 10 or more (or other camp), other, (unused). An empty name is a
// present entry: the bar keeps its sprite.
constexpr const char* G = PvPInfoManager::hp_green;
constexpr const char* B = PvPInfoManager::hp_blue;
constexpr const char* Y = PvPInfoManager::hp_yellow;
constexpr const char* P = PvPInfoManager::hp_purple;
constexpr const char* R = PvPInfoManager::hp_red;
constexpr const char* E = "";
constexpr std::array<std::array<const char*, 7>, 7> hpMap{{
    {G, B, G, B, G, B, G},
    {E, B, E, B, E, R, R},
    {Y, Y, G, G, R, R, R},
    {P, P, G, G, P, P, R},
    {P, P, P, P, P, P, R},
    {Y, Y, R, R, R, R, R},
    {Y, Y, R, R, R, R, B},
}};

std::optional<std::string> hpEntry(int32_t row, int32_t column) {
    if (row < 0 || row >= static_cast<int32_t>(hpMap.size()) || column < 0 ||
        column >= static_cast<int32_t>(hpMap[0].size()))
        return std::nullopt;
    return std::string(hpMap[row][column]);
}

class PvPTables : public PvPInfoImplement {
public:
    std::string getSelfHpBarSprite() override {
        return PvPInfoManager::selfHpBarSprite(data::GlobalData::getHeroPD());
    }
    std::string getOtherHpBarSprite(const actor::ActorVo& vo) override {
        return PvPInfoManager::otherHpBarSprite(data::GlobalData::getHeroPD(), vo);
    }
};

}  // namespace

int32_t PvPInfoManager::getSelfIndex(const foundation::QVPropertyDictionary& hero) {
    using P = foundation::PropertyAccessor;
    const int32_t mode = P::GetPkmodel(hero);
    const bool team = P::GetTeamid(hero) != 0;
    switch (mode) {
        case Define::PVP_MODE_PEACE:
            return team ? 1 : 0;
        case Define::PVP_MODE_GUILD:
            return team ? 3 : 2;
        case Define::PVP_MODE_ALL:
            return team ? 5 : 4;
        case Define::PVP_MODE_SERVER:
            return 6;
        case Define::PVP_MODE_CLAN:
            return 2;
        default:
            return 0;
    }
}

std::string PvPInfoManager::selfHpBarSprite(const foundation::QVPropertyDictionary& hero) {
    if (auto sprite = hpEntry(0, getSelfIndex(hero))) return *sprite;
    engine::Log::error("getSelfHpBarSprite 没有定义的pk显示模式");
    return hp_green;
}

std::string PvPInfoManager::otherHpBarSprite(const foundation::QVPropertyDictionary& hero,
                                             const actor::ActorVo& vo) {
    using P = foundation::PropertyAccessor;
    static const foundation::QVPropertyDictionary none;
    const foundation::QVPropertyDictionary& other = vo.pd ? *vo.pd : none;
    const int32_t mode = P::GetPkmodel(hero);
    if (mode == Define::PVP_MODE_CLAN)
        return P::GetPkcamp(hero) == P::GetPkcamp(other) ? hp_green : hp_red;
    if (mode == Define::PVP_MODE_SERVER)
        return P::GetServerid(hero) == P::GetServerid(other) ? hp_green : hp_red;
    const int64_t team = P::GetTeamid(hero);
    const std::string mine = P::GetUnionname(hero).value_or("");
    const std::string theirs = P::GetUnionname(other).value_or("");
    const int32_t pkValue = P::GetPkvalue(other);
    int32_t row = 0;
    if (team != 0 && team == P::GetTeamid(other))
        row = 1;
    else if (!mine.empty() && mine == theirs)
        row = pkValue >= 1 ? 3 : 2;
    else
        row = pkValue >= 10 ? 4 : 5;
    const int32_t myCamp = P::GetGodevilcamp(hero);
    const int32_t theirCamp = P::GetGodevilcamp(other);
    if (myCamp != 0 && theirCamp != 0) row = myCamp == theirCamp ? 2 : 4;
    if (auto sprite = hpEntry(row, getSelfIndex(hero))) return *sprite;
    engine::Log::error("getOtherHpBarSprite 没有定义的pk显示模式");
    return hp_green;
}

std::shared_ptr<PvPInfoImplement> PvPInfoManager::tables() {
    return std::make_shared<PvPTables>();
}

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
