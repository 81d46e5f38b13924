#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"

namespace fx {

// One full-screen effect: a component on the main camera's object that the post-effect
// manager switches on while the effect runs, and whose render draws the camera's picture
// through the effect's material after the camera has drawn (the manager's image step).
// Instances count their time down on the scaled frame time, whatever update is given.
class PostFXInstance : public engine::Behaviour {
public:
    float time = 0;   // duration of the current effect
    float timer = 0;  // time left
    float pow = 1;    // easing exponent
    bool active = false;
    bool depth = false;         // needs the camera's depth texture
    bool donotDestory = false;  // survives clearAllFX
    engine::MaterialPtr _material;
    bool _enabled = true;  // the component's enabled state as last set

    virtual void initMaterial() {}
    virtual void render(const std::shared_ptr<engine::RenderTexture>& input,
                        const std::shared_ptr<engine::RenderTexture>& destination) {}
    // Whether the effect still runs.
    virtual bool update(float deltaTime) { return active; }

    // Enables or disables the component, only when that differs from the state last set.
    void setPostEnable(bool on);

protected:
    PostFXInstance() = default;
    // Makes the material when there is none yet.
    void onEnabled() override;
    // The scaled frame time off `timer`; true in the frame it runs out (timer is then 0).
    bool countDown();
    // Counts down and eases rt from last toward goal by the progress to the power exponent;
    // when the time runs out rt takes the goal, and a goal of 0 ends the effect. Whether the
    // effect still runs.
    bool easeAmount(float& rt, float last, float goal, float exponent);
    // The material on the named shader, or none when the run has no such shader.
    static engine::MaterialPtr materialOn(const char* shader);
};

// The scene-switch transition: rings running out over the picture.
class PostFXWaterWave : public PostFXInstance {
public:
    float distanceFactor = 60;
    float timeFactor = -60;
    float totalFactor = 1;
    float waveWidth = 0.3f;
    float waveSpeed = 0.3f;
    float waveStartTime = 0;  // game time at which the component was last enabled

    void initMaterial() override;
    void render(const std::shared_ptr<engine::RenderTexture>& input,
                const std::shared_ptr<engine::RenderTexture>& destination) override;
    bool update(float deltaTime) override;

protected:
    void onEnabled() override;
};

// The effects below are complete but no request reaches them: the facade's calls for them do
// nothing. Each eases its values from the last ones toward the goals over `time`; when the
// timer runs out the goals are taken, and a goal amount of 0 ends the effect.

// Chromatic aberration.
class PostFXCA : public PostFXInstance {
public:
    float centerH = 0;
    float chromatic = 0;
    float amount = 0;
    float amountRt = 0;
    float amountLast = 0;

    void initMaterial() override;
    void render(const std::shared_ptr<engine::RenderTexture>& input,
                const std::shared_ptr<engine::RenderTexture>& destination) override;
    bool update(float deltaTime) override;
};

// Depth of field.
class PostFXDOF : public PostFXInstance {
public:
    PostFXDOF() { depth = true; }

    float focusDis = 0;
    float blurAmount = 0;
    int blurTimes = 1;
    float sampleLength = 0.005f;
    float blurAmountRt = 0;
    float focusDisRt = 0;
    float sampleLengthRt = 0;
    float sampleSp = 0.1f;
    float blurAmountLast = 0;
    float focusDisLast = 0;
    float sampleLengthLast = 0;

    void initMaterial() override;
    void render(const std::shared_ptr<engine::RenderTexture>& input,
                const std::shared_ptr<engine::RenderTexture>& destination) override;
    bool update(float deltaTime) override;
};

class PostFXRadialBlur : public PostFXInstance {
public:
    glm::vec3 center{0.0f};
    float centerH = 0;
    float amount = 0;
    float amountRt = 0;
    float amountLast = 0;

    void initMaterial() override;
    void render(const std::shared_ptr<engine::RenderTexture>& input,
                const std::shared_ptr<engine::RenderTexture>& destination) override;
    bool update(float deltaTime) override;
};

}  // namespace fx
