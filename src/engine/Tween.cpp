#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/AnimationSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"

namespace engine {
namespace {

bool sameTarget(const TweenTarget& a, const TweenTarget& b) {
    return !std::holds_alternative<std::monostate>(a) && a == b;
}

// A tween of a value from a start to an end, shown through a function.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(T from, T to, float duration, std::function<void(T)> onUpdate)
        : Tween(duration), from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}

protected:
    bool apply(float fraction) override {
        if (onUpdate_) onUpdate_(from_ + (to_ - from_) * fraction);
        return true;
    }

private:
    T from_;
    T to_;
    std::function<void(T)> onUpdate_;
};

// Moves an object: to a world position from wherever it is when the tween starts, or by a
// local offset from there.
class MoveTween final : public Tween {
public:
    enum class Mode { WorldTo, LocalBy };
    MoveTween(Object& object, glm::vec3 value, float duration, Mode mode)
        : Tween(duration), object_(object), value_(value), mode_(mode) {
        setTarget(Ref<Object>(object));
    }

protected:
    bool begin() override {
        Object* o = object_.get();
        if (o == nullptr) return false;
        start_ =
            mode_ == Mode::WorldTo ? o->transform().position() : o->transform().localPosition();
        return true;
    }
    bool apply(float fraction) override {
        Object* o = object_.get();
        if (o == nullptr) return false;
        const glm::vec3 end = mode_ == Mode::WorldTo ? value_ : start_ + value_;
        const glm::vec3 p = start_ + (end - start_) * fraction;
        if (mode_ == Mode::WorldTo) {
            o->transform().setPosition(p);
        } else {
            o->transform().setLocalPosition(p);
        }
        return true;
    }

private:
    Ref<Object> object_;
    glm::vec3 value_;
    glm::vec3 start_{0.0f};
    Mode mode_;
};

}  // namespace

// --- Tween ---

Tween::Tween(float duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

Tween::~Tween() = default;

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    curve_.reset();
    return *this;
}

Tween& Tween::setEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::setTarget(TweenTarget target) {
    target_ = std::move(target);
    return *this;
}

float Tween::totalDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(loops_);
}

float Tween::easedFraction(float fraction) const {
    if (curve_) return curve_->evaluate(std::clamp(fraction, 0.0f, 1.0f) * curve_->endTime());
    return evaluateEase(ease_, fraction);
}

bool Tween::goTo(float time) {
    if (time < delay_) {
        // Before its start: a tween that has started (a sequence playing back) shows its
        // start value; one that has not stays untouched.
        return started_ ? apply(easedFraction(0.0f)) : true;
    }
    if (!started_) {
        started_ = true;
        if (!begin()) return false;
    }
    const double local = static_cast<double>(time) - delay_;
    int loop = 0;
    double fraction = 1.0;
    if (duration_ > 0) {
        const double q = local / duration_;
        loop = static_cast<int>(std::min(std::floor(q), double(std::numeric_limits<int>::max())));
        fraction = q - loop;
        if (loops_ > 0 && loop >= loops_) {
            loop = loops_ - 1;
            fraction = 1.0;
        }
        completedLoops_ = loops_ > 0 && local >= double(duration_) * loops_ ? loops_ : loop;
    } else {
        loop = loops_ > 0 ? loops_ - 1 : 0;
        completedLoops_ = loops_ > 0 ? loops_ : 0;
    }
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float f = static_cast<float>(backward ? 1.0 - fraction : fraction);
    return apply(easedFraction(f));
}

bool Tween::advanceTo(float time) {
    return goTo(time);
}

void Tween::step(float deltaTime) {
    if (!active_ || paused_) return;
    if (std::isfinite(deltaTime) && deltaTime > 0) elapsed_ += deltaTime;
    const float total = totalDuration();
    const bool done = elapsed_ >= total;
    if (!advanceTo(done ? total : elapsed_)) {
        finish(false);
        return;
    }
    if (done) {
        completed_ = true;
        finish(true);
    }
}

void Tween::finish(bool runAction) {
    if (!active_) return;
    active_ = false;
    if (runAction && onComplete_) {
        // The action may drop the last outside handle; keep the tween alive while it runs.
        auto self = weak_from_this().lock();
        auto action = std::move(onComplete_);
        onComplete_ = nullptr;
        action();
    }
}

void Tween::kill(bool complete) {
    if (!active_) return;
    if (complete) {
        const float total = totalDuration();
        const bool ok = std::isfinite(total) ? advanceTo(total) : true;
        completed_ = ok;
        finish(ok);
    } else {
        finish(false);
    }
}

// --- Sequence ---

Sequence& Sequence::append(const TweenPtr& tween) {
    return insert(duration_, tween);
}

Sequence& Sequence::insert(float time, const TweenPtr& tween) {
    if (!tween || tween.get() == this)
        throw std::logic_error("Sequence: a sequence cannot hold itself or nothing");
    if (!tween->isActive() || tween->inSequence())
        throw std::logic_error("Sequence: the tween is killed or in a sequence already");
    const float total = tween->totalDuration();
    if (!std::isfinite(total))
        throw std::logic_error("Sequence: a tween that loops for ever cannot be in a sequence");
    if (!std::isfinite(time) || time < 0) time = 0;
    tween->inSequence_ = true;
    children_.push_back(Child{time, tween});
    duration_ = std::max(duration_, time + total);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::insertCallback(float time, std::function<void()> callback) {
    if (!std::isfinite(time) || time < 0) time = 0;
    callbacks_.push_back(Callback{time, std::move(callback)});
    duration_ = std::max(duration_, time);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    return insertCallback(duration_, std::move(callback));
}

bool Sequence::apply(float) {
    return true;
}

bool Sequence::playSpan(float from, float to) {
    const bool forward = to >= from;
    for (Child& c : children_) {
        Tween& t = *c.tween;
        if (!t.active_) continue;
        const float end = c.start + t.totalDuration();
        const float lo = std::min(from, to);
        const float hi = std::max(from, to);
        // Only the children the span touches (and those it passed over) are moved.
        if (c.start > hi || end < lo) continue;
        if (!forward && !t.started_) continue;
        const float local = std::min(to - c.start, end - c.start);
        if (!t.goTo(local)) {
            t.active_ = false;  // its target is gone: the rest of the sequence goes on
            continue;
        }
        if (forward && from < end && to >= end && t.onComplete_) t.onComplete_();
    }
    if (forward) {
        for (std::size_t i = 0; i < callbacks_.size(); ++i) {
            const Callback& cb = callbacks_[i];
            if (cb.time > from && cb.time <= to && cb.fn) cb.fn();
        }
    }
    return true;
}

bool Sequence::advanceTo(float time) {
    if (time < delay()) return true;
    const double local = static_cast<double>(time) - delay();
    const int loops = this->loops();
    int loop = 0;
    float pos = duration_;
    if (duration_ > 0) {
        const double q = local / duration_;
        loop = static_cast<int>(std::min(std::floor(q), double(std::numeric_limits<int>::max())));
        pos = static_cast<float>((q - loop) * duration_);
        if (loops > 0 && loop >= loops) {
            loop = loops - 1;
            pos = duration_;
        }
    } else {
        loop = loops > 0 ? loops - 1 : 0;
    }
    const bool yoyo = loopType() == LoopType::Yoyo;
    auto place = [&](int l, float p) { return yoyo && l % 2 == 1 ? duration_ - p : p; };
    // Finish the loops passed over, then play into the one reached.
    while (lastLoop_ < loop) {
        playSpan(position_, place(lastLoop_, duration_));
        ++lastLoop_;
        if (yoyo) {
            position_ = place(lastLoop_, 0.0f);
        } else {
            // Starting over: every child back at its start, latest first so that the
            // earliest start wins where two move the same thing.
            for (auto it = children_.rbegin(); it != children_.rend(); ++it)
                if (it->tween->active_ && it->tween->started_) it->tween->goTo(-1.0f);
            position_ = -1.0f;
        }
    }
    const float target = place(loop, pos);
    playSpan(position_, target);
    position_ = target;
    return true;
}

// --- Tweens ---

Tweens::Tweens() {
    AnimationSystem::current();  // makes sure the animation phase steps the library
}

Tweens::~Tweens() = default;

Tweens& Tweens::current() {
    return perRun<Tweens>();
}

TweenPtr Tweens::add(TweenPtr tween) {
    tweens_.push_back(tween);
    return tween;
}

TweenPtr Tweens::to(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return current().add(
        std::make_shared<ValueTween<float>>(from, to, duration, std::move(onUpdate)));
}

TweenPtr Tweens::to(glm::vec2 from, glm::vec2 to, float duration,
                    std::function<void(glm::vec2)> onUpdate) {
    return current().add(
        std::make_shared<ValueTween<glm::vec2>>(from, to, duration, std::move(onUpdate)));
}

TweenPtr Tweens::to(glm::vec3 from, glm::vec3 to, float duration,
                    std::function<void(glm::vec3)> onUpdate) {
    return current().add(
        std::make_shared<ValueTween<glm::vec3>>(from, to, duration, std::move(onUpdate)));
}

TweenPtr Tweens::moveTo(Object& object, glm::vec3 end, float duration) {
    return current().add(
        std::make_shared<MoveTween>(object, end, duration, MoveTween::Mode::WorldTo));
}

TweenPtr Tweens::moveLocalBy(Object& object, glm::vec3 offset, float duration) {
    return current().add(
        std::make_shared<MoveTween>(object, offset, duration, MoveTween::Mode::LocalBy));
}

SequencePtr Tweens::sequence() {
    SequencePtr s(new Sequence());
    current().add(s);
    return s;
}

std::vector<TweenPtr> Tweens::tweensOf(const TweenTarget& target) const {
    std::vector<TweenPtr> out;
    for (const TweenPtr& t : tweens_)
        if (t->isActive() && !t->inSequence() && sameTarget(t->target(), target)) out.push_back(t);
    return out;
}

int Tweens::kill(const TweenTarget& target, bool complete) {
    int n = 0;
    for (const TweenPtr& t : tweensOf(target)) {
        t->kill(complete);
        ++n;
    }
    return n;
}

int Tweens::killAll(bool complete) {
    int n = 0;
    const std::vector<TweenPtr> all = tweens_;
    for (const TweenPtr& t : all) {
        if (t->isActive() && !t->inSequence()) {
            t->kill(complete);
            ++n;
        }
    }
    return n;
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    for (const TweenPtr& t : tweens_)
        if (t->isActive() && !t->inSequence()) ++n;
    return n;
}

void Tweens::step(float deltaTime) {
    ++stepping_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenPtr t = tweens_[i];
        if (!t->isActive() || t->inSequence()) continue;
        try {
            t->step(deltaTime);
        } catch (...) {
            Log::exception("Tween: a tween's callback failed and the tween stops");
            t->active_ = false;
        }
    }
    if (--stepping_ == 0)
        std::erase_if(tweens_, [](const TweenPtr& t) { return !t->isActive() || t->inSequence(); });
}

}  // namespace engine
