#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/Behaviour.h"

namespace engine {

class Cutscene;

// One item of a cutscene's timeline: a behaviour on the cutscene's object or one below it,
// active from its fire time for its duration (seconds of the cutscene's running time). The
// cutscene calls it as its running time passes: fired on reaching the fire time, stepped
// with the time into the item while it runs, ended on reaching its end, and ended too when
// the cutscene finishes or is skipped while it runs. Items the running time jumps over are
// fired and ended in the same step; items a skip jumps over never fire. A class derived from
// one of the item kinds below gives its own clone hook (Cloneable<Self, CutsceneLineItem>).
class CutsceneItem : public Behaviour {
public:
    float fireTime = 0.0f;
    float duration = 0.0f;
    float endTime() const { return fireTime + duration; }

    bool fired() const { return fired_; }
    bool ended() const { return ended_; }
    // The cutscene that plays it, while one does.
    Cutscene* cutscene() const { return cutscene_.get(); }

protected:
    CutsceneItem() = default;
    CutsceneItem(const CutsceneItem& other)
        : Behaviour(other), fireTime(other.fireTime), duration(other.duration) {}

    virtual void onItemFired() {}
    virtual void onItemStep(float timeIntoItem) {}
    virtual void onItemEnded() {}

private:
    friend class Cutscene;
    Ref<Cutscene> cutscene_;
    bool fired_ = false;
    bool ended_ = false;
};

// An item that brings an actor into the cutscene: it names the object that carries the
// actor's handle (a path below the cutscene's object, "" for the item's own object).
class CutsceneActorItem : public Cloneable<CutsceneActorItem, CutsceneItem> {
public:
    std::string handle;
    // The object the handle names, nullptr when there is none.
    Object* handleObject() const;
};

// A dialogue line: shown from its fire time for its duration, the last `waitTime` seconds
// of which it waits for the player.
class CutsceneLineItem : public Cloneable<CutsceneLineItem, CutsceneItem> {
public:
    float waitTime = 0.0f;
    // The running time is within the line's wait (its last waitTime seconds).
    bool waiting() const;
};

// A cutscene: a timeline of `duration` seconds over the items found on its object and below
// it, in hierarchy order (the object's own behaviours first, then each child's subtree in
// child order; inactive objects included). Stepped in the frame's animation phase with the
// scaled frame time while it plays.
//
// Play starts it from the beginning (or resumes it when paused); it finishes when its running
// time reaches the duration, or at once on Skip, which jumps to the end. Finishing ends the
// running items and raises the finished notice once for that play.
class Cutscene : public Behaviour, public AnimationSystem::Stepped {
public:
    enum class State : std::uint8_t { Inactive, Playing, Paused };
    using FinishedListener = std::function<void(Cutscene&)>;

    Cutscene();
    // For instantiate: the duration; the copy is not playing and has no listeners.
    Cutscene(const Cutscene& other);
    std::unique_ptr<Behaviour> clone() const override { return std::make_unique<Cutscene>(*this); }

    float duration = 0.0f;

    void Play();
    void Pause();
    // Jumps to the end and finishes; nothing when the cutscene is neither playing nor paused.
    void Skip();
    // Stops without finishing: running items end, no notice.
    void Stop();

    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    float runningTime() const { return static_cast<float>(time_); }
    // Moves the running time (clamped to 0..duration); the items it passes fire and end.
    // Reaching the end finishes the cutscene in its next step.
    void setRunningTime(float seconds);

    // The finished notice. Listeners are called in the order of adding with the list as it
    // stood when the notice began.
    std::uint64_t addFinishedListener(FinishedListener listener);
    void removeFinishedListener(std::uint64_t id);
    // Times the notice was raised, for tests.
    int finishedCount() const { return finishedCount_; }

    // The items in hierarchy order, looked up now.
    std::vector<CutsceneItem*> items() const;
    template <class T>
    std::vector<T*> itemsOf() const {
        static_assert(std::is_base_of_v<CutsceneItem, T>);
        std::vector<T*> out;
        for (CutsceneItem* i : items())
            if (T* t = dynamic_cast<T*>(i)) out.push_back(t);
        return out;
    }

    void animationStep(float deltaTime) override;

protected:
    void onDestroyed() override;

private:
    void moveTo(double time, bool fireSkipped);
    void finish();
    void endRunningItems();

    double time_ = 0.0;
    State state_ = State::Inactive;
    std::vector<Ref<CutsceneItem>> playing_;  // the items of the current play
    struct Listener {
        std::uint64_t id;
        FinishedListener fn;
    };
    std::vector<Listener> listeners_;
    std::uint64_t nextListener_ = 1;
    int finishedCount_ = 0;
};

}  // namespace engine
