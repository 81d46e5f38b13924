#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "combat/SkillInputData.h"

namespace actor {

class Actor;

// One thing the server reports an actor doing: moving along a path, an action at a point, a
// skill, a death, a revival or a stop. The interpreter and the area-of-interest component make
// them, queue them and park them for actors not built yet; the command of its type plays it.
//
// Binary form (pack, unPack): little-endian; a string is its byte count in 7-bit groups (low
// group first, the high bit set on every byte but the last) and its UTF-8 bytes. Always the
// type (int32), time (float), instance key, position, direction and control direction
// (three floats each); then by type: a move its path (int32 count, points), an action its
// state (int32), a skill its id, an int32 input count and per input the skill position and
// the target key, a revival its hit points (int64). The skill inputs' object id and
// cool-down are not part of it.
class ActorBhv {
public:
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_MOVE = 1;
    static constexpr int32_t TYPE_ACTION = 2;
    static constexpr int32_t TYPE_SKILL = 3;
    static constexpr int32_t TYPE_DIE = 4;
    static constexpr int32_t TYPE_REVIVE = 5;
    static constexpr int32_t TYPE_STOP = 6;

    int32_t actionType = TYPE_NONE;
    float time = 0;
    std::string instId;
    glm::vec3 position{0, 0, 0};
    glm::vec3 dir{0, 0, 0};
    glm::vec3 ctrlDir{0, 0, 0};
    int32_t actionState = 0;
    std::vector<glm::vec3> pathData;
    // The facing in degrees when the server gave it as a code (above 180).
    float code = 0;
    int32_t skillID = 0;
    std::vector<combat::SkillInputData> skillInputData;
    std::string strData;
    // The hit points of a revival.
    int64_t intData = 0;

    // A facing the server gave: above 180 it is a code, kept in `code` with no direction;
    // otherwise the direction is the forward axis turned by that many degrees about the up
    // axis.
    void setFacing(float angle);

    std::vector<uint8_t> pack() const;
    // Reads the binary form. Bytes that end early, a count below 0 or larger than the bytes
    // left could hold, or bytes left over fail it: false, and the record is left as it was.
    bool unPack(std::span<const uint8_t> bytes);

    // One line for the developer's log: " type:Die  time:...", " type:Skill  time:...
    // skillId:... actorPos:...", " type:Move  time:... Path: ..." or "NONE".
    std::string getInfo() const;
};

// What plays a behaviour on its actor (the actor is present).
using ActorBhvCommand = void (*)(Actor& actor, ActorBhv& bhv);

// The commands of the behaviour types: Move, DoAction, Skill, Die, Revive and Stop for the
// types 1 to 6; none for any other type.
class ActorBhvCommandFactory {
public:
    static ActorBhvCommand GetActorBhvCommand(int32_t actorBhvType);

    static void Move(Actor& actor, ActorBhv& bhv);
    static void DoAction(Actor& actor, ActorBhv& bhv);
    static void Skill(Actor& actor, ActorBhv& bhv);
    static void Die(Actor& actor, ActorBhv& bhv);
    static void Revive(Actor& actor, ActorBhv& bhv);
    static void Stop(Actor& actor, ActorBhv& bhv);
};

}  // namespace actor
