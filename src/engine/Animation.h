#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/PlayLog.h"

namespace engine {

// How a clip of a legacy animation ends: Once stops it and puts it back to its start,
// ClampForever holds its last frame (still playing), Loop and PingPong go on for ever.
// Default takes the animation's own mode (Once when that is Default too).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
};

// A legacy animation: named clips played directly, without a state table. Playing a clip
// stops the others; a cross-fade plays the new clip at once and lets the one before run out
// over the fade time. Clip events go to the object's behaviours as for animators. Stepped in
// the frame's animation phase with the scaled frame time times `speed`.
class Animation : public Behaviour, public AnimationSystem::Stepped {
public:
    Animation();
    // For instantiate: the clips and settings; nothing is playing in the copy.
    Animation(const Animation& other);
    std::unique_ptr<Behaviour> clone() const override { return std::make_unique<Animation>(*this); }

    // The clip played by Play() and, with playAutomatically, whenever the component is
    // enabled while nothing plays.
    std::string clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;
    float speed = 1.0f;

    // A clip of the same name is replaced.
    void AddClip(AnimationClip clip);
    void RemoveClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    std::size_t GetClipCount() const { return clips_.size(); }
    const AnimationClip& clipAt(std::size_t index) const { return clips_.at(index); }

    // False (and a warning) for a clip the animation does not have.
    bool Play();
    bool Play(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip playing at full weight, empty when none.
    const std::string& playingClip() const { return current_.name; }
    // Seconds into the playing clip, and the same as a fraction of its length.
    float time() const { return static_cast<float>(current_.time); }
    float normalizedTime() const;

    // Every Play, CrossFade and Stop as it was asked, for tests.
    const std::vector<std::string>& playLog() const { return playLog_.entries(); }

    void animationStep(float deltaTime) override;

protected:
    void onEnabled() override;

private:
    struct Playing {
        std::string name;
        double time = 0.0;
        float fadeLeft = 0.0f;  // for the clip fading out
        bool fresh = true;
        bool active() const { return !name.empty(); }
    };
    WrapMode modeOf(const AnimationClip& c) const;
    // False once a Once clip has run out.
    bool advance(Playing& p, float deltaTime);

    struct Pending {
        std::string clip;
        std::vector<AnimationEvent> events;
        float length;
        bool loop;
        double from, to;
        bool inclusive;
    };

    std::vector<AnimationClip> clips_;
    std::vector<Pending> pending_;
    Playing current_;
    Playing fading_;
    PlayLog playLog_;
};

}  // namespace engine
