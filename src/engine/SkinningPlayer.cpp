/*
 * Keeps the clock of one playing clip and the countdown of a fade, without blending any poses
 * itself. Play and CrossFade log the request and hand the name to start, which swaps in a fresh
 * clip state or refuses. Each animationStep then advances the fade and the clock and settles the
 * end-of-loop flag, which holds until the next step or start.
 */
#include "engine/SkinningPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

SkinningPlayer::SkinningPlayer() {
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

SkinningPlayer::SkinningPlayer(const SkinningPlayer& other)
    : Behaviour(other),
      AnimationSystem::Stepped(),
      speed(other.speed),
      clips_(other.clips_),
      material_(other.material_) {
    AnimationSystem::current().enlist(AnimationSystem::Stage::Animation, *this);
}

bool SkinningPlayer::start(std::string_view clip) {
    Playing next;
    next.name = std::string(clip);
    // The new state is built aside, so a refused name leaves the current clip, its time and the
    // flag untouched. Of two clips with the same name the later one wins.
    if (!clips_.empty()) {
        const SkinningClip* found = nullptr;
        for (const SkinningClip& c : clips_)
            if (c.name == clip) found = &c;
        if (found == nullptr) {
            Log::warn("SkinningPlayer on {}: no clip {}", object().name(), clip);
            return false;
        }
        next.length = found->length;
        next.loop = found->loop;
    }
    current_ = std::move(next);
    atEndOfLoop_ = false;
    return true;
}

void SkinningPlayer::Play(std::string_view clip) {
    playLog_.play(clip);
    if (start(clip)) fadeLeft_ = 0.0f;
}

void SkinningPlayer::CrossFade(std::string_view clip, float seconds) {
    playLog_.crossFade(clip, seconds);
    // The clip already playing goes on, unless it is one that has run out.
    if (clip == current_.name && (current_.loop || current_.time < current_.length)) return;
    // Read before start, which overwrites the name: with nothing to blend from, even a 0.8 second
    // request begins unfaded.
    const bool hadClip = !current_.name.empty();
    if (start(clip)) fadeLeft_ = hadClip && seconds > 0 ? seconds : 0.0f;
}

float SkinningPlayer::normalizedTime() const {
    if (current_.name.empty()) return 0.0f;
    return current_.length > 0 ? static_cast<float>(current_.time / current_.length) : 1.0f;
}

void SkinningPlayer::animationStep(float deltaTime) {
    const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
    if (current_.name.empty() || dt < 0) return;
    if (fadeLeft_ > 0) fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    const double before = current_.time;
    current_.time += dt;
    const double length = current_.length;
    if (!(length > 0)) {
        atEndOfLoop_ = true;
    } else if (current_.loop) {
        // A looping clip's time is not wrapped, so passing a multiple of the length marks the end:
        // with length 1, going from 0.9 to 1.1 lifts the floor from 0 to 1.
        atEndOfLoop_ = std::floor(current_.time / length) > std::floor(before / length);
    } else {
        if (current_.time >= length) current_.time = length;
        atEndOfLoop_ = current_.time >= length;
    }
}

}  // namespace engine
