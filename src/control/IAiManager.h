#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

namespace actor {
class Actor;
}

namespace control {

// One behaviour of the client AI.
class IAiBase {
public:
    virtual ~IAiBase() = default;
    // The behaviour's set-up text (an NPC row's ai_data, a fairy's weapon text).
    virtual void setData(const std::string& data) {}
    // The actor was hurt.
    virtual void onDamage() {}
    // A partner's behaviour (a fairy following its owner): how close it keeps to the owner.
    // False, and nothing set, for any other behaviour.
    virtual bool setPartnerMoveDistance(float distance) { return false; }
};

// An actor's client AI as the actors reach it. The actor's AI component makes one through
// create; the control subsystem installs the maker at start-up. Without a maker (or without a
// runtime) an actor has no AI.
class IAiManager {
public:
    using Slot = engine::InstalledMaker<IAiManager, std::unique_ptr<IAiManager>()>;
    using Maker = Slot::Maker;

    static std::unique_ptr<IAiManager> create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    virtual ~IAiManager() = default;

    virtual void initAi(actor::Actor* actor) {}
    virtual void update(float deltaTime) {}
    // Makes a behaviour of that AI type the current one; none (and nothing changed) for 0.
    virtual IAiBase* addAI(int type) { return nullptr; }
    // The current behaviour, or none.
    virtual IAiBase* getCurrentAi() { return nullptr; }
    // Ends a path search of the automatic play in progress.
    virtual void cancelAutoFind() {}
    // Takes the attacker as the actor's threat target (with group: its group's too).
    virtual void setThreatTarget(actor::Actor* target, bool group) {}
    // 1 when the actor's group answers a threat together.
    virtual int linkageType() const { return 0; }
};

}  // namespace control
