#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

namespace actor {
class ActorVo;
}
namespace foundation {
class QVPropertyDictionary;
}

namespace combat {

// The player-versus-player rules' work as the actors reach it; the skills subsystem installs
// its one.
class PvPInfoImplement {
public:
    virtual ~PvPInfoImplement() = default;
    virtual std::string getSelfHpBarSprite() = 0;
    virtual std::string getOtherHpBarSprite(const actor::ActorVo& vo) = 0;
};

// The static front of the player-versus-player rules: the relation of two actors for attacks,
// and the sprite names of the hit-point bars. Without an installed implementation (or without
// a runtime) the names are empty, which leaves a bar's sprite as it is.
class PvPInfoManager {
public:
    static constexpr int32_t SKILL_ATTACK_MODEL_FRIEND = 1;
    static constexpr int32_t SKILL_ATTACK_MODEL_NEU = 2;
    static constexpr int32_t SKILL_ATTACK_MODEL_ENEMY = 3;

    // How the attacker stands to the receiver (friend, neutral or enemy) by the attacker's PK
    // mode, team, faction and the receiver's red name; enemy when either record is absent.
    static int32_t getSkillAttackModel(const actor::ActorVo* attacker,
                                       const actor::ActorVo* receiver);

    // The bar sprites.
    static constexpr const char* hp_purple = "hp_purple";
    static constexpr const char* hp_green = "hp_green";
    static constexpr const char* hp_yellow = "hp_yellow";
    static constexpr const char* hp_blue = "hp_blue";
    static constexpr const char* hp_red = "bb_hp";

    // The column of the bar table for a hero of these properties (PK mode and team).
    static int32_t getSelfIndex(const foundation::QVPropertyDictionary& hero);
    // The sprite of the hero's own bar, and of another actor's bar as the hero sees it.
    static std::string selfHpBarSprite(const foundation::QVPropertyDictionary& hero);
    static std::string otherHpBarSprite(const foundation::QVPropertyDictionary& hero,
                                        const actor::ActorVo& vo);
    // The implementation that reads the hero's properties from the game data.
    static std::shared_ptr<PvPInfoImplement> tables();

    static void Implement(std::shared_ptr<PvPInfoImplement> implementation) {
        engine::InstalledSlot<PvPInfoImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<PvPInfoImplement> Implement() {
        return engine::InstalledSlot<PvPInfoImplement>::get();
    }

    static std::string getSelfHpBarSprite() {
        auto impl = Implement();
        return impl ? impl->getSelfHpBarSprite() : std::string();
    }
    static std::string getOtherHpBarSprite(const actor::ActorVo& vo) {
        auto impl = Implement();
        return impl ? impl->getOtherHpBarSprite(vo) : std::string();
    }
};

}  // namespace combat
