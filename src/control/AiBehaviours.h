#pragma once

#include <string>

#include "control/AiBase.h"

namespace control {

// The behaviours of the actors that act by themselves besides the hero: monsters and every
// unlisted type (attack), NPCs, collection points, patrolling NPCs, partners and NPCs that
// play idle animations at random. Each keeps the set-up text its template gives.
class AiAttack : public AiBase {
public:
    void setData(const std::string& data) override { _data = data; }
    const std::string& data() const { return _data; }

protected:
    std::string _data;
};

class AiNPC : public AiAttack {};
class AiCollect : public AiAttack {};
class AiPatrol : public AiAttack {};
class AiRandomAct : public AiAttack {};

// A partner (a fairy following its owner): it keeps within moveDistance of the owner.
class AIPartner : public AiAttack {
public:
    float moveDistance = 2;
    bool setPartnerMoveDistance(float distance) override {
        moveDistance = distance;
        return true;
    }
};

}  // namespace control
