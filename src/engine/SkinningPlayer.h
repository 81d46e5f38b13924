#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/Behaviour.h"
#include "engine/PlayLog.h"

namespace engine {

class Material;

// A baked skinned clip of a skinning player: its name, length and whether it loops.
struct SkinningClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
};

// Plays baked skinned animations by clip name, the stand-in for skinning on the graphics
// card: one clip at a time, cross-fading into the next over a time, with a query for the end
// of the clip's loop. Stepped in the frame's animation phase with the scaled frame time times
// `speed`. A player without clips takes any name as a clip of length 1 that loops (so tests
// of its callers need no clip list); one with clips refuses other names with a warning.
class SkinningPlayer : public Behaviour, public AnimationSystem::Stepped {
public:
    SkinningPlayer();
    // For instantiate: the clips, material and speed; nothing plays and it is not initialised.
    SkinningPlayer(const SkinningPlayer& other);
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<SkinningPlayer>(*this);
    }

    float speed = 1.0f;

    void setClips(std::vector<SkinningClip> clips) { clips_ = std::move(clips); }
    const std::vector<SkinningClip>& clips() const { return clips_; }

    // Readies the player for its material; counted, for tests.
    void Init() { ++initCount_; }
    bool initialized() const { return initCount_ > 0; }
    int initCount() const { return initCount_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& material() const { return material_; }

    // Plays a clip from its start at once.
    void Play(std::string_view clip);
    // Plays a clip from its start, blending from the one before over `seconds`. The clip
    // already playing is left alone, unless it does not loop and has run out.
    void CrossFade(std::string_view clip, float seconds);

    const std::string& playingClip() const { return current_.name; }
    float time() const { return static_cast<float>(current_.time); }
    float normalizedTime() const;
    bool isCrossFading() const { return fadeLeft_ > 0; }
    // True when the playing clip reached the end of its length in the last step (a looping
    // clip starting over), and for a clip that does not loop once it has run out.
    bool IsTimeAtTheEndOfLoop() const { return atEndOfLoop_; }

    // Every Play and CrossFade as it was asked ("CrossFade stand1 0.8"), for tests.
    const std::vector<std::string>& playLog() const { return playLog_.entries(); }

    void animationStep(float deltaTime) override;

private:
    struct Playing {
        std::string name;
        float length = 1.0f;
        bool loop = true;
        double time = 0.0;
    };
    bool start(std::string_view clip);

    std::vector<SkinningClip> clips_;
    std::shared_ptr<Material> material_;
    Playing current_;
    float fadeLeft_ = 0.0f;
    bool atEndOfLoop_ = false;
    int initCount_ = 0;
    PlayLog playLog_;
};

}  // namespace engine
