/*
 * Two behaviours that ease an object towards a target by spring steps. Each frame onUpdate picks
 * the time step and advance does the work: it takes one springLerp step, snaps to the target and
 * disables the spring once close enough, writes the position, brings the scroll bars up to date
 * where they apply, and calls the finish callback last. The begin functions reuse the spring
 * already on an object, so a new target replaces the old one instead of competing with it. While a
 * callback runs, the per-run Current names its spring.
 */
#include "toolkit/Spring.h"

#include <glm/geometric.hpp>

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "toolkit/Hold.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/ScrollView.h"

namespace toolkit {

namespace {

// The springs whose finish callbacks are running, one slot for each kind; null outside a callback.
struct Current {
    SpringPanel* panel = nullptr;
    SpringPosition* position = nullptr;
};

Current& current() {
    return engine::perRun<Current>();
}

// Lands within this squared distance of the target.
constexpr float kPanelLanding = 0.01f;
// A spring position lands once the squared distance left is this share of where it started.
constexpr float kPositionLanding = 1e-5f;

// Calls a landed spring's finish callback with `current` naming the spring. The callback may
// begin the spring again and set a new one: a copy is called.
template <class Spring>
void finish(Spring*& current, Spring* spring, const std::function<void()>& onFinished) {
    // Without a callback nothing can ask for the current spring, so the slot stays as it is.
    if (!onFinished) return;
    const Hold hold;
    // A callback may land another spring of the same kind; putting the previous one back lets the
    // outer callback still see its own spring afterwards.
    Spring* previous = current;
    current = spring;
    const std::function<void()> finished = onFinished;
    finished();
    current = previous;
}

float unscaledDelta() {
    engine::Runtime* rt = engine::Runtime::tryCurrent();
    // Without a runtime the step is zero seconds long.
    return rt != nullptr ? rt->time().unscaledDeltaTime() : 0.0f;
}

}  // namespace

// ------------------------------------------------------------------ panel spring

SpringPanel& SpringPanel::begin(engine::Object& object, const glm::vec3& target, float strength) {
    SpringPanel& spring = object.getOrAddBehaviour<SpringPanel>();
    spring.target = target;
    spring.strength = strength;
    // A reused spring may still hold the callback of an earlier caller, which must not fire for
    // this target.
    spring.onFinished = nullptr;
    spring.setEnabled(true);
    return spring;
}

SpringPanel& SpringPanel::beginCentered(Panel& panel, const glm::vec3& worldPoint, float strength,
                                        bool horizontal, bool vertical) {
    engine::Transform& t = panel.transform();
    const Corners corners = panel.worldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their average is the middle of the clip
    // region.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    // Both points go into the panel's own space, where their difference is how far the content has
    // to slide back. With the point at x 120, the centre at x 20 and the panel at x -50, the
    // offset is 100 and the target x is -150.
    glm::vec3 offset = t.inverseTransformPoint(worldPoint) - t.inverseTransformPoint(centre);
    if (!horizontal) offset.x = 0.0f;
    if (!vertical) offset.y = 0.0f;
    offset.z = 0.0f;
    return begin(panel.object(), t.localPosition() - offset, strength);
}

SpringPanel* SpringPanel::current() {
    return toolkit::current().panel;
}

void SpringPanel::onUpdate() {
    advance(unscaledDelta());
}

void SpringPanel::advance(float dt) {
    engine::Transform& t = transform();
    const glm::vec3 before = t.localPosition();
    glm::vec3 after = scrollmath::springLerp(before, target, strength, dt);
    bool landed = false;
    if (glm::dot(after - target, after - target) < kPanelLanding) {
        after = target;
        landed = true;
        // This comes before the callback: a callback that begins the spring again enables it, and
        // disabling afterwards would stop the new run.
        setEnabled(false);
    }
    t.setLocalPosition(after);
    // Measured after the snap, so the clip offset also takes up the last jump. A move of +10 in x
    // lowers clip.x by 10, and the window stays in place.
    const glm::vec3 moved = after - before;
    if (Panel* panel = object().getBehaviour<Panel>()) {
        glm::vec2 clip = panel->clipOffset();
        clip.x -= moved.x;
        clip.y -= moved.y;
        panel->setClipOffset(clip);
    }
    // The content moves as a whole and its bounds are in the scroll view's own space, so the
    // cached ones still hold.
    if (ScrollView* sv = object().getBehaviour<ScrollView>()) sv->updateScrollbars(false);
    if (landed) finish(toolkit::current().panel, this, onFinished);
}

// ------------------------------------------------------------------ spring position

SpringPosition& SpringPosition::begin(engine::Object& object, const glm::vec3& target,
                                      float strength) {
    SpringPosition& spring = object.getOrAddBehaviour<SpringPosition>();
    spring.target = target;
    spring.strength = strength;
    spring.onFinished = nullptr;
    // A spring that is already running must measure its landing distance anew from where it is
    // now, so this does not rely on onEnabled.
    spring.threshold_ = -1.0f;
    spring.setEnabled(true);
    return spring;
}

SpringPosition* SpringPosition::current() {
    return toolkit::current().position;
}

glm::vec3 SpringPosition::position() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void SpringPosition::setPosition(const glm::vec3& p) {
    if (worldSpace)
        transform().setPosition(p);
    else
        transform().setLocalPosition(p);
}

void SpringPosition::onUpdate() {
    engine::Runtime* rt = engine::Runtime::tryCurrent();
    if (rt == nullptr) return;
    advance(ignoreTimeScale ? rt->time().unscaledDeltaTime() : rt->time().deltaTime());
}

void SpringPosition::advance(float dt) {
    const glm::vec3 from = position();
    // Starting 100 units away gives 10000 * 1e-5 = 0.1, so it lands within about 0.32 units. A
    // start on the target gives 0, which is why the test below uses <= and not <.
    if (threshold_ < 0.0f) threshold_ = glm::dot(target - from, target - from) * kPositionLanding;
    glm::vec3 to = scrollmath::springLerp(from, target, strength, dt);
    bool landed = false;
    if (glm::dot(target - to, target - to) <= threshold_) {
        to = target;
        landed = true;
        setEnabled(false);
    }
    setPosition(to);
    if (updateScrollView) {
        // The search starts at the parent. One moved child can change the bounds of the content,
        // so they are recalculated here.
        if (engine::Object* above = object().parent())
            if (ScrollView* sv = above->getBehaviourInParent<ScrollView>())
                sv->updateScrollbars(true);
    }
    if (landed) finish(toolkit::current().position, this, onFinished);
}

}  // namespace toolkit
