#include "engine/Animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

Animation::Animation() {
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

Animation::Animation(const Animation& other)
    : Behaviour(other),
      AnimationSystem::Stepped(),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      speed(other.speed),
      clips_(other.clips_) {
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

void Animation::AddClip(AnimationClip c) {
    for (AnimationClip& existing : clips_) {
        if (existing.name == c.name) {
            existing = std::move(c);
            return;
        }
    }
    clips_.push_back(std::move(c));
}

void Animation::RemoveClip(std::string_view name) {
    if (current_.name == name) current_ = Playing{};
    if (fading_.name == name) fading_ = Playing{};
    std::erase_if(clips_, [&](const AnimationClip& c) { return c.name == name; });
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

WrapMode Animation::modeOf(const AnimationClip& c) const {
    if (c.wrapMode != WrapMode::Default) return c.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view name) {
    playLog_.play(name);
    if (GetClip(name) == nullptr) {
        Log::warn("Animation on {}: no clip {}", object().name(), name);
        return false;
    }
    current_ = Playing{std::string(name)};
    fading_ = Playing{};
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    playLog_.crossFade(name, fadeLength);
    if (GetClip(name) == nullptr) {
        Log::warn("Animation on {}: no clip {}", object().name(), name);
        return;
    }
    if (current_.active() && current_.name != name && fadeLength > 0) {
        fading_ = std::move(current_);
        fading_.fadeLeft = fadeLength;
    } else {
        fading_ = Playing{};
    }
    if (current_.name != name) current_ = Playing{std::string(name)};
}

void Animation::Stop() {
    playLog_.stop();
    current_ = Playing{};
    fading_ = Playing{};
}

void Animation::Stop(std::string_view name) {
    playLog_.stop(name);
    if (current_.name == name) current_ = Playing{};
    if (fading_.name == name) fading_ = Playing{};
}

bool Animation::isPlaying() const {
    return current_.active() || fading_.active();
}

bool Animation::IsPlaying(std::string_view name) const {
    return !name.empty() && (current_.name == name || fading_.name == name);
}

float Animation::normalizedTime() const {
    const AnimationClip* c = GetClip(current_.name);
    if (c == nullptr) return 0.0f;
    return c->length > 0 ? static_cast<float>(current_.time / c->length) : 1.0f;
}

void Animation::onEnabled() {
    if (playAutomatically && !clip.empty() && !isPlaying()) Play();
}

bool Animation::advance(Playing& p, float deltaTime) {
    const AnimationClip* c = GetClip(p.name);
    if (c == nullptr) return false;
    const WrapMode mode = modeOf(*c);
    const double from = p.time;
    double to = from + deltaTime;
    bool goesOn = true;
    if ((mode == WrapMode::Once || mode == WrapMode::ClampForever) && to >= c->length) {
        to = c->length;
        goesOn = mode == WrapMode::ClampForever;
    }
    p.time = to;
    if (!c->events.empty()) {
        const bool loops = mode == WrapMode::Loop || mode == WrapMode::PingPong;
        pending_.push_back(Pending{p.name, c->events, c->length, loops, from, to, p.fresh});
    }
    p.fresh = false;
    return goesOn;
}

void Animation::animationStep(float deltaTime) {
    const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
    if (dt < 0) return;
    if (fading_.active()) {
        fading_.fadeLeft -= dt;
        if (!advance(fading_, dt) || fading_.fadeLeft <= 0) fading_ = Playing{};
    }
    if (current_.active() && !advance(current_, dt)) current_ = Playing{};
    // Events go out once the clips have moved, so a receiver that plays or stops a clip acts
    // on a finished step.
    if (pending_.empty()) return;
    std::vector<Pending> events = std::move(pending_);
    pending_.clear();
    for (const Pending& e : events) {
        detail::fireAnimationEvents(object(), e.clip, e.events, e.length, e.loop, e.from, e.to,
                                    e.inclusive);
    }
}

}  // namespace engine
