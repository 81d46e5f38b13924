/*
 * Plays a timeline by moving one running time and telling each item when that time enters, passes
 * through or leaves its span. Play takes a snapshot of the items, and frame steps, seeks and skips
 * then all go through moveTo, which compares each item's fired and ended flags with the new time.
 * Callbacks may call back into the cutscene, so flags are set before an item is notified and lists
 * are copied before being walked.
 */
#include "engine/Cutscene.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace engine {
namespace {

// Appends a node's own live items before descending, which gives the hierarchy order.
void collectItems(const Object& o, std::vector<CutsceneItem*>& out) {
    for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
        Behaviour* b = o.behaviour(i);
        if (b != nullptr && b->alive())
            if (auto* item = dynamic_cast<CutsceneItem*>(b)) out.push_back(item);
    }
    for (const Object* child : o.children()) collectItems(*child, out);
}

}  // namespace

// A path is resolved from the cutscene once Play has linked the item to it; before that, from the
// item's own object.
Object* CutsceneActorItem::handleObject() const {
    if (handle.empty()) return &object();
    const Cutscene* c = cutscene();
    const Object& base = c != nullptr ? c->object() : object();
    return base.findChild(handle);
}

// With fireTime 2, duration 5 and waitTime 1.5, this holds from 5.5 up to but not including 7.
bool CutsceneLineItem::waiting() const {
    const Cutscene* c = cutscene();
    if (c == nullptr || !fired() || ended()) return false;
    const float t = c->runningTime();
    return t >= endTime() - waitTime && t < endTime();
}

Cutscene::Cutscene() {
    AnimationSystem::current().enlist(AnimationSystem::Stage::Cutscenes, *this);
}

Cutscene::Cutscene(const Cutscene& other)
    : Behaviour(other), AnimationSystem::Stepped(), duration(other.duration) {
    // Enlisting belongs to the instance, so the copy has to enlist itself to be stepped.
    AnimationSystem::current().enlist(AnimationSystem::Stage::Cutscenes, *this);
}

std::vector<CutsceneItem*> Cutscene::items() const {
    std::vector<CutsceneItem*> out;
    collectItems(object(), out);
    return out;
}

void Cutscene::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    // Items of the former play that are still running get their end call before the list naming
    // them is dropped.
    endRunningItems();
    playing_.clear();
    for (CutsceneItem* item : items()) {
        item->fired_ = false;
        item->ended_ = false;
        item->cutscene_ = Ref<Cutscene>(this);
        playing_.emplace_back(item);
    }
    time_ = 0.0;
    state_ = State::Playing;
}

void Cutscene::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

// Items that never fired are marked as passed without callbacks. A running item ends in moveTo, or
// in finish when its span reaches beyond the duration.
void Cutscene::Skip() {
    if (state_ == State::Inactive) return;
    moveTo(std::max(0.0f, duration), false);
    finish();
}

void Cutscene::Stop() {
    if (state_ == State::Inactive) return;
    endRunningItems();
    state_ = State::Inactive;
}

// With a duration of 10, 12 becomes 10 and -3 becomes 0; NaN and infinity are ignored. While
// inactive just the time is stored, no item is called, and Play resets it to 0.
void Cutscene::setRunningTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    const double t = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, double(duration)));
    if (state_ == State::Inactive) {
        time_ = t;
        return;
    }
    moveTo(t, true);
}

void Cutscene::moveTo(double time, bool fireSkipped) {
    if (time < time_) {
        // Going back: items that now lie ahead may fire again.
        for (const Ref<CutsceneItem>& ref : playing_) {
            CutsceneItem* item = ref.get();
            // An item whose fire time is at or before the new time keeps its flags. Going back to
            // 3 resets an item that fires at 4, not one that fires at 2.
            if (item == nullptr || item->fireTime <= time) continue;
            if (item->fired_ && !item->ended_) item->onItemEnded();
            item->fired_ = false;
            item->ended_ = false;
        }
    }
    time_ = time;
    // The list is copied: an item's callback may stop or restart this cutscene.
    const std::vector<Ref<CutsceneItem>> items = playing_;
    for (const Ref<CutsceneItem>& ref : items) {
        CutsceneItem* item = ref.get();
        if (item == nullptr || item->ended_) continue;
        if (!item->fired_) {
            if (time < item->fireTime) continue;
            if (!fireSkipped) {
                // Setting both flags also keeps endRunningItems from calling the item when finish
                // follows.
                item->fired_ = item->ended_ = true;  // jumped over by a skip: never shown
                continue;
            }
            item->fired_ = true;
            item->onItemFired();
        }
        // A large step can fire and end an item in one call: for a span of 2 to 3, moving from 1.5
        // to 3.5 does both without a step. Moving from 1.5 to 2.4 fires it and steps it with 0.4.
        if (time >= item->endTime()) {
            // Set before the callback, so that a Stop made from inside it does not end the same
            // item twice.
            item->ended_ = true;
            item->onItemEnded();
        } else {
            item->onItemStep(static_cast<float>(time - item->fireTime));
        }
    }
}

void Cutscene::endRunningItems() {
    const std::vector<Ref<CutsceneItem>> items = playing_;
    for (const Ref<CutsceneItem>& ref : items) {
        CutsceneItem* item = ref.get();
        if (item == nullptr || !item->fired_ || item->ended_) continue;
        item->ended_ = true;
        item->onItemEnded();
    }
}

void Cutscene::finish() {
    if (state_ == State::Inactive) return;
    endRunningItems();
    // Inactive before the listeners run, so one of them can call Play and start afresh.
    state_ = State::Inactive;
    ++finishedCount_;
    // The copy lets listeners add or remove entries during the notice.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        if (l.fn) l.fn(*this);
}

void Cutscene::animationStep(float deltaTime) {
    if (state_ != State::Playing) return;
    // A negative or non-finite delta counts as 0, so time never runs backwards here.
    const double dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0;
    const double end = std::max(0.0, double(duration));
    moveTo(std::min(time_ + dt, end), true);
    // The state is read again because an item's callback may have paused or stopped the cutscene
    // during moveTo. At 9.95 of 10, a step of 0.1 is cut to 10 and finishes.
    if (state_ == State::Playing && time_ >= end) finish();
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
std::uint64_t Cutscene::addFinishedListener(FinishedListener listener) {
    const std::uint64_t id = nextListener_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    return id;
}

void Cutscene::removeFinishedListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Cutscene::onDestroyed() {
    listeners_.clear();
}

}  // namespace engine
