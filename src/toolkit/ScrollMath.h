#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/Ray.h"

namespace toolkit {

// The arithmetic of scrolling, in one place: the springs that pull content towards a target,
// the damping of momentum after a release, how a drag adds momentum, how content is kept
// inside a region, and where scroll bars stand. Scroll views, panel springs, spring
// positions, centring and the lists built on them all step through these functions; none of
// them loops per millisecond, so a long frame costs what a short one does.
//
// Springs and damping step in whole milliseconds: the frame time is clamped to 0..1 s and
// rounded to ms = round(dt × 1000).
namespace scrollmath {

// The longest frame a spring steps over.
inline constexpr float kMaxStep = 1.0f;

// round(clamp(dt, 0, 1 s) × 1000).
int stepMilliseconds(float dt);

// The share of the way to its target that a spring of this strength covers in dt: ms steps
// that each cover strength × 0.001 (at most all) of what is left, 1 − (1 − strength ×
// 0.001)^ms.
float springFactor(float strength, float dt);

// A value moved by a spring of this strength towards `to` over dt.
float springLerp(float from, float to, float strength, float dt);
glm::vec3 springLerp(const glm::vec3& from, const glm::vec3& to, float strength, float dt);

// Damps a velocity over dt: each millisecond keeps f = 1 − strength × 0.001 of it, so it
// becomes velocity × f^ms. Returns the distance to move for it, velocity × ((f^ms − 1) / ln f)
// × 0.06 (velocity × ms × 0.06 without damping, strength 0). A strength of 1000 or more stops
// the velocity at once and moves nothing.
glm::vec3 dampen(glm::vec3& velocity, float strength, float dt);

// The momentum a drag by `offset` leaves: lerp(momentum, momentum + offset × amount × 0.01,
// 0.67), amount being the scroll view's momentum amount.
glm::vec3 addMomentum(const glm::vec3& momentum, const glm::vec3& offset, float amount);

// The offset that moves the rectangle minRect..maxRect into the area minArea..maxArea. A
// rectangle larger than the area on an axis moves only as far as it must to cover the area
// on that axis.
glm::vec2 constrainRect(glm::vec2 minRect, glm::vec2 maxRect, glm::vec2 minArea, glm::vec2 maxArea);

// Where a scroll bar stands for content that reaches `contentMin` beyond the view's low edge
// and `contentMax` beyond its high edge (negative: short of it), for content of
// `contentSize` in a view of `viewSize`. `inverted` counts from the high edge (vertical bars:
// the top is 0).
struct BarPosition {
    float value = 0.0f;
    // The share of the bar the thumb takes: 1 − the share of the content outside the view.
    float size = 1.0f;
};
BarPosition scrollBarPosition(float contentMin, float contentMax, float contentSize, float viewSize,
                              bool inverted);

// Half the visible extent a scroll bar counts with along one axis: the clip size rounded to a
// whole number, made even, halved, less the softness of a soft clip.
float scrollBarHalfView(float clipSize, float softness);

// Rounds to the nearest whole number, halves to the even one.
float roundHalfEven(float v);
glm::vec3 roundXY(const glm::vec3& v);  // x and y so rounded, z kept

// Where the ray meets the plane through `point` with normal `normal`; none when it runs
// along the plane or points away from it.
std::optional<glm::vec3> rayOnPlane(const engine::Ray& ray, const glm::vec3& point,
                                    const glm::vec3& normal);

}  // namespace scrollmath
}  // namespace toolkit
