#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/ScrollView.h"

namespace engine {
class Transform;
}

namespace ui {

// The game's scroll view: the toolkit's, plus page snapping, page marks and a page label,
// turning to a page at once, drifting by itself and scrolling a child into view.
//
// Pages lie `offset` apart from `firstPos` (the local position at creation): page k (from 0)
// at firstPos.x − k × offset.x on a horizontal list, at firstPos.y + k × offset.y on a vertical
// one. With `page`, a finished drag springs (strength 10) to a neighbouring page when it moved
// more than 10 units from the page shown, else back to it; at or past either end, to that
// end. The page marks are the toggles under pageMarkTemplate (the first is the model for
// more), the label on PageLaber reads "page/count".
class UIScrollViewEx : public engine::Cloneable<UIScrollViewEx, toolkit::ScrollView> {
public:
    UIScrollViewEx() = default;
    UIScrollViewEx(const UIScrollViewEx& other) = default;

    // A drag ending within this of the page shown returns to it.
    static constexpr float kStayDistance = 10.0f;
    static constexpr float kPageSpring = 10.0f;
    static constexpr float kViewSpring = 13.0f;

    bool page = false;
    glm::vec3 firstPos{0.0f};
    glm::vec3 offset{0.0f};
    int32_t count = 3;
    int32_t currentPage = 1;
    engine::Ref<engine::Object> pageMarkTemplate;
    bool laber = false;
    engine::Ref<engine::Object> PageLaber;
    bool autoMove = false;
    glm::vec3 speed{0.0f};

    // Sets the count and shows that many page marks.
    void ResetPageMark(int32_t n);
    // Shows page k (from 0) at once.
    void TrunPage(int32_t k);
    // Scrolls the child's widgets fully into view (on the axes allowed); whether it had to.
    bool RestrictWithinView(engine::Transform* child, bool instant, bool horizontal = true,
                            bool vertical = true);
    // Brings the child at that index of the list's table (or grid) into view at once.
    void RestrictWithinViewByChildIndex(int32_t index);

    // The page snapping that follows a finished drag.
    void snapToPage();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    bool horizontalList() const { return movement == Movement::Horizontal; }
    bool verticalList() const { return movement == Movement::Vertical; }
    // The local coordinate of page k along the list.
    float pageAt(int32_t k) const;
    void switchOnMark(int32_t index);
};

}  // namespace ui
