/*
 * Maps the elapsed fraction of a tween to an eased fraction, with no state kept between calls.
 * evaluateEase clamps its input first and then picks one formula, so the helpers above it can
 * count on t lying in 0..1. The simple curves are written out in the switch; bounce, elastic and
 * flash go through helpers, and the in-out forms reuse those helpers at double speed and half
 * height.
 */
#include "engine/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;

// Four parabolas with the same steepness, whose edges all meet at 1. The first reaches 1 at t =
// 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc applies:
// 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude 1: the phase shift is a quarter period.
float inElastic(float t, float period) {
    // The formula only comes close to 0 at the start: with period 0.3 it gives about -0.0005 at t
    // = 0. The guards pin both ends exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

float outElastic(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // With this shift the sine is -1 at t = 0, so the sum starts at exactly 0. At t = 1 the
    // decaying wave has not quite died out, hence the guard above.
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// One leg of a flash curve: 0..1 within the leg, shaped by the variant.
float flashLeg(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash:
            return u * u;
        case Ease::OutFlash:
            return u * (2.0f - u);
        case Ease::InOutFlash:
            return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
        default:
            return u;
    }
}

float flash(Ease ease, float t) {
    // Example with three legs: t = 0.5 scales to 1.5, which is leg 1 at 0.5 within it. InFlash
    // shapes that to 0.25, and the odd leg turns it into 0.75.
    if (t >= 1.0f) return 1.0f;
    const float scaled = t * static_cast<float>(kFlashLegs);
    const int leg = static_cast<int>(scaled);
    const float shaped = flashLeg(ease, scaled - static_cast<float>(leg));
    // Even legs run towards the end value, odd legs back to the start.
    return leg % 2 == 0 ? shaped : 1.0f - shaped;
}

}  // namespace

std::optional<Ease> easeFromNumber(int number) {
    // The cast is sound because the enumerators run without a gap from 0 to kEaseCount - 1; a new
    // curve has to keep that so.
    if (number < 0 || number >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(number);
}

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
    if (t > 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Unset:
            // Recurses once only, because kDefaultEase is a real curve. Setting that constant to
            // Unset would make this call itself without end.
            return evaluateEase(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u runs from -1 to 0 over the second half, so both halves meet at 0.5. For t = 0.75,
            // u = -0.5 and the result is 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            // A power of two never reaches 0 (at t = 0 it would be 2^-10), so the end point is
            // returned explicitly here and in the two cases below.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The clamp on t keeps the value under the root from going negative.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic: {
            constexpr float period = kElasticPeriod * 1.5f;
            if (t < 0.5f) return 0.5f * inElastic(2.0f * t, period);
            return 0.5f * outElastic(2.0f * t - 1.0f, period) + 0.5f;
        }
        case Ease::InBack:
            // Negative while t is below about 0.63: t = 0.5 gives about -0.088, so the tween first
            // backs away from its target.
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackOvershoot * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
        case Ease::InBounce:
            // The in form is the out form mirrored in both time and value.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - outBounce(1.0f - 2.0f * t));
            return 0.5f * outBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return flash(ease, t);
    }
    // Reached only by an Ease value that matches no enumerator; it behaves as linear.
    return t;
}

}  // namespace engine
