#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Easing.h"
#include "engine/Ref.h"

namespace engine {

class Object;
class Sequence;

// How a tween with several loops plays them: each from the start, or every second one
// backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// A value a tween is tagged with, by which the library finds or stops it: a number, a text,
// an engine object, or the address of something the caller owns (a script table). Tags are
// equal when they are the same alternative with equal contents.
using TweenTarget =
    std::variant<std::monostate, std::int64_t, std::string, Ref<Object>, const void*>;

// One running tween of the engine's tween library. Made by the functions of Tweens, it plays
// on its own from the next animation step; the library drops it when it completes or is
// killed. Callers keep the shared handle to configure it (the setters return the tween for
// chaining); a handle of a dropped tween stays safe to use and changes nothing any more.
//
// Timing: the tween waits its delay, then plays its loops of `duration` seconds each (scaled
// time), calling its update once per step with the eased value. Completing (the last loop
// reached its end) applies the end value, runs the completion action once, and drops the
// tween. A zero duration completes in its first step with the end value.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The curve by number (Easing.h); Unset gives the library default (out quadratic).
    Tween& setEase(Ease ease);
    // A key curve in place of the eased curve: the fraction of the loop maps onto the curve's
    // time from 0 to its last key, and the curve's value is the fraction of the way.
    Tween& setEase(AnimationCurve curve);
    Tween& setDelay(float seconds);
    // Number of plays; -1 plays for ever (so never completes); 0 counts as 1.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // The one completion action; a new one replaces the one before.
    Tween& onComplete(std::function<void()> action);
    Tween& setTarget(TweenTarget target);

    // Stops the tween (it is dropped); with `complete`, first jumps to the end value and
    // runs the completion action.
    void kill(bool complete = false);
    void pause() { paused_ = true; }
    void play() { paused_ = false; }

    // Not killed and not completed.
    bool isActive() const { return active_; }
    bool isPlaying() const { return active_ && !paused_; }
    bool isComplete() const { return completed_; }

    Ease ease() const { return ease_; }
    const std::optional<AnimationCurve>& easeCurve() const { return curve_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    const TweenTarget& target() const { return target_; }
    bool hasCompletionAction() const { return static_cast<bool>(onComplete_); }
    // Seconds played so far, delay included.
    float elapsed() const { return static_cast<float>(elapsed_); }
    // Delay plus all loops; infinite for endless loops.
    float totalDuration() const;
    // Loops fully played so far.
    int completedLoops() const { return completedLoops_; }
    // The tween is part of a sequence, which steps it.
    bool inSequence() const { return inSequence_; }

protected:
    explicit Tween(float duration);

    // Called once, when the tween first leaves its delay: relative tweens and those that start
    // from the current value read their start here. False when the tween cannot play (its
    // target is gone), which kills it.
    virtual bool begin() { return true; }
    // Shows the value at `fraction` of the way (the eased fraction, beyond 0..1 for elastic
    // and back curves). False when the tween cannot go on (its target is gone).
    virtual bool apply(float fraction) = 0;
    // Advances the tween's own clock by dt; Sequence adds its children and callbacks.
    virtual bool advanceTo(float time);

    // Puts the tween at `time` seconds of its own timeline (delay included): starts it when
    // it first gets past its delay and shows the value there. False when it had to stop.
    bool goTo(float time);
    float easedFraction(float fraction) const;

private:
    friend class Tweens;
    friend class Sequence;

    // One step of a tween the library plays on its own.
    void step(float deltaTime);
    void finish(bool runAction);

    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    std::optional<AnimationCurve> curve_;
    TweenTarget target_;
    std::function<void()> onComplete_;
    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    bool active_ = true;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A timeline of tweens, pauses and callbacks played as one tween. Tweens appended play one
// after the other; a pause adds time; a callback fires when the timeline passes its time
// moving forwards (one at time 0 fires in the first step). Relative tweens read their start
// when the timeline first reaches them. A sequence's own delay, loops, completion action and
// target work as for any tween; its ease is not applied to its children.
class Sequence : public Tween {
public:
    // Adds a tween after everything so far. The tween stops playing on its own; the sequence
    // plays it. A tween that is killed, already in a sequence, or this sequence itself, is a
    // programming error (std::logic_error).
    Sequence& append(const TweenPtr& tween);
    // Adds a tween at `time` seconds of the timeline (which grows to hold it).
    Sequence& insert(float time, const TweenPtr& tween);
    // Adds a pause after everything so far.
    Sequence& appendInterval(float seconds);
    // Adds a callback at `time` seconds of the timeline (which grows to reach it).
    Sequence& insertCallback(float time, std::function<void()> callback);
    Sequence& appendCallback(std::function<void()> callback);

    std::size_t childCount() const { return children_.size(); }

protected:
    bool apply(float fraction) override;
    bool advanceTo(float time) override;

private:
    friend class Tweens;
    Sequence() : Tween(0.0f) {}

    struct Child {
        float start;
        TweenPtr tween;
    };
    struct Callback {
        float time;
        std::function<void()> fn;
    };
    // Plays the timeline from `from` to `to` (seconds of one loop, either direction).
    bool playSpan(float from, float to);

    std::vector<Child> children_;
    std::vector<Callback> callbacks_;
    float position_ = -1.0f;  // where the timeline stands within its loop; -1 before it began
    int lastLoop_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

// The engine's tween library: makes tweens and plays them in the frame's animation phase
// (AnimationSystem). One per run. A tween made during a step first plays in the next one.
// An exception from a tween's update or completion action is written to the engine log and
// kills that tween; the others go on.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& current();

    // A number from `from` to `to`, calling onUpdate with each step's value.
    static TweenPtr to(float from, float to, float duration, std::function<void(float)> onUpdate);
    static TweenPtr to(glm::vec2 from, glm::vec2 to, float duration,
                       std::function<void(glm::vec2)> onUpdate);
    static TweenPtr to(glm::vec3 from, glm::vec3 to, float duration,
                       std::function<void(glm::vec3)> onUpdate);
    // Moves the object's world position (from where it is when the tween starts) to `end`.
    // The object being destroyed kills the tween without its completion action.
    static TweenPtr moveTo(Object& object, glm::vec3 end, float duration);
    // Moves the object's local position by `offset` from where it is when the tween starts.
    static TweenPtr moveLocalBy(Object& object, glm::vec3 offset, float duration);
    static SequencePtr sequence();

    // Every active tween tagged with `target` (sequences' children are not looked at).
    std::vector<TweenPtr> tweensOf(const TweenTarget& target) const;
    bool isTweening(const TweenTarget& target) const { return !tweensOf(target).empty(); }
    // Kills the tweens tagged with `target` (see Tween::kill); returns how many.
    int kill(const TweenTarget& target, bool complete = false);
    int killAll(bool complete = false);

    // Tweens playing on their own (sequence children are not counted).
    std::size_t activeCount() const;

    // One step of every tween; the animation phase calls it.
    void step(float deltaTime);

private:
    TweenPtr add(TweenPtr tween);

    std::vector<TweenPtr> tweens_;
    int stepping_ = 0;
};

}  // namespace engine
