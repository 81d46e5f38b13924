#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes into and out of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

// A curve through keys, cubic Hermite between each pair of neighbours: the segment from key
// a to key b starts at a's value with a's out-tangent and ends at b's value with b's
// in-tangent (slopes per unit of time). Before the first key and after the last the curve
// holds their values. Keys are kept sorted by time; a key added at the time of an existing
// one replaces it.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    void addKey(const Keyframe& key);
    void clear() { keys_.clear(); }

    // The value at a time; 0 for a curve without keys.
    float evaluate(float time) const;

    // Time of the first and last key (0 without keys).
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
