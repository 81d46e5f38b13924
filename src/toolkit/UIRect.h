#pragma once

#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/Pivot.h"

namespace toolkit {

class UIRect;

// What the layers above learn about UI rectangles (the safe area keeps a list of them): a
// rectangle is announced when it is created and again when it is destroyed, and the camera
// sides that anchoring reads are moved inwards by the safe-area offsets these hooks give.
// Start-up fills them; empty hooks do nothing and give no offsets. One set per run.
struct RectHooks {
    std::function<void(UIRect&)> registered;
    std::function<void(UIRect&)> unregistered;
    // Offsets in pixels (x left, y right, z top, w bottom); `raw` asks for the device's
    // offsets as they are, otherwise for those of the current orientation.
    std::function<glm::vec4(bool raw)> safeAreaOffsets;

    static RectHooks& shared();
};

// The base of widgets and panels: a rectangle of the user interface that has an alpha, four
// corners and sides, and optional anchors that tie each of its sides to a side of another
// rectangle, of a UI camera's view, or to another object's position.
//
// Anchors: each side names a target object, a relative point along the target's span (0 its
// left or bottom side, 1 its right or top side) and an offset in pixels. With both sides of a
// pair anchored the rectangle stretches between them; with one, it keeps its size and follows
// that side; with none, it stays where it is. The sides are applied when the rectangle starts, when
// it is enabled (updateWhen OnEnable), every frame (OnUpdate) and whenever updateAnchors() is
// called. A target that carries a UICamera gives the sides of that camera's view, moved
// inwards by the safe-area offsets as `safeArea` asks.
class UIRect : public engine::Behaviour {
public:
    struct AnchorPoint {
        engine::Ref<engine::Object> target;
        float relative = 0.0f;
        int absolute = 0;

        void set(engine::Object* to, float rel, int abs) {
            target = to;
            relative = rel;
            absolute = abs;
        }
        bool operator==(const AnchorPoint&) const = default;
    };
    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };
    enum class SafeArea { Ignore, Orientation, Raw };

    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchorsWhen = AnchorUpdate::OnUpdate;
    SafeArea safeArea = SafeArea::Orientation;

    bool isAnchored() const;
    // Ties all four sides to `target`'s matching sides with the given pixel offsets.
    void setAnchor(engine::Object* target, int left = 0, int bottom = 0, int right = 0,
                   int top = 0);
    void resetAnchors();
    // Applies the anchors now.
    void updateAnchors();
    // How many times anchors were applied (a side that moved or not).
    std::uint64_t anchorUpdates() const { return anchorUpdates_; }

    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
    // The alpha as drawn: its own times that of the rectangles above it.
    virtual float finalAlpha() const;

    // Corners in the object's local space and in the world (bottom left, top left, top
    // right, bottom right).
    virtual Corners localCorners() const = 0;
    Corners worldCorners() const;
    // The midpoints of the left, top, right and bottom sides, in the space of `relativeTo`
    // (the world when null).
    std::array<glm::vec3, 4> sides(const engine::Transform* relativeTo) const;

    // The nearest rectangle above this one's object (its parent's, and so on).
    UIRect* parentRect() const;

protected:
    UIRect() = default;
    UIRect(const UIRect& other);

    // Derived classes that override these call them first.
    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

    // Places the rectangle so that its sides lie at these coordinates of its parent's space.
    virtual void applyAnchoredSides(float left, float bottom, float right, float top) = 0;

private:
    // The sides (left, bottom, right, top) of a target in the parent's space of this rect.
    bool targetSides(const AnchorPoint& a, glm::vec4& out) const;

    std::uint64_t anchorUpdates_ = 0;
};

}  // namespace toolkit
