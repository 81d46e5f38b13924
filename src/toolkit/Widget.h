#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "toolkit/UIRect.h"

namespace engine {
class Transform;
}

namespace toolkit {

class Panel;

// The base of everything the user interface draws: a rectangle of whole pixels around its
// pivot, with a drawing depth inside its panel and a colour. Nothing is drawn headless; what
// would be drawn is read back from these fields, and every change a drawing would show
// counts up changeCount().
class Widget : public engine::Cloneable<Widget, UIRect> {
public:
    // No side of a widget is shorter than this.
    static constexpr int kMinSize = 2;

    Widget() = default;
    Widget(const Widget&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    glm::ivec2 size() const { return {width_, height_}; }
    void setWidth(int width) { setDimensions(width, height_); }
    void setHeight(int height) { setDimensions(width_, height); }
    // Sizes below kMinSize become kMinSize.
    void setDimensions(int width, int height);

    // Drawing order inside the panel: higher depths draw over lower ones.
    int depth() const { return depth_; }
    void setDepth(int depth);

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& color);
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override;
    // The alpha as drawn: the widget's own times its panel's and those of the rectangles
    // above it.
    float finalAlpha() const override;

    Pivot pivot() const { return pivot_; }
    // The rectangle moves around the object's position; the position stays.
    void setPivot(Pivot pivot);
    glm::vec2 pivotOffset() const { return toolkit::pivotOffset(pivot_); }

    // Snaps the widget to whole pixels: its local x and y become whole numbers. Sprites and
    // textures first take the size of their picture.
    virtual void makePixelPerfect();

    // Counts every change that would make the widget draw again.
    std::uint64_t changeCount() const { return changeCount_; }
    void markAsChanged() { ++changeCount_; }

    Corners localCorners() const override;
    glm::vec3 localCenter() const;

    // The panel that draws the widget: the nearest one on its object or above it.
    Panel* panel() const;
    // The order in which hit tests take overlapping widgets: the panel's depth, then the
    // widget's own.
    std::int64_t raycastDepth() const;

    // The box around every widget in `content`'s tree (content included), in the local space
    // of `relativeTo`. Widgets on inactive objects and disabled widgets count only with
    // considerInactive. Without any widget the box is empty at the origin.
    static Bounds relativeBounds(const engine::Transform& relativeTo,
                                 const engine::Transform& content, bool considerInactive = false);
    static Bounds relativeBounds(const engine::Transform& content, bool considerInactive = false) {
        return relativeBounds(content, content, considerInactive);
    }

protected:
    void applyAnchoredSides(float left, float bottom, float right, float top) override;
    // Told after the size changed (labels lay their text out again, textures keep their
    // aspect).
    virtual void onResized() {}

    // Sets the size without telling onResized (for the label's own resizing).
    void storeDimensions(int width, int height);

private:
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    glm::vec4 color_{1.0f};
    Pivot pivot_ = Pivot::Center;
    std::uint64_t changeCount_ = 0;
};

}  // namespace toolkit
