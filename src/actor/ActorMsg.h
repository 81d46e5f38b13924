#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace actor {

class Actor;

// One speech-bubble entry of a monster: its timers and its bubbles with their weights.
struct MsgItem {
    float playTime = 0;
    float nextCheckTime = 0;
    // Bubble id and weight, in the order the text names them.
    std::vector<std::pair<int32_t, int32_t>> bubbling;
    int32_t maxVal = 0;

    // Reads "id:weight" pairs separated by ","; a piece that is no such pair is skipped, and
    // a repeated id keeps its first weight.
    void InitBubbling(const std::string& str);
    // A bubble drawn by weight; 0 without bubbles.
    int32_t GetNextBubbling() const;
    // The bubble of a draw r from 1 to maxVal.
    int32_t bubbleFor(int32_t r) const;
};

// The speech-bubble holder of a monster, made by the actor's proxy on the first trigger.
class ActorMsg {
public:
    static constexpr int TRIGGER_BORN = 5;

    explicit ActorMsg(Actor* actor);

    // Nothing starts yet: the trigger reads the monster's bubbles and leaves the play list
    // empty.
    void CheckTrigger(int triggerType);
    bool CheckParms(int triggerType, const std::string& parameter) { return true; }
    void update(float deltaTime);

    std::vector<MsgItem> playList;

private:
    engine::Ref<Actor> _actor;
};

}  // namespace actor
