#pragma once

#include "combat/BuffVo.h"

namespace actor {

// An actor's buffs, as far as the global game data reaches them.
class QVActorBuffComponent {
public:
    virtual ~QVActorBuffComponent() = default;
    // Adds the buff to the actor with the record's remaining time.
    virtual void addBuff(const combat::BuffVo& buff) = 0;
};

}  // namespace actor
