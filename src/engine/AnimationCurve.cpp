/*
 * Keeps keys in strictly ascending order of finite times and interpolates values between them.
 * Keys given to a constructor go through addKey, which upholds that order, and evaluate relies on
 * it for its binary search and its division.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) addKey(k);
}

void AnimationCurve::addKey(const Keyframe& key) {
    // A NaN time would break the ordering the binary searches depend on; infinite times are
    // dropped as well.
    if (!std::isfinite(key.time)) return;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; there is one before it too.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Never zero, since no two keys share a time.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // An infinite tangent makes the segment a step, held at a's value until b.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Halfway between values 0 and 10 with flat tangents, s is 0.5, h01 is 0.5 and the result is
    // 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
