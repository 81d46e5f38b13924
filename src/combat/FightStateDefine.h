#pragma once

namespace combat {

// The keys of the five layers of an actor's fight state machine, by layer.
struct PostureState {
    static constexpr int STAND = 101;
    static constexpr int WALK = 102;
    static constexpr int RUN = 103;
    static constexpr int MOUNT_STAND = 104;
    static constexpr int MOUNT_RUN = 105;
    static constexpr int COLLECT = 106;
    static constexpr int Skill_CAST = 107;
    static constexpr int HIT = 108;
    static constexpr int HIT_FLY = 109;
    static constexpr int TRANSPORT = 110;
};

struct MovementState {
    static constexpr int MOVE = 201;
    static constexpr int STOP = 202;
};

struct MountState {
    static constexpr int MOUNT_ON = 301;
    static constexpr int MOUNT_OFF = 302;
};

struct ActionState {
    static constexpr int DEATH = 401;
    static constexpr int IDLE = 402;
    static constexpr int FIGHT = 403;
};

struct ControlState {
    static constexpr int MANUAL = 501;
    static constexpr int AUTO = 502;
    static constexpr int SEMI_AUTO = 503;
    static constexpr int DRAMA = 504;
    static constexpr int FOLLOW_LEADER = 505;
    static constexpr int CONFUSION = 506;
};

// The keys of the composite fight states: a number space of its own, apart from the layer
// keys (STUM 503 has nothing to do with the control layer's 503).
struct FightState {
    static constexpr int IDLE = 0;
    static constexpr int FIGHT = 1;
    static constexpr int COLLECT = 306;
    static constexpr int DEATH = 307;
    static constexpr int BORN = 310;
    static constexpr int BLEED = 501;
    static constexpr int BURNING = 502;
    static constexpr int STUM = 503;
    static constexpr int MUTE = 504;
    static constexpr int IMMOBILIZE = 507;
    static constexpr int POISION = 509;
    static constexpr int SLOW = 510;
    static constexpr int INVISIBLE = 511;
    static constexpr int FROZEN = 524;
    static constexpr int SUPERPOWER = 525;
    static constexpr int CONFUSION = 526;
    static constexpr int MAX = 527;
};

// The layer names ("movment" is the layer's own spelling).
struct FightLayer {
    static constexpr const char* posture = "posture";
    static constexpr const char* movment = "movment";
    static constexpr const char* mount = "mount";
    static constexpr const char* action = "action";
    static constexpr const char* control = "control";
};

}  // namespace combat
