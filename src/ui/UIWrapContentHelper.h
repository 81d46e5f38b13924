#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class Transform;
}
namespace toolkit {
class Panel;
class ScrollView;
class WrapContent;
}  // namespace toolkit

namespace ui {

// Renders one recycled cell: (cell object, data index).
using UIWrapContentRenderDelegate = std::function<void(engine::Object*, int32_t)>;

// The recycler of a toolkit wrap content: a fixed set of children that the wrap content moves
// as the list scrolls; the recycler keeps the data index each child shows (the absolute value
// of the wrap content's real index, which runs 0, -1, -2 ... from the start of the list),
// shows the children whose index lies below the item count and hides the others, and has a
// child rendered whenever it comes into view: by itemDelegate when set, else by the script's
// render function (cell, index). Every child carries a MonoData2 holding its data index
// (intData) and whether it is in use (booleanData). Nothing is rendered before the first
// Refresh.
class UIWrapContentHelper : public engine::Cloneable<UIWrapContentHelper> {
public:
    UIWrapContentHelper() = default;
    // A copy recycles its own object's wrap content; functions belong to whoever set them.
    UIWrapContentHelper(const UIWrapContentHelper& other)
        : engine::Cloneable<UIWrapContentHelper>(other) {}

    script::LuaFunctionRef _delegate;
    int32_t _count = 0;
    bool _hasRefresh = false;
    engine::Ref<toolkit::WrapContent> _wrapContent;
    engine::Ref<toolkit::Panel> _panel;
    engine::Ref<toolkit::ScrollView> _scrollView;
    glm::vec2 _initPanelClipOffset{0.0f};
    glm::vec3 _initPanelLocalPos{0.0f};
    glm::vec3 _initLocalPos{0.0f};
    UIWrapContentRenderDelegate itemDelegate;
    // The data index each recycled child shows now, in the order first seen.
    std::vector<std::pair<engine::Ref<engine::Object>, int32_t>> CacheObject2Index;

    void SetDelegate(script::LuaFunctionRef function) { _delegate = std::move(function); }
    void RetDelegate() { _delegate = nullptr; }
    // Back to the start of the list: the scroll view, the panel and the recycler where they
    // were at set-up, child i at -i item sizes along the scrolling axis showing item i.
    void ResetScroll();
    // The item count, and every child in use rendered. The wrap content's index range becomes
    // 0..count-1 from zero, else 1-count..0 (what the controls pass).
    void Refresh(int32_t count, bool fromZero);
    // The scroll view keeps the content within its panel (and so drags even content that
    // fits) or not.
    void CanDragScrollview(bool value);
    // The children of the transform active in the hierarchy; 0 for none.
    static int32_t GetActiveChilds(const engine::Transform* transform);

    // The data index recorded for a child; -1 when it has none.
    int32_t indexOf(const engine::Object* cell) const;

protected:
    void onCreated() override { setUp(); }
    void onStarted() override { setUp(); }
    void onDestroyed() override;

private:
    void setUp();
    void onItem(engine::Object* cell, int wrapIndex, int realIndex);
    bool check(engine::Object& cell, int32_t index);
    void render(engine::Object& cell, int32_t index);
    void record(engine::Object& cell, int32_t index);

    bool setUp_ = false;
};

}  // namespace ui
