#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "toolkit/Grid.h"
#include "toolkit/Pivot.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine
namespace toolkit {
class Panel;
}

namespace ui {

// A grid of fixed-size cells like the toolkit's, whose rows can also run to the left of the
// origin (Right), so that a row of icons grows from a right-aligned anchor.
class UIGridEx : public engine::Cloneable<UIGridEx> {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1, CellSnap = 2 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
    enum class CellArrangement { Left = 0, Right = 1 };

    UIGridEx() = default;
    UIGridEx(const UIGridEx& other);

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    toolkit::Pivot pivot = toolkit::Pivot::TopLeft;
    int maxPerLine = 0;
    CellArrangement cellArrangement = CellArrangement::Left;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool animateSmoothly = false;
    bool hideInactive = false;
    bool keepWithinPanel = false;
    std::function<void()> onReposition;
    toolkit::LayoutOrder onCustomSort;
    bool sorted = false;
    bool mReposition = false;
    engine::Ref<toolkit::Panel> mPanel;
    bool mInitDone = false;

    void Reposition();
    // True lays the grid out in the next frame.
    void repositionNow(bool on);
    std::vector<engine::Transform*> GetChildList() const;
    engine::Transform* GetChild(int index) const;
    int GetIndex(const engine::Transform* child) const;
    void AddChild(engine::Transform* child);
    void AddChild(engine::Transform* child, bool sort) {
        (void)sort;
        AddChild(child);
    }
    bool RemoveChild(engine::Transform* child);
    void ConstrainWithinPanel();

    static bool SortByName(const engine::Transform* a, const engine::Transform* b);
    static bool SortHorizontal(const engine::Transform* a, const engine::Transform* b);
    static bool SortVertical(const engine::Transform* a, const engine::Transform* b);

protected:
    void onStarted() override;
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;
    // The order of Custom sorting without onCustomSort: the list as it is.
    virtual void Sort(std::vector<engine::Transform*>&) {}

private:
    void init();
    void resetPosition(const std::vector<engine::Transform*>& list);
};

}  // namespace ui
