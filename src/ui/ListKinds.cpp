#include "ui/ListKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "toolkit/DragDropItem.h"
#include "toolkit/Grid.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Sprite.h"
#include "ui/QVGridControl.h"
#include "ui/QVTableControl.h"
#include "ui/QVWidgetContainer.h"
#include "ui/RollScrollView.h"
#include "ui/TurnScrollViewToArcMode.h"
#include "ui/UIDragDropItemEx.h"
#include "ui/UIPageScrollview.h"
#include "ui/UIScrollViewEx.h"
#include "ui/UIWrapContentHelper.h"
#include "ui/UTree.h"

namespace ui {

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldWriter;
using engine::KindFields;
using engine::Object;
namespace kind = engine::kind;

void readObject(const ComponentFields& f, std::string_view field, engine::Ref<Object>& into) {
    if (f.has(field)) into = f.objectAt(f.text(field));
}
void writeObject(FieldWriter& out, std::string_view field, const engine::Ref<Object>& object) {
    if (const Object* o = object.get()) out.text(field, toolkit::pathOf(*o));
}

template <class Control>
KindFields<Control> controlFields() {
    return {kind::field<&Control::useContentMode>("useContentMode"),
            kind::object<&Control::cellTemplate>("cellTemplate")};
}

void addLists(ComponentRegistry& kinds) {
    kinds.declare<QVGridControl>(
        "QVGridControl",
        kind::extend<QVGridControl>(
            controlFields<QVGridControl>(),
            {kind::field<&QVGridControl::useInitUpdateLoad>("useInitUpdateLoad")}));
    kinds.declare<QVTableControl>("QVTableControl", controlFields<QVTableControl>());
    kinds.declare<UIWrapContentHelper>("UIWrapContentHelper", {});
    kinds.declare<QVWidgetContainer>(
        "QVWidgetContainer",
        {kind::custom<QVWidgetContainer>(
             "parent",
             [](QVWidgetContainer& c, const ComponentFields& f) {
                 readObject(f, "parent", c.parent);
             },
             // The container's own object is the default parent and is not written.
             [](const QVWidgetContainer& c, FieldWriter& out) {
                 if (c.parent.get() != &c.object()) writeObject(out, "parent", c.parent);
             }),
         kind::property<&QVWidgetContainer::ResCount, &QVWidgetContainer::setResCount>(
             "ResCount")});
}

// A scroll view kind: the scroll view's fields, then the class's own; the settings are
// brought up to date once all are read.
template <class T>
void addScrollView(ComponentRegistry& kinds, const char* type, KindFields<T> own,
                   std::function<void(T&, const ComponentFields&)> built = nullptr) {
    kinds.declare<T>(type, kind::extend<T>(toolkit::scrollViewFields(), std::move(own)),
                     [built = std::move(built)](T& t, const ComponentFields& f) {
                         t.upgradeSettings();
                         if (built) built(t, f);
                     });
}

// The arc's set-up runs inside its creation and reads the settings, so they must be known
// before the behaviour is made, while a declared kind reads its fields into the behaviour it
// has made. The kind is declared all the same (its fields are written, and checked, from the
// declaration), and its builder reads those same fields into a copy held apart from any
// object, then makes the behaviour from the settings the copy carries.
const KindFields<TurnScrollViewToArcMode>& arcFields() {
    using Arc = TurnScrollViewToArcMode;
    static constexpr engine::Named<Arc::ScaleMode> modes[] = {
        {Arc::ScaleMode::Shade, "Shade"}, {Arc::ScaleMode::OnlyCenter, "OnlyCenter"}};
    static const KindFields<Arc> fields = {kind::object<&Arc::grid>("grid"),
                                           kind::field<&Arc::radius>("radius"),
                                           kind::field<&Arc::offset>("offset"),
                                           kind::field<&Arc::scaleMode>("scaleMode", modes),
                                           kind::field<&Arc::minScale>("minScale"),
                                           kind::field<&Arc::autoGoToFirstOne>("autoGoToFirstOne")};
    return fields;
}

void declareArc(ComponentRegistry& kinds) {
    using Arc = TurnScrollViewToArcMode;
    kinds.declare<Arc>("TurnScrollViewToArcMode", arcFields());
    ComponentRegistry::Kind arc = *kinds.find("TurnScrollViewToArcMode");
    kinds.remove("TurnScrollViewToArcMode");
    arc.build = [](Object& o, const ComponentFields& f) -> engine::Behaviour& {
        Arc read;
        for (const auto& field : arcFields()) field.read(read, f);
        return o.addBehaviour<Arc>(Arc::Settings{.grid = read.grid,
                                                 .radius = read.radius,
                                                 .offset = read.offset,
                                                 .scaleMode = read.scaleMode,
                                                 .minScale = read.minScale,
                                                 .autoGoToFirstOne = read.autoGoToFirstOne});
    };
    kinds.addKind(std::move(arc));
}

void addScrolling(ComponentRegistry& kinds) {
    addScrollView<UIPageScrollview>(
        kinds, "UIPageScrollview",
        {kind::field<&UIPageScrollview::itemWidth>("itemWidth"),
         kind::field<&UIPageScrollview::itemHeight>("itemHeight"),
         kind::field<&UIPageScrollview::maxPageCount>("maxPageCount"),
         kind::object<&UIPageScrollview::itemTemplate>("itemTemplate"),
         kind::component<&UIPageScrollview::lab_loading>("lab_loading")},
        [](UIPageScrollview& s, const ComponentFields& f) {
            engine::Ref<UIPageScrollview> ref(&s);
            f.afterBuild([ref] {
                if (ref) ref->prepare();
            });
        });
    kinds.declare<UIPageScrollviewItem>("UIPageScrollviewItem", {});
    kinds.declare<UIDragPageScrollView>(
        "UIDragPageScrollView",
        {kind::component<&UIDragPageScrollView::draggablePanel>("draggablePanel")});
    addScrollView<UIScrollViewEx>(
        kinds, "UIScrollViewEx",
        {kind::field<&UIScrollViewEx::page>("page"), kind::field<&UIScrollViewEx::offset>("offset"),
         kind::field<&UIScrollViewEx::count>("count"),
         kind::object<&UIScrollViewEx::pageMarkTemplate>("pageMarkTemplate"),
         kind::field<&UIScrollViewEx::laber>("laber"),
         kind::object<&UIScrollViewEx::PageLaber>("PageLaber"),
         kind::field<&UIScrollViewEx::autoMove>("autoMove"),
         kind::field<&UIScrollViewEx::speed>("speed")});
    kinds.declare<RollScrollView>(
        "RollScrollView", {kind::component<&RollScrollView::wrapContentHelper>("wrapContentHelper"),
                           kind::component<&RollScrollView::svPanel>("svPanel"),
                           kind::component<&RollScrollView::sv>("sv"),
                           kind::component<&RollScrollView::grid>("grid")});

    declareArc(kinds);

    static constexpr engine::Named<toolkit::DragDropItem::Restriction> restrictions[] = {
        {toolkit::DragDropItem::Restriction::None, "None"},
        {toolkit::DragDropItem::Restriction::Horizontal, "Horizontal"},
        {toolkit::DragDropItem::Restriction::Vertical, "Vertical"},
        {toolkit::DragDropItem::Restriction::PressAndHold, "PressAndHold"}};
    kinds.declare<UIDragDropItemEx>(
        "UIDragDropItemEx",
        {kind::field<&UIDragDropItemEx::restriction>("restriction", restrictions),
         kind::field<&UIDragDropItemEx::pressAndHoldDelay>("pressAndHoldDelay"),
         kind::field<&UIDragDropItemEx::interactable>("interactable")});
}

const KindFields<UTree>& treeFields() {
    static const KindFields<UTree> fields = {
        kind::field<&UTree::itemSize>("itemSize"),
        kind::field<&UTree::childItemSize>("childItemSize"),
        kind::component<&UTree::uTreeItem>("uTreeItem"),
        kind::component<&UTree::uTreeChildItem>("uTreeChildItem"),
        kind::field<&UTree::ExpandAutoSelect>("ExpandAutoSelect")};
    return fields;
}

void addTrees(ComponentRegistry& kinds) {
    kinds.declare<UTree>("UTree", treeFields());
    kinds.declare<UTreeEx>(
        "UTreeEx", kind::extend<UTreeEx>(
                       treeFields(), {kind::component<&UTreeEx::uProTreeItem>("uProTreeItem")}));
    kinds.declare<UTreeItem>(
        "UTreeItem",
        {kind::component<&UTreeItem::icon>("icon"), kind::component<&UTreeItem::text>("text")},
        [](UTreeItem& r, const ComponentFields& f) {
            engine::Ref<UTreeItem> ref(&r);
            f.afterBuild([ref] {
                if (ref) ref->InitAwakeItem();
            });
        });
}

}  // namespace

void registerListKinds(ComponentRegistry& registry) {
    if (registry.contains("QVGridControl")) return;
    addLists(registry);
    addScrolling(registry);
    addTrees(registry);
}

}  // namespace ui
