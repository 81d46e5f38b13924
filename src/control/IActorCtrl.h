#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PerRun.h"
#include "foundation/HandlerList.h"

namespace actor {
class Actor;
}
namespace combat {
class ISkillVo;
}

namespace control {

class IManualCtrl;

// An actor's movement controller as the actors, the game data and the scenes reach it. The
// operations have harmless defaults, so that a recording fake needs only what it records.
//
// The actor's 3D proxy makes its controller by kind through create (1 the local controller,
// 2 the remote one, 3 the show one, 4 the NPC one); the control subsystem installs the maker
// at start-up. Without a maker (or without a runtime) no controller is made.
class IActorCtrl {
public:
    static constexpr int CTRL_LOCAL = 1;
    static constexpr int CTRL_REMOTE = 2;
    static constexpr int CTRL_SHOW = 3;
    static constexpr int CTRL_NPC = 4;

    // Who holds a hit recovery, by reason (compared by value; a skill holds it by its own
    // record: see Locker).
    static constexpr const char* HR_STUN = "stun";
    static constexpr const char* HR_WALK = "walk";
    static constexpr const char* HR_JUMP = "jump";
    static constexpr const char* HR_FUNC = "func";
    static constexpr const char* HR_HITBACK = "hitback";
    static constexpr const char* HR_NET = "net";

    using Slot = engine::InstalledMaker<IActorCtrl, std::unique_ptr<IActorCtrl>(int)>;
    using Maker = Slot::Maker;

    static std::unique_ptr<IActorCtrl> create(int ctrlType) { return Slot::make(ctrlType); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    virtual ~IActorCtrl() = default;

    // The hero's manual control; none for other actors.
    IManualCtrl* manual = nullptr;
    float gravity = 0;
    // Whether going to a position follows the navigation mesh.
    bool isSeekPath = false;

    // Binds the controller to its actor.
    virtual void initCtrl(actor::Actor* actor) {}
    // Only for the hero: makes its manual control.
    virtual void initManual() {}
    // The actor's character body.
    virtual void setCharCtrl(float radius, float height) {}
    virtual void update(float deltaTime) {}
    virtual void lateUpdate(float deltaTime) {}
    virtual void dispose() {}
    // The body model has loaded.
    virtual void onInitialize() {}
    // True when the hurt is absorbed (the caller then skips its hurt handling).
    virtual bool onHurt() { return false; }
    // The movement animation layout: the row's move_anim count, and the set in use (0 on
    // foot, 2 riding).
    virtual void refreshMoveAnim(int count) {}
    virtual void setMoveAnimIndex(int index) {}
    virtual void setMoveAnimation(int state, float time) {}
    virtual void stopMove(int animType, bool animImm, bool send) {}
    // Ends the current action of at most that priority and drops queued ones below it.
    virtual void clearAllAction(int priority, bool priorityOverride, const std::string& clearType) {
    }
    // Stops at once and locks the actor's actions; unlocking lets them go again.
    virtual void lockRoleActionImm() {}
    virtual void unlockRoleAction() {}

    // --- what the fight states ask of the controller ---
    // Raised with the controller when a move starts and at the start of every stop; the
    // fight state machine listens to both.
    using MoveHandler = foundation::HandlerList<void(IActorCtrl*)>;
    MoveHandler MOVE;
    MoveHandler STOP_MOVE;
    // The hit recovery: setHitRecover, with a reason or a skill as the locker (below).
    // Stops and locks movement alone (skills and other actions stay free); unlocking frees it.
    virtual void lockMoveActionImm() {}
    virtual void unlockMoveAction() {}
    // Queues a walk to the point that expires after expireTime seconds unless started.
    virtual void addWalkAction(glm::vec3 dest, float expireTime, float blockTime) {}
    // A random walkable point within `dis` of the point (the point itself where the
    // controller knows no ground).
    virtual glm::vec3 randAround(glm::vec3 point, float dis) const { return point; }
    // Pushes the actor back along dir, when the actor allows it.
    virtual void hitBack(glm::vec3 dir, float distance, float time, float actPow) {}
    // The same toward a ground point.
    virtual void hitBackTo(glm::vec3 pos, float time, float actPow) {}
    // The hit reaction: the hit animation of the type, turned against dir; inter interrupts
    // the actor's skill.
    virtual void hitResponse(bool inter, int type, glm::vec3 dir, float HRTime) {}
    // A skill's dash along dir over distance in time; immediate puts the actor there at once.
    virtual void skillDrift(glm::vec3 dir, float distance, float time, float actPow,
                            bool immediate) {}
    // The top move speed, units per second.
    virtual float maxMoveSpeedValue() const { return 0; }
    // The movement speed and, with updateAnim, the speed of the movement animation.
    virtual void updateMoveSpeed(float speed, bool updateAnim) {}
    // Takes the actor's current position as the last one sent to the server.
    virtual void resetSendSync() {}
    // The horizontal direction the actor is turning to; zero when the controller does not
    // know it (callers then take the actor's own facing).
    virtual glm::vec3 getTargetHRotateDir() const { return glm::vec3(0.0f); }
    // The locked target (none clears it).
    virtual void setLockTarget(actor::Actor* target) {}
    virtual actor::Actor* getLockTarget() const { return nullptr; }

    // --- turning, and what the server's reports and the skills reach ---
    // Turns toward a world point, or to an absolute yaw in degrees, at that turn speed; a
    // lock time above 0 keeps that facing against untimed requests for as long.
    virtual void setDesRotationTarget(glm::vec3 target, float lockSec, float speed) {}
    virtual void setDesRotationHAngle(float angle, float lockSec, float speed) {}
    // Glides a server-moved actor toward the ground point under pos (type 1 a skill, 2 a
    // move); false when the distance asks for walking (a move) or for nothing (a skill).
    virtual bool smoothMove(glm::vec3 pos, int type) { return true; }
    // The server's position of the hero: placed there, and corrected against walls.
    virtual void setSerPosition(float x, float y) {}
    // True when nothing was done (offline, or no ground or wall met).
    virtual bool CheckSetSerPosition(float x, float y) { return true; }
    // A move or stop report of a server-moved actor: its path points, the report's direction
    // and its direction code (255 a stop).
    virtual void setRemotePath(const std::vector<glm::vec3>& path, bool seekPath) {}
    virtual void setRemoteMoveVector(const std::vector<glm::vec3>& path, glm::vec3 dir,
                                     float code) {}
    virtual void setRemoteAction(glm::vec3 pos, int state) {}

    // --- hit recovery and drift, as the skills and the fight states reach them ---
    // The holder of a hit recovery: none, a reason (HR_STUN ...) or a skill.
    class Locker {
    public:
        Locker() = default;
        Locker(const char* reason) : reason_(reason ? reason : "") {}  // NOLINT: a reason
        Locker(std::string reason) : reason_(std::move(reason)) {}     // NOLINT: a reason
        static Locker skill(const combat::ISkillVo* skill) {
            Locker l;
            l.skill_ = skill;
            return l;
        }
        bool empty() const { return skill_ == nullptr && reason_.empty(); }
        bool isSkill() const { return skill_ != nullptr; }
        const combat::ISkillVo* skillObject() const { return skill_; }
        const std::string& reason() const { return reason_; }
        bool operator==(const Locker& other) const {
            return skill_ == other.skill_ && reason_ == other.reason_;
        }

    private:
        std::string reason_;
        const combat::ISkillVo* skill_ = nullptr;
    };

    // A hit recovery of `time` seconds held by the locker: a reason ("stun", "func"...) or a
    // skill; none (or an empty reason) leaves the holder as it is. It takes effect when it is
    // at least the recovery left or `force` is set; otherwise only the locker holding the
    // recovery may shorten it.
    virtual void setHitRecover(float time, const Locker& locker, bool force = false,
                               bool resetWalk = true) {}
    // Who holds the hit recovery; none when it is over.
    virtual const Locker& getHitRecoverLocker() const {
        static const Locker none;
        return none;
    }
    // Ends a drift where the actor stands.
    virtual void cancelDrift() {}
};

}  // namespace control
