#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "control/AIBrain.h"

namespace actor {
class Actor;
}

namespace control {

class AiHero;

// The main hero's think routine in hang mode: picks up loot, fights the nearest enemy, walks
// the hang points when nothing is near, asks the scripts for the nearest monster area, and in
// scenes of the collecting kind works collection points one after the other. The hero makes
// it think every 0.2 s from its idle state.
class AIHangBrain : public AIBrain<AiHero> {
public:
    // The scene logic type that makes hang play collect instead of fight.
    static constexpr int AI_HANG_TYPE_COLLECT = 104;
    static constexpr float LOOT_RANGE = 0.8f;

    bool Think() override;
    bool start() override;
    bool Stop() override { return AIBrain::Stop(); }

    void setHangPoint(std::vector<glm::vec3> points);
    void clearHangPoint();
    bool checkLoot();
    bool NeedAutoCollect() const;
    bool autoCollectThink();
    void searhHangPoint(bool findNear);
    int FindNearestPoint(int start) const;
    actor::Actor* findNearTarget(int actorType) const;
    bool isValidateTarget(actor::Actor* target) const;
    static bool checkCollectCD(actor::Actor* point);

    const std::vector<glm::vec3>& hangPointList() const { return _hangPointList; }
    int hangPointIndex() const { return _hangPointIndex; }
    float checkBagTimer() const { return _checkBagTimer; }
    AutoCollectBlackBoard blackBoard;

private:
    actor::Actor* hero() const;

    float _checkBagTimer = 0;
    std::vector<glm::vec3> _hangPointList;
    int _hangPointIndex = -1;
};

}  // namespace control
