#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"

namespace foundation {
class QVSimulationObject;
}
namespace actor {
class Actor;
}

// Plays the player on the whole road of a headless run: types the account in the login view
// and logs in, starts the current server, confirms the update's download question; once the
// scripts have chosen a character and the server has switched the client into a map, walks
// the hero along a navigation-mesh path to the nearest monster, casts its first skill at it
// until it dies, and waits until the loot it drops is picked up. It prints one line per step
// reached ("road: ..."), each hit as it comes (hits that come together are told one by one)
// and every dialogue with its text, which it answers as a player would; when the fight has
// ended it prints the summary and asks the application to quit with 0 (unless it keeps
// running). A connection lost in the map brings
// the client back to the login screen: the driver then reports the reconnection dialogue and
// types nothing more.
class RoadDriver : public engine::Cloneable<RoadDriver> {
public:
    struct Account {
        std::string name;
        std::string password;
    };

    // The steps of the road in order; a run reaches a prefix of them.
    enum class Step {
        Init,
        Login,
        ChooseServer,
        Patch,
        AfterPatch,
        ServerStart,
        GameServer,
        CharacterList,
        EnterGame,
        MapEntered,
        MainView,
        ActorsEntered,
        Walk,
        Arrived,
        Cast,
        Damage,
        Death,
        LootDrop,
        PickUp,
        Shutdown,
    };
    static const char* stepName(Step step);

    // Attaches the driver to the persistent object; call after the start-up.
    static RoadDriver& install(Account account, bool keepRunning);
    // The driver of this run, if installed.
    static RoadDriver* existing();

    // Every line printed so far, and the step lines alone (the trace a run must repeat).
    const std::deque<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& trace() const { return trace_; }
    bool gameMessageArrived() const { return messages_ > 0; }
    // The furthest step reached, and how many steps that is.
    Step reached() const { return reached_; }
    std::size_t stepsReached() const { return static_cast<std::size_t>(reached_) + 1; }
    static constexpr std::size_t kSteps = static_cast<std::size_t>(Step::Shutdown) + 1;
    bool fightEnded() const { return reached_ == Step::Shutdown; }
    // The connection dropped in the map and the login screen shows the reconnection dialogue.
    bool backAtLogin() const { return backAtLogin_; }
    // The frames the driver has run.
    std::int64_t frames() const { return frames_; }
    // What the run waits for next, for the message of a run that stopped.
    std::string waitingFor() const;
    // The summary line: frames, steps reached, and the messages each way when given.
    std::string summary(std::int64_t sent = -1, std::int64_t received = -1) const;

    // Prints one line of the road.
    void say(const std::string& line);

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    void onEvent(foundation::QVSimulationObject* sender,
                 const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void messageToScripts(std::int32_t id, std::size_t size);
    // A message from the server as it came, before it is handled.
    void messageArrived(std::int16_t id, std::span<const std::uint8_t> body);
    // Prints the hits on the monster that have come since the last call; they have been
    // applied by now, so the last one shows the hit-point bar as the display has it.
    void tellHits();
    // Reaches the damage step once the monster's display shows numbers.
    void seeNumbers();
    // Prints a dialogue the moment it shows and answers it as a player would (its first
    // button); false when none is showing.
    bool answerDialogue(const std::string& state);
    // Prints the line of a step once it is reached (steps are reached in order).
    void reach(Step step, const std::string& line);
    void playLogin(const std::string& state);
    void playMap();
    actor::Actor* target() const;

    class MessageTap;

    Account account_;
    bool keepRunning_ = false;
    bool typed_ = false;
    bool started_ = false;
    int answered_ = 0;
    int retries_ = 0;
    std::size_t messages_ = 0;
    std::shared_ptr<MessageTap> tap_;
    std::deque<std::string> lines_;
    std::vector<std::string> trace_;
    Step reached_ = Step::Init;
    bool anyStep_ = false;
    bool backAtLogin_ = false;
    std::int64_t frames_ = 0;
    // The map part.
    std::string targetId_;
    std::string targetName_;
    int hits_ = 0;
    std::int64_t targetHp_ = -1;
    // Hits on the monster that have come but are not told yet: damage and hit points after.
    struct Hit {
        std::int64_t damage;
        std::int64_t hp;
    };
    std::vector<Hit> comingHits_;
    bool dialogueShown_ = false;
    int stableFrames_ = 0;
    std::size_t actorCount_ = 0;
    bool walking_ = false;
    bool arrived_ = false;
    int castWait_ = 0;
    int casts_ = 0;
    std::int64_t lootId_ = 0;
    std::string lootName_;
    int quitIn_ = -1;
};
