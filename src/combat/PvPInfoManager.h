#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

namespace actor {
class ActorVo;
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

// The static front of the player-versus-player rules: the sprite names of the hit-point
// bars. Without an installed implementation (or without a runtime) the names are empty, which
// leaves a bar's sprite as it is.
class PvPInfoManager {
public:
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
