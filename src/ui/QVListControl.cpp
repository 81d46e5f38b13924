/*
 * Fills a layout's children from script callbacks, either directly as a list of cells or through a
 * wrap-content helper that recycles them. A fill starts in beginFill, which asks for the count;
 * the direct mode then runs fillCell for each index and finishFill to hide the surplus, while the
 * recycled mode is handed to the helper and ends there. ensureSetUp chooses the mode, so the
 * public operations defined here call it before touching the cells.
 */
#include "ui/QVListControl.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Delegate.h"
#include "engine/Transform.h"
#include "foundation/MonoData2.h"
#include "script/CSHelper.h"
#include "toolkit/Grid.h"
#include "toolkit/Table.h"
#include "toolkit/WrapContent.h"
#include "ui/UIEventListenerEx.h"

namespace ui {

namespace {

// The first result of a data source as a cell count; none when it is not a number.
std::optional<int32_t> countOf(const std::optional<script::ScriptArgs>& results) {
    if (!results || results->empty()) return std::nullopt;
    const script::ScriptValue& first = results->front();
    // Fractions are cut towards zero: 7.9 gives 7 cells.
    if (const double* d = std::get_if<double>(&first)) return static_cast<int32_t>(std::trunc(*d));
    if (const int64_t* i = std::get_if<int64_t>(&first)) return static_cast<int32_t>(*i);
    return std::nullopt;
}

}  // namespace

template <class Layout>
void QVListControl<Layout>::ensureSetUp() {
    if (setUp_) return;
    // Set before the work, so a call that comes back here during set-up returns at once.
    setUp_ = true;
    _table = this->object().template getBehaviour<Layout>();
    // A plain list ends here with contentHelper empty, which is what later code tests to tell the
    // modes apart.
    if (this->object().template getBehaviour<toolkit::WrapContent>() == nullptr || !useContentMode)
        return;
    UIWrapContentHelper& helper = this->object().template getOrAddBehaviour<UIWrapContentHelper>();
    contentHelper = &helper;
    const engine::Ref<QVListControl> self(this);
    helper.itemDelegate = [self](engine::Object* cell, int32_t index) {
        QVListControl* control = self.get();
        if (control == nullptr || !control->_dataSource) return;
        script::CSHelper::CallFunction(
            control->_dataSource,
            {std::string("cell"), engine::Ref<engine::Object>(cell), static_cast<int64_t>(index)});
    };
    // Every child that can be hit reports the index it shows now.
    for (engine::Object* child : this->object().children()) {
        if (child->template getBehaviour<engine::BoxCollider>() == nullptr) continue;
        UIEventListenerEx::GetEx(*child).onClick.add(
            engine::Delegate<void(engine::Object*)>::fromCallable([self](engine::Object* cell) {
                QVListControl* control = self.get();
                if (control == nullptr || cell == nullptr) return;
                // The index is read at click time because a recycled child stands for different
                // rows as the list scrolls.
                if (const auto* data = cell->getBehaviour<foundation::MonoData2>())
                    control->click(cell, data->intData);
            }));
    }
    // Comes last, when the item delegate and the click handlers are in place.
    helper.ResetScroll();
}

template <class Layout>
void QVListControl<Layout>::onDestroyed() {
    _dataSource = nullptr;
    _delegate = nullptr;
}

template <class Layout>
engine::Object* QVListControl<Layout>::layoutObject() const {
    const Layout* layout = _table.get();
    return layout != nullptr ? &layout->object() : nullptr;
}

template <class Layout>
int32_t QVListControl<Layout>::childCount() const {
    const engine::Object* o = layoutObject();
    return o != nullptr ? static_cast<int32_t>(o->childCount()) : 0;
}

template <class Layout>
std::optional<std::pair<int32_t, int32_t>> QVListControl<Layout>::beginFill(bool* refreshed) {
    ensureSetUp();
    if (!cellTemplate) return std::nullopt;
    if (!_dataSource) throw std::runtime_error("UpdateAll: no data source is set");
    const auto results = script::CSHelper::CallFunction(_dataSource, {std::string("count")});
    // The layout is tested and its children counted only after the script call, which may have
    // changed either.
    if (!_table) return std::nullopt;
    const int32_t oldSize = childCount();
    const std::optional<int32_t> count = countOf(results);
    if (!count) throw std::runtime_error("UpdateAll: the data source's count is not a number");
    if (UIWrapContentHelper* helper = contentHelper.get()) {
        helper->ResetScroll();
        helper->Refresh(*count, false);
        if (refreshed != nullptr) *refreshed = true;
        // The helper has taken over the filling, so the caller gets no count and must not fill
        // cells itself.
        return std::nullopt;
    }
    return std::make_pair(*count, oldSize);
}

// Works in ascending index order: a missing cell is added as a new child, so the earlier ones must
// exist for it to land at its index. With 3 children and a count of 5, cells 0 to 2 are reused and
// 3 and 4 are made.
template <class Layout>
void QVListControl<Layout>::fillCell(int32_t index) {
    engine::Object* parent = layoutObject();
    const engine::Object* model = cellTemplate.get();
    if (parent == nullptr) return;
    engine::Object* cell = parent->child(static_cast<std::size_t>(index));
    if (cell == nullptr) {
        if (model == nullptr) return;
        cell = &engine::Object::instantiate(*model, parent);
        cell->transform().setLocalScale(model->transform().localScale());
        cell->transform().setLocalPosition(glm::vec3(0.0f));
        // Hooked only on creation; adding the handler again on reuse would report one click
        // several times.
        if (cell->getBehaviour<engine::BoxCollider>() != nullptr) {
            const engine::Ref<QVListControl> self(this);
            UIEventListenerEx::GetEx(*cell).onClick.add(
                engine::Delegate<void(engine::Object*)>::fromCallable(
                    [self, index](engine::Object* clicked) {
                        if (QVListControl* control = self.get()) control->click(clicked, index);
                    }));
        }
    } else if (!cell->activeSelf()) {
        cell->setActive(true);
    }
    // Tested for each cell, since the script called for an earlier one may have cleared the data
    // source.
    if (_dataSource)
        script::CSHelper::CallFunction(
            _dataSource,
            {std::string("cell"), engine::Ref<engine::Object>(cell), static_cast<int64_t>(index)});
}

// With 5 old cells and a count of 3, cells 3 and 4 are switched off but remain children, ready for
// fillCell to switch on again. When the list grows or keeps its size the loop does nothing and
// only the layout runs.
template <class Layout>
void QVListControl<Layout>::finishFill(int32_t count, int32_t oldSize) {
    engine::Object* parent = layoutObject();
    if (parent == nullptr) return;
    for (int32_t i = count; i < oldSize; ++i)
        if (engine::Object* c = parent->child(static_cast<std::size_t>(i))) c->setActive(false);
    if (Layout* layout = _table.get()) layout->reposition();
}

template <class Layout>
void QVListControl<Layout>::immediateFill(int32_t count, int32_t oldSize) {
    for (int32_t i = 0; i < count; ++i) fillCell(i);
    finishFill(count, oldSize);
}

template <class Layout>
void QVListControl<Layout>::click(engine::Object* cell, int32_t index) {
    if (_delegate)
        script::CSHelper::CallFunction(
            _delegate, {engine::Ref<engine::Object>(cell), static_cast<int64_t>(index)});
}

template <class Layout>
void QVListControl<Layout>::Reload() {
    ensureSetUp();
    if (!_dataSource || !_table) return;
    // The old cells must be gone before UpdateAll counts the children, or they would be reused
    // instead of made anew.
    RemoveAll();
    UpdateAll();
}

template <class Layout>
void QVListControl<Layout>::Remove(int32_t index) {
    ensureSetUp();
    // The bound is the number of children, which includes cells hidden by a shorter fill.
    if (!_table || index < 0 || index >= childCount()) return;
    engine::Object::destroyImmediate(layoutObject()->child(static_cast<std::size_t>(index)));
    _table->reposition();
}

template <class Layout>
void QVListControl<Layout>::RemoveAll() {
    ensureSetUp();
    engine::Object* parent = layoutObject();
    if (parent == nullptr) return;
    // A copy, because destroying a cell alters the parent's own list of children.
    const std::vector<engine::Object*> cells = parent->children();
    for (engine::Object* c : cells) engine::Object::destroyImmediate(c);
}

// Refills an existing child only: it neither creates a cell nor activates a hidden one, and an
// index out of range is ignored.
template <class Layout>
void QVListControl<Layout>::UpdateCellAtIndex(int32_t index) {
    ensureSetUp();
    if (contentHelper || !_dataSource || !_table || index < 0 || index >= childCount()) return;
    script::CSHelper::CallFunction(
        _dataSource,
        {std::string("cell"),
         engine::Ref<engine::Object>(layoutObject()->child(static_cast<std::size_t>(index))),
         static_cast<int64_t>(index)});
}

// The member bodies are visible only in this source file, so each layout type in use needs its
// instantiation here; another type would fail to link.
template class QVListControl<toolkit::Grid>;
template class QVListControl<toolkit::Table>;

}  // namespace ui
