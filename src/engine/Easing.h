#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The easing curves every tween of the client draws from, the engine's tween library and the
// toolkit's widget tweens alike. The numbering is the one scripts pass: 0 leaves the curve to
// the tween's default, 1..31 are the usual easing equations, 32..35 the flash curves.
enum class Ease : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr int kEaseCount = 36;

// The curve a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the back curves and period of the elastic ones (the in-out forms stretch both
// by the usual factors 1.525 and 1.5). The elastic amplitude is 1.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;
// The flash curves run to the end value and back this many times in all (an odd number, so
// they finish at the end value): each leg takes an equal share of the time and is itself
// linear (Flash), accelerating (InFlash), decelerating (OutFlash) or both (InOutFlash).
inline constexpr int kFlashLegs = 3;

// The ease with this number, or nothing for a number outside 0..35.
std::optional<Ease> easeFromNumber(int number);

// The ease with this number; a number outside 0..35 gives Unset (the tween's default).
inline Ease easeOrUnset(int number) {
    return easeFromNumber(number).value_or(Ease::Unset);
}

// The eased fraction for the elapsed fraction t of a tween. t is clamped to 0..1; every curve
// gives 0 at 0 and 1 at 1 (elastic and back curves leave 0..1 in between). Unset evaluates
// as kDefaultEase.
float evaluateEase(Ease ease, float t);

// The value between from and to at elapsed fraction t under the curve.
inline float easeValue(Ease ease, float from, float to, float t) {
    return from + (to - from) * evaluateEase(ease, t);
}

}  // namespace engine
