#include "script/ListBinder.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "script/CSHelper.h"
#include "script/ComponentBinding.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Table.h"
#include "toolkit/WrapContent.h"
#include "ui/QVGridControl.h"
#include "ui/QVTableControl.h"
#include "ui/QVWidgetContainer.h"
#include "ui/RollScrollView.h"
#include "ui/TurnScrollViewToArcMode.h"
#include "ui/UIPageScrollview.h"
#include "ui/UIScrollViewEx.h"
#include "ui/UIWrapContentHelper.h"
#include "ui/UTree.h"

namespace script {

namespace {

using lua::guarded;

// Class T's objects with their methods and fields, and its class table with Get.
template <class T>
void declare(lua_State* L, const char* name, const std::vector<lua::Method>& methods,
             const std::vector<lua::Field>& fields) {
    binding::declareComponent<T>(L, name, methods, fields);
}

// ---- the script-fed controls ----

template <class Control>
std::vector<lua::Method> controlMethods() {
    using C = lua::Of<Control>;
    return {C::template method<&Control::SetDataSource>("SetDataSource"),
            C::template method<&Control::SetDelegate>("SetDelegate"),
            C::template method<&Control::UpdateAll>("UpdateAll"),
            C::template method<&Control::Reload>("Reload"),
            C::template method<&Control::Remove>("Remove"),
            C::template method<&Control::RemoveAll>("RemoveAll"),
            C::template method<&Control::UpdateCellAtIndex>("UpdateCellAtIndex")};
}

template <class Control>
std::vector<lua::Field> controlFields() {
    using C = lua::Of<Control>;
    return {C::template field<&Control::useContentMode>("useContentMode"),
            C::template field<&Control::cellTemplate>("cellTemplate"),
            binding::componentField<Control, &Control::_table>("_table")};
}

int32_t activeChilds(ui::UIWrapContentHelper&, engine::Transform* transform) {
    return ui::UIWrapContentHelper::GetActiveChilds(transform);
}
// A native render callback has no script form; a script function set here renders each cell
// with (cell, index).
LuaFunctionRef noRenderer(ui::UIWrapContentHelper&) {
    return nullptr;
}
void setRenderer(ui::UIWrapContentHelper& h, LuaFunctionRef f) {
    if (!f) {
        h.itemDelegate = nullptr;
        return;
    }
    h.itemDelegate = [f](engine::Object* cell, int32_t index) {
        CSHelper::CallFunction(f, {ObjectRef(cell), static_cast<int64_t>(index)});
    };
}

void bindControls(lua_State* L) {
    auto gridMethods = controlMethods<ui::QVGridControl>();
    auto gridFields = controlFields<ui::QVGridControl>();
    gridFields.push_back(lua::Of<ui::QVGridControl>::field<&ui::QVGridControl::useInitUpdateLoad>(
        "useInitUpdateLoad"));
    declare<ui::QVGridControl>(L, "QVGridControl", gridMethods, gridFields);

    auto tableMethods = controlMethods<ui::QVTableControl>();
    tableMethods.push_back(
        lua::Of<ui::QVTableControl>::method<&ui::QVTableControl::SetTargetClickIndex>(
            "SetTargetClickIndex"));
    declare<ui::QVTableControl>(L, "QVTableControl", tableMethods,
                                controlFields<ui::QVTableControl>());

    using H = lua::Of<ui::UIWrapContentHelper>;
    declare<ui::UIWrapContentHelper>(
        L, "UIWrapContentHelper",
        {H::method<&ui::UIWrapContentHelper::SetDelegate>("SetDelegate"),
         H::method<&ui::UIWrapContentHelper::RetDelegate>("RetDelegate"),
         H::method<&ui::UIWrapContentHelper::ResetScroll>("ResetScroll"),
         H::method<&ui::UIWrapContentHelper::Refresh>("Refresh"),
         H::method<&ui::UIWrapContentHelper::CanDragScrollview>("CanDragScrollview"),
         H::method<&activeChilds>("GetActiveChilds")},
        {binding::componentField<ui::UIWrapContentHelper, &ui::UIWrapContentHelper::_wrapContent>(
             "_wrapContent"),
         H::property<&noRenderer, &setRenderer>("itemDelegate")});
}

// ---- the widget container ----

engine::Object* containerFind(ui::QVWidgetContainer& c, const std::string& name) {
    engine::Transform* t = c.find(name);
    return t != nullptr ? &t->object() : nullptr;
}

void bindContainer(lua_State* L) {
    using W = lua::Of<ui::QVWidgetContainer>;
    declare<ui::QVWidgetContainer>(
        L, "QVWidgetContainer",
        {W::method<&ui::QVWidgetContainer::Add>("Add"), W::method<&containerFind>("find"),
         W::method<&ui::QVWidgetContainer::Remove>("Remove"),
         W::method<&ui::QVWidgetContainer::RemoveAll>("RemoveAll"),
         W::method<&ui::QVWidgetContainer::SetFinishFunc>("SetFinishFunc")},
        {W::field<&ui::QVWidgetContainer::parent>("parent"),
         W::field<&ui::QVWidgetContainer::hasInit>("hasInit"),
         W::property<&ui::QVWidgetContainer::ResCount, &ui::QVWidgetContainer::setResCount>(
             "ResCount")});
}

// ---- the paged list ----

using ui::UIPageScrollview;

bool restrictBoth(UIPageScrollview& s, bool instant) {
    return s.restrictWithinBounds(instant);
}
bool restrictAxes(UIPageScrollview& s, bool instant, bool horizontal, bool vertical) {
    return s.restrictWithinBounds(instant, horizontal, vertical);
}
void updateBarsRecalculating(UIPageScrollview& s) {
    s.updateScrollbars(true);
}
void updateBars(UIPageScrollview& s, bool recalculate) {
    s.updateScrollbars(recalculate);
}
glm::vec3 momentumOf(UIPageScrollview& s) {
    return s.currentMomentum();
}
void setMomentum(UIPageScrollview& s, glm::vec3 momentum) {
    s.setCurrentMomentum(momentum);
}

// AddPage(index, table or nil): nil is no table, which is not an empty one.
int addPage(lua_State* L) {
    UIPageScrollview& list = lua::detail::self<UIPageScrollview>(L);
    const int32_t page = lua::Arg<int32_t>::get(L, 2);
    std::optional<ScriptArgs> records;
    if (!lua_isnoneornil(L, 3)) records = lua::detail::listArg(L, 3);
    list.AddPage(page, records);
    return 0;
}

// RemoveItem(item) or RemoveItem(record): records compare as the script compares them (a
// table is the same table).
int removeItem(lua_State* L) {
    UIPageScrollview& list = lua::detail::self<UIPageScrollview>(L);
    if (const NativeRef* r = lua::toNative(L, 2)) {
        if (auto* item = r->get<ui::UIPageScrollviewItem>()) {
            list.RemoveItem(item);
            return 0;
        }
    }
    const ScriptValue data = lua::read(L, 2);
    list.RemoveItem(data, [L](const ScriptValue& a, const ScriptValue& b) {
        if (a.index() != b.index()) return false;
        if (std::holds_alternative<LuaTableRef>(a) || std::holds_alternative<LuaFunctionRef>(a)) {
            lua::push(L, a);
            lua::push(L, b);
            const bool same = lua_rawequal(L, -1, -2) != 0;
            lua_pop(L, 2);
            return same;
        }
        return a == b;
    });
    return 0;
}

// The page events as fields: a script function set here becomes the one handler (nil: none);
// native handlers have no script form.
template <auto Event>
LuaFunctionRef noHandler(UIPageScrollview&) {
    return nullptr;
}
template <auto Event, auto Add>
void setHandler(UIPageScrollview& s, LuaFunctionRef f) {
    (s.*Event).clear();
    (s.*Add)(std::move(f));
}

void bindPages(lua_State* L) {
    using P = lua::Of<UIPageScrollview>;
    declare<UIPageScrollview>(
        L, "UIPageScrollview",
        {P::method<&UIPageScrollview::Press>("Press"),
         P::method<&toolkit::ScrollView::drag>("Drag"),
         P::method<&toolkit::ScrollView::scroll>("Scroll"),
         P::method<&toolkit::ScrollView::onPan>("OnPan"),
         P::overloads<&restrictBoth, &restrictAxes>("RestrictWithinBounds"),
         P::method<&toolkit::ScrollView::disableSpring>("DisableSpring"),
         P::overloads<&updateBarsRecalculating, &updateBars>("UpdateScrollbars"),
         P::method<&toolkit::ScrollView::setDragAmount>("SetDragAmount"),
         P::method<&toolkit::ScrollView::invalidateBounds>("InvalidateBounds"),
         P::method<&toolkit::ScrollView::resetPosition>("ResetPosition"),
         P::method<&toolkit::ScrollView::updatePosition>("UpdatePosition"),
         P::method<&toolkit::ScrollView::onScrollBar>("OnScrollBar"),
         P::method<&toolkit::ScrollView::moveRelative>("MoveRelative"),
         P::method<&toolkit::ScrollView::moveAbsolute>("MoveAbsolute"),
         P::method<&UIPageScrollview::AddRequestPageEvent>("AddRequestPageEvent"),
         P::method<&UIPageScrollview::AddInitItemEvent>("AddInitItemEvent"),
         P::method<&UIPageScrollview::AddSetItemDataEvent>("AddSetItemDataEvent"),
         {"AddPage", &guarded<&addPage>},
         P::method<&UIPageScrollview::ClearItem>("ClearItem"),
         {"RemoveItem", &guarded<&removeItem>},
         P::method<&UIPageScrollview::GetNewItemPosition>("GetNewItemPosition"),
         P::method<&UIPageScrollview::ShowLoadingText>("ShowLoadingText"),
         P::method<&UIPageScrollview::HideLoadingText>("HideLoadingText"),
         P::method<&UIPageScrollview::UpdatePageIndex>("UpdatePageIndex"),
         P::method<&UIPageScrollview::CheckRequest>("CheckRequest"),
         P::method<&UIPageScrollview::RepositionList>("RepositionList")},
        {P::field<&UIPageScrollview::itemWidth>("itemWidth"),
         P::field<&UIPageScrollview::itemHeight>("itemHeight"),
         P::field<&UIPageScrollview::maxPageCount>("maxPageCount"),
         P::field<&UIPageScrollview::itemTemplate>("itemTemplate"),
         P::readOnly<&UIPageScrollview::firstPageIndex>("firstPageIndex"),
         P::readOnly<&UIPageScrollview::lastPageIndex>("lastPageIndex"),
         P::readOnly<&UIPageScrollview::isRequesting>("isRequesting"),
         P::property<&toolkit::ScrollView::isDragging>("isDragging"),
         P::property<&toolkit::ScrollView::canMoveHorizontally>("canMoveHorizontally"),
         P::property<&toolkit::ScrollView::canMoveVertically>("canMoveVertically"),
         P::property<&toolkit::ScrollView::shouldMoveHorizontally>("shouldMoveHorizontally"),
         P::property<&toolkit::ScrollView::shouldMoveVertically>("shouldMoveVertically"),
         P::property<&toolkit::ScrollView::shouldMove>("shouldMove"),
         P::property<&momentumOf, &setMomentum>("currentMomentum"),
         P::property<
             &noHandler<&UIPageScrollview::onRequestPage>,
             &setHandler<&UIPageScrollview::onRequestPage, &UIPageScrollview::AddRequestPageEvent>>(
             "onRequestPage"),
         P::property<
             &noHandler<&UIPageScrollview::onInitItem>,
             &setHandler<&UIPageScrollview::onInitItem, &UIPageScrollview::AddInitItemEvent>>(
             "onInitItem"),
         P::property<
             &noHandler<&UIPageScrollview::onSetItemData>,
             &setHandler<&UIPageScrollview::onSetItemData, &UIPageScrollview::AddSetItemDataEvent>>(
             "onSetItemData"),
         binding::componentField<UIPageScrollview, &UIPageScrollview::lab_loading>("lab_loading")});

    using I = lua::Of<ui::UIPageScrollviewItem>;
    declare<ui::UIPageScrollviewItem>(L, "UIPageScrollviewItem",
                                      {I::method<&ui::UIPageScrollviewItem::SetData>("SetData"),
                                       I::method<&ui::UIPageScrollviewItem::GetData>("GetData")},
                                      {I::field<&ui::UIPageScrollviewItem::data>("data")});
}

// ---- the scroll view extensions ----

ui::UIWrapContentHelper* recyclerOf(ui::RollScrollView& r) {
    return r.wrapContentHelper.get();
}
void setRecycler(ui::RollScrollView& r, ui::UIWrapContentHelper* helper) {
    r.wrapContentHelper = helper;
}
int scaleModeOf(ui::TurnScrollViewToArcMode& a) {
    return static_cast<int>(a.scaleMode);
}
void setScaleMode(ui::TurnScrollViewToArcMode& a, int mode) {
    a.scaleMode = mode == 1 ? ui::TurnScrollViewToArcMode::ScaleMode::OnlyCenter
                            : ui::TurnScrollViewToArcMode::ScaleMode::Shade;
}
void useOnClick(toolkit::CenterOnClick& c) {
    ui::LuaUseOnClick(c);
}

void bindExtensions(lua_State* L) {
    using E = lua::Of<ui::UIScrollViewEx>;
    declare<ui::UIScrollViewEx>(
        L, "UIScrollViewEx",
        {E::method<&ui::UIScrollViewEx::ResetPageMark>("ResetPageMark"),
         E::method<&ui::UIScrollViewEx::TrunPage>("TrunPage"),
         E::method<&ui::UIScrollViewEx::RestrictWithinView>("RestrictWithinView"),
         E::method<&ui::UIScrollViewEx::RestrictWithinViewByChildIndex>(
             "RestrictWithinViewByChildIndex")},
        {E::field<&ui::UIScrollViewEx::page>("page"),
         E::field<&ui::UIScrollViewEx::offset>("offset"),
         E::field<&ui::UIScrollViewEx::count>("count"),
         E::field<&ui::UIScrollViewEx::currentPage>("currentPage"),
         E::field<&ui::UIScrollViewEx::pageMarkTemplate>("pageMarkTemplate"),
         E::field<&ui::UIScrollViewEx::laber>("laber"),
         E::field<&ui::UIScrollViewEx::PageLaber>("PageLaber"),
         E::field<&ui::UIScrollViewEx::autoMove>("autoMove"),
         E::field<&ui::UIScrollViewEx::speed>("speed")});

    using R = lua::Of<ui::RollScrollView>;
    declare<ui::RollScrollView>(
        L, "RollScrollView",
        {R::method<&ui::RollScrollView::SetFinishCallBack>("SetFinishCallBack"),
         R::method<&ui::RollScrollView::Roll>("Roll"),
         R::method<&ui::RollScrollView::ResetSV>("ResetSV")},
        {R::property<&recyclerOf, &setRecycler>("wrapContentHelper"),
         binding::componentField<ui::RollScrollView, &ui::RollScrollView::svPanel>("svPanel"),
         binding::componentField<ui::RollScrollView, &ui::RollScrollView::sv>("sv"),
         binding::componentField<ui::RollScrollView, &ui::RollScrollView::grid>("grid")});

    using A = lua::Of<ui::TurnScrollViewToArcMode>;
    declare<ui::TurnScrollViewToArcMode>(
        L, "TurnScrollViewToArcMode",
        {A::method<&ui::TurnScrollViewToArcMode::FindCells>("FindCells"),
         A::method<&ui::TurnScrollViewToArcMode::GoToCellByIndex>("GoToCellByIndex"),
         A::method<&ui::TurnScrollViewToArcMode::SetCenterCallBack>("SetCenterCallBack"),
         A::method<&ui::TurnScrollViewToArcMode::SetMovingCallBack>("SetMovingCallBack")},
        {A::field<&ui::TurnScrollViewToArcMode::grid>("grid"),
         A::field<&ui::TurnScrollViewToArcMode::radius>("radius"),
         A::field<&ui::TurnScrollViewToArcMode::offset>("offset"),
         A::property<&scaleModeOf, &setScaleMode>("scaleMode"),
         A::field<&ui::TurnScrollViewToArcMode::minScale>("minScale"),
         A::field<&ui::TurnScrollViewToArcMode::autoGoToFirstOne>("autoGoToFirstOne")});

    declare<toolkit::CenterOnClick>(
        L, "UICenterOnClick",
        {lua::Of<toolkit::CenterOnClick>::method<&useOnClick>("LuaUseOnClick")}, {});
}

// ---- the trees ----

// The text form of the value at the index, as the scripts' tostring gives it.
std::string textOf(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return {};
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            lua_pushvalue(L, index);
            std::size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            std::string out(s, n);
            lua_pop(L, 1);
            return out;
        }
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        default: {
            lua_getglobal(L, "tostring");
            lua_pushvalue(L, index < 0 ? index - 1 : index);
            lua_call(L, 1, 1);
            std::string out = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
            lua_pop(L, 1);
            return out;
        }
    }
}

// The text forms of the array in field `key` of the table at the index.
std::vector<std::string> textsAt(lua_State* L, int index, const char* key) {
    std::vector<std::string> out;
    lua_getfield(L, index, key);
    if (lua_istable(L, -1)) {
        const int n = static_cast<int>(lua_objlen(L, -1));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, -1, k);
            out.push_back(textOf(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return out;
}

// One entry of a tree's table: the id under `idKey`, the "child" array, and for the three
// levels the "child1" array of second-level entries.
ui::UTreeEntry entryAt(lua_State* L, int index, const char* idKey, bool threeLevels) {
    ui::UTreeEntry e;
    if (!lua_istable(L, index)) return e;
    e.isTable = true;
    lua_getfield(L, index, idKey);
    if (!lua_isnil(L, -1)) e.id = textOf(L, -1);
    lua_pop(L, 1);
    if (!threeLevels) {
        e.child = textsAt(L, index, "child");
        return e;
    }
    lua_getfield(L, index, "child1");
    if (lua_istable(L, -1)) {
        const int n = static_cast<int>(lua_objlen(L, -1));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, -1, k);
            ui::UTreeEntry second;
            if (lua_istable(L, -1)) {
                second.isTable = true;
                second.child = textsAt(L, lua_gettop(L), "child");
            }
            e.child1.push_back(std::move(second));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return e;
}

template <class Tree>
int setData(lua_State* L) {
    Tree& tree = lua::detail::self<Tree>(L);
    constexpr bool threeLevels = std::is_same_v<Tree, ui::UTreeEx>;
    std::optional<std::vector<ui::UTreeEntry>> entries;
    if (lua_istable(L, 2)) {
        entries.emplace();
        const int n = static_cast<int>(lua_objlen(L, 2));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, 2, k);
            entries->push_back(
                entryAt(L, lua_gettop(L), threeLevels ? "proId" : "id", threeLevels));
            lua_pop(L, 1);
        }
    }
    tree.setData(entries);
    return 0;
}

template <class Tree>
ui::UTreeItem* rowTemplateOf(Tree& t) {
    return t.uTreeItem.get();
}
template <class Tree>
void setRowTemplate(Tree& t, ui::UTreeItem* row) {
    t.uTreeItem = row;
}
template <class Tree>
ui::UTreeItem* childTemplateOf(Tree& t) {
    return t.uTreeChildItem.get();
}
template <class Tree>
void setChildTemplate(Tree& t, ui::UTreeItem* row) {
    t.uTreeChildItem = row;
}
ui::UTreeItem* topTemplateOf(ui::UTreeEx& t) {
    return t.uProTreeItem.get();
}
void setTopTemplate(ui::UTreeEx& t, ui::UTreeItem* row) {
    t.uProTreeItem = row;
}

template <class Tree>
void bindTree(lua_State* L, const char* name) {
    using T = lua::Of<Tree>;
    std::vector<lua::Field> fields = {
        T::template field<&Tree::itemSize>("itemSize"),
        T::template field<&Tree::childItemSize>("childItemSize"),
        T::template property<&rowTemplateOf<Tree>, &setRowTemplate<Tree>>("uTreeItem"),
        T::template property<&childTemplateOf<Tree>, &setChildTemplate<Tree>>("uTreeChildItem"),
        T::template field<&Tree::ExpandAutoSelect>("ExpandAutoSelect")};
    if constexpr (std::is_same_v<Tree, ui::UTreeEx>)
        fields.push_back(T::template property<&topTemplateOf, &setTopTemplate>("uProTreeItem"));
    declare<Tree>(L, name,
                  {{"setData", &guarded<&setData<Tree>>},
                   T::template method<&Tree::setScriptClickHandler>("setScriptClickHandler"),
                   T::template method<&Tree::setItemCreateCallback>("setItemCreateCallback"),
                   T::template method<&Tree::addItem>("addItem"),
                   T::template method<&Tree::removeItem>("removeItem"),
                   T::template method<&Tree::updateItem>("updateItem"),
                   T::template method<&Tree::selectItem>("selectItem"),
                   T::template method<&Tree::selectItemByIndex>("selectItemByIndex")},
                  fields);
}

void bindTrees(lua_State* L) {
    bindTree<ui::UTree>(L, "UTree");
    bindTree<ui::UTreeEx>(L, "UTreeEx");
    using T = lua::Of<ui::UTreeItem>;
    declare<ui::UTreeItem>(
        L, "UTreeItem", {},
        {T::property<&ui::UTreeItem::CanBeNone, &ui::UTreeItem::setCanBeNone>("CanBeNone")});
}

}  // namespace

void ListBinder::Bind(lua_State* L) {
    bindControls(L);
    bindContainer(L);
    bindPages(L);
    bindExtensions(L);
    bindTrees(L);
}

}  // namespace script
