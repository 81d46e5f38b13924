#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/HandlerList.h"
#include "toolkit/UIRect.h"

namespace toolkit {

// A panel draws the widgets below it (down to the next panel) in its own depth and render
// queues, and can clip them to a region of its own local space.
//
// The clip region: the base region (centre x, centre y, width, height) moved by the clip
// offset. A scroll view moves the content by moving the panel's object one way and the clip
// offset the other. Without clipping the region is the whole view: the screen in UI pixels
// around the clip offset.
class Panel : public engine::Cloneable<Panel, UIRect> {
public:
    enum class RenderQueue {
        Automatic,  // the panels share queues from 3000 on, in depth order
        StartAt,    // draw calls start at startingRenderQueue and count up
        Explicit,   // every draw call uses startingRenderQueue
    };
    enum class Clipping {
        None,
        ConstrainButDontClip,  // a region for constraining content, nothing is cut off
        SoftClip,              // cut off at the region, fading over the softness
    };

    static constexpr int kDefaultRenderQueue = 3000;

    Panel() = default;
    Panel(const Panel& other);

    // Drawing order among panels: higher depths draw over lower ones.
    int depth() const { return depth_; }
    void setDepth(int depth);

    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override;

    RenderQueue renderQueue = RenderQueue::Automatic;
    int startingRenderQueue = kDefaultRenderQueue;

    Clipping clipping() const { return clipping_; }
    void setClipping(Clipping clipping);
    // Clipping that cuts off (soft clip); a constraining region does not.
    bool clipsChildren() const { return clipping_ == Clipping::SoftClip; }
    bool hasClipRegion() const { return clipping_ != Clipping::None; }

    const glm::vec2& clipOffset() const { return clipOffset_; }
    // Moves the region; the clip-move handlers hear of it.
    void setClipOffset(const glm::vec2& offset);
    const glm::vec4& baseClipRegion() const { return baseClipRegion_; }
    void setBaseClipRegion(const glm::vec4& region);
    glm::vec2 clipSoftness{4.0f, 4.0f};

    // The region as clipped: centre x, centre y, width, height in the panel's local space.
    glm::vec4 finalClipRegion() const;
    // The size of the region.
    glm::vec2 viewSize() const;
    float width() const { return viewSize().x; }
    float height() const { return viewSize().y; }
    // What the draw calls' shaders get: centre x, centre y, half width, half height.
    glm::vec4 drawCallClipRange() const;

    // Whether a world point lies inside the region (always, for a panel that does not
    // clip); panels above that clip must hold it too.
    bool isVisible(const glm::vec3& worldPoint) const;

    // How far content whose local bounds run from `min` to `max` must move to lie inside
    // the region, less the softness of a soft clip (see constrainRect).
    glm::vec3 calculateConstrainOffset(const glm::vec2& min, const glm::vec2& max) const;
    // The offset that moves the rectangle minRect..maxRect into the area minArea..maxArea.
    // A rectangle larger than the area on an axis moves only as far as it must to cover the
    // area on that axis.
    static glm::vec2 constrainRect(glm::vec2 minRect, glm::vec2 maxRect, glm::vec2 minArea,
                                   glm::vec2 maxArea);

    // Counts redraws asked for (markAsChanged).
    std::uint64_t changeCount() const { return changeCount_; }
    void markAsChanged() { ++changeCount_; }

    // Told after the clip offset or the region moved.
    engine::HandlerList<void(Panel&)> onClipMove;

    // Corners of the region (or the view) in local space.
    Corners localCorners() const override;

    // The nearest panel above this one.
    Panel* parentPanel() const;
    // The nearest panel on the object or above it; nullptr when none.
    static Panel* find(const engine::Object& object);

protected:
    void applyAnchoredSides(float left, float bottom, float right, float top) override;

private:
    int depth_ = 0;
    float alpha_ = 1.0f;
    Clipping clipping_ = Clipping::None;
    glm::vec2 clipOffset_{0.0f};
    glm::vec4 baseClipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
    std::uint64_t changeCount_ = 0;
};

}  // namespace toolkit
