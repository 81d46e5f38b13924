/*
 * Runs the timing and the drawing of the single full-screen effects. In each frame update takes
 * the frame time off the timer and moves the running values toward their goals, and its answer
 * decides whether the component stays enabled. Enabling makes the material on first use; render
 * then copies the current values into it and blits input to destination. The two steps meet only
 * in the effect's fields, so update has to come before render for a frame to show its own values.
 */
#include "fx/PostFXInstance.h"

#include <cmath>
#include <glm/vec4.hpp>

#include "engine/Graphics.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/World.h"
#include "fx/PostFXUtils.h"

namespace fx {
namespace {

// t is not clamped; callers pass progress, which stays within 0 and 1 while timer lies between 0
// and time.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// How far the effect has come, 0 at its start and 1 at its end.
float progress(const PostFXInstance& fx) {
    // With time 2 and timer 0.5 this gives 1 - 0.25 = 0.75. A time of 0 counts as finished, which
    // also avoids the division by zero.
    return fx.time > 0 ? 1.0f - fx.timer / fx.time : 1.0f;
}

}  // namespace

void PostFXInstance::setPostEnable(bool on) {
    // The manager calls this every frame, so the early return keeps setEnabled, and with it the
    // start-up work in onEnabled, to real changes of state.
    if (on == _enabled) return;
    setEnabled(on);
    _enabled = on;
}

void PostFXInstance::onEnabled() {
    // A failed shader lookup leaves _material empty, so the next enabling tries again.
    if (!_material) initMaterial();
}

bool PostFXInstance::countDown() {
    // An idle timer reports no end, so the end is seen in one frame only. An effect started with a
    // time of 0 therefore stays active until something else clears it.
    if (!(timer > 0)) return false;
    timer -= world().time().deltaTime();
    if (timer > 0) return false;
    timer = 0;
    return true;
}

bool PostFXInstance::easeAmount(float& rt, float last, float goal, float exponent) {
    if (countDown()) {
        // The goal is assigned outright because the last eased step falls short of it by however
        // much time was left.
        rt = goal;
        if (goal == 0) active = false;
    } else if (timer > 0) {
        // With last 0, goal 0.8 and exponent 2, halfway through gives 0.25 * 0.8 = 0.2; an
        // exponent of 1 is a straight line.
        rt = last + std::pow(progress(*this), exponent) * (goal - last);
    }
    return active;
}

engine::MaterialPtr PostFXInstance::materialOn(const char* shader) {
    auto found = engine::Shader::Find(shader);
    return found ? std::make_shared<engine::Material>(found) : nullptr;
}

// --- water wave ---

void PostFXWaterWave::initMaterial() {
    _material = materialOn("Custom/Post/WaterWave");
}

void PostFXWaterWave::onEnabled() {
    // The base call makes the material; without it the wave would have none to draw with.
    PostFXInstance::onEnabled();
    waveStartTime = static_cast<float>(world().time().time());
}

bool PostFXWaterWave::update(float) {
    if (countDown()) active = false;
    return active;
}

void PostFXWaterWave::render(const std::shared_ptr<engine::RenderTexture>& input,
                             const std::shared_ptr<engine::RenderTexture>& destination) {
    if (_material) {
        const float now = static_cast<float>(world().time().time());
        _material->setFloat("_distanceFactor", distanceFactor);
        _material->setFloat("_timeFactor", timeFactor);
        _material->setFloat("_totalFactor", totalFactor);
        _material->setFloat("_waveWidth", waveWidth);
        // Distance the ring has travelled since the component was enabled: at speed 0.3, two
        // seconds in, it is 0.6.
        _material->setFloat("_curWaveDis", (now - waveStartTime) * waveSpeed);
    }
    engine::Graphics::blit(input, destination, _material);
}

// --- chromatic aberration ---

void PostFXCA::initMaterial() {
    _material = materialOn("Custom/Post/CA");
}

bool PostFXCA::update(float) {
    return easeAmount(amountRt, amountLast, amount, pow);
}

void PostFXCA::render(const std::shared_ptr<engine::RenderTexture>& input,
                      const std::shared_ptr<engine::RenderTexture>& destination) {
    if (_material) {
        _material->setFloat("_Amount", amountRt);
        _material->setFloat("_CenterH", centerH);
        _material->setFloat("_Chromatic", chromatic);
    }
    engine::Graphics::blit(input, destination, _material, 0);
}

// --- depth of field ---

void PostFXDOF::initMaterial() {
    _material = materialOn("Custom/Post/DOF");
}

bool PostFXDOF::update(float) {
    // countDown changes the timer, so it may run just once per update; the three values share its
    // result and thus reach their goals in the same frame.
    if (countDown()) {
        blurAmountRt = blurAmount;
        focusDisRt = focusDis;
        sampleLengthRt = sampleLength;
        if (blurAmount == 0) active = false;
    } else if (timer > 0) {
        const float t = progress(*this);
        blurAmountRt = lerp(blurAmountLast, blurAmount, t);
        focusDisRt = lerp(focusDisLast, focusDis, t);
        sampleLengthRt = lerp(sampleLengthLast, sampleLength, t);
    }
    return active;
}

void PostFXDOF::render(const std::shared_ptr<engine::RenderTexture>& input,
                       const std::shared_ptr<engine::RenderTexture>& destination) {
    if (_material) {
        _material->setFloat("_Amount", blurAmountRt);
        _material->setFloat("_Focus", focusDisRt);
    }
    const engine::Screen& screen = engine::Screen::shared();
    // The float cast comes before the division, since whole numbers would turn 1920 / 1080 into 1.
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / screen.height : 1;
    auto a = PostFXUtils::getTmpRT(false, false, 512, 0);
    auto b = PostFXUtils::getTmpRT(false, false, 512, 0);
    engine::Graphics::blit(input, a, _material, 0);
    for (int i = 0; i < blurTimes; ++i) {
        // Each round samples wider than the one before: with 0.005 and a spread of 0.1 the steps
        // are 0.005, 0.0055, 0.006.
        const float s = sampleLengthRt * (static_cast<float>(i) * sampleSp + 1.0f);
        if (_material) _material->setVector("_BlurVect", {s, 0.0f, 0.0f, 0.0f});
        engine::Graphics::blit(a, b, _material, 1);
        // Second half of the round, across the other axis. Two blits per round mean the result
        // always ends in a, which is why b can be released right after the loop.
        if (_material) _material->setVector("_BlurVect", {0.0f, s * aspect, 0.0f, 0.0f});
        engine::Graphics::blit(b, a, _material, 1);
    }
    PostFXUtils::disposeRT(b);
    if (_material) _material->setTexture("_Blur", a);
    // Pass 2 reads a through _Blur, so a may be given back only after this blit.
    engine::Graphics::blit(input, destination, _material, 2);
    PostFXUtils::disposeRT(a);
}

// --- radial blur ---

void PostFXRadialBlur::initMaterial() {
    _material = materialOn("Custom/Post/RadialBlur");
}

bool PostFXRadialBlur::update(float) {
    return easeAmount(amountRt, amountLast, amount, 1.0f);
}

void PostFXRadialBlur::render(const std::shared_ptr<engine::RenderTexture>& input,
                              const std::shared_ptr<engine::RenderTexture>& destination) {
    if (_material) {
        _material->setVector("_CenterPos", glm::vec4(center, 0.0f));
        _material->setFloat("_Amount", amountRt);
        _material->setFloat("_CenterH", centerH);
    }
    // A size of 0 selects the manager's default side, RT_RES.
    auto blur = PostFXUtils::getTmpRT(false, false, 0, 0);
    engine::Graphics::blit(input, blur, _material, 0);
    if (_material) _material->setTexture("_Blur", blur);
    engine::Graphics::blit(input, destination, _material, 1);
    PostFXUtils::disposeRT(blur);
}

}  // namespace fx
