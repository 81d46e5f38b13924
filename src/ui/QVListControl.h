#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"
#include "ui/UIWrapContentHelper.h"

namespace ui {

// What the script-fed grid and table controls share: a list of cells a screen's script fills
// through its data source, on the object of a toolkit layout (Layout: the grid or the table).
//
// The data source is called with "count" for the number of cells (its first result), then
// with ("cell", cell object, 0-based index) for each cell to fill; the click function hears
// (cell object, index). Cells are the layout's children in child order, made from
// cellTemplate when missing, reused otherwise, the surplus deactivated; a cell gets its click
// handler once, when it is made. When the object carries a toolkit wrap content (and
// useContentMode), the list is recycled: a UIWrapContentHelper has the data source fill each
// child as it comes into view, and every child with a box collider reports clicks with the
// index it shows.
//
// Set-up runs once, before the first operation or the first frame, whichever comes first, so
// that the settings of a template are read by then.
template <class Layout>
class QVListControl : public engine::Behaviour {
public:
    QVListControl() = default;
    // A copy fills the same way from the same template; the functions belong to whoever set
    // them, and the copy sets itself up on its own object.
    QVListControl(const QVListControl& other)
        : engine::Behaviour(other),
          useContentMode(other.useContentMode),
          cellTemplate(other.cellTemplate) {}

    bool useContentMode = true;
    engine::Ref<engine::Object> cellTemplate;
    engine::Ref<Layout> _table;
    script::LuaFunctionRef _dataSource;
    script::LuaFunctionRef _delegate;
    engine::Ref<UIWrapContentHelper> contentHelper;

    void SetDataSource(script::LuaFunctionRef function) { _dataSource = std::move(function); }
    void SetDelegate(script::LuaFunctionRef function) { _delegate = std::move(function); }
    // Fills the list from the data source. A missing data source, or a count that is not a
    // number, is an error for the calling script (std::runtime_error), raised before any cell
    // changes.
    virtual void UpdateAll() = 0;
    // Every cell destroyed, then filled anew.
    void Reload();
    // One cell destroyed, the layout laid out again.
    void Remove(int32_t index);
    // Every cell destroyed at once.
    void RemoveAll();
    // The data source refills one cell (not in recycled mode).
    void UpdateCellAtIndex(int32_t index);

    bool isRecycled() const { return static_cast<bool>(contentHelper); }

protected:
    void onStarted() override { ensureSetUp(); }
    void onDestroyed() override;

    void ensureSetUp();
    // The first steps of a fill: the template, the data source's count and the layout. A
    // recycled list is refreshed here (and `refreshed` set). The count and the old number of
    // cells when the cells are to be filled, none when the fill is over.
    std::optional<std::pair<int32_t, int32_t>> beginFill(bool* refreshed = nullptr);
    // Creates or reuses, and fills, the cell at that index.
    void fillCell(int32_t index);
    // Deactivates the cells from `count` up to `oldSize` - 1 and lays the layout out.
    void finishFill(int32_t count, int32_t oldSize);
    void immediateFill(int32_t count, int32_t oldSize);
    void click(engine::Object* cell, int32_t index);
    engine::Object* layoutObject() const;
    int32_t childCount() const;

private:
    bool setUp_ = false;
};

}  // namespace ui
