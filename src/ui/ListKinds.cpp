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

    // The set-up at creation reads the settings, so they are read before the behaviour is
    // made: this kind keeps a builder of its own.
    static constexpr engine::Named<TurnScrollViewToArcMode::ScaleMode> modes[] = {
        {TurnScrollViewToArcMode::ScaleMode::Shade, "Shade"},
        {TurnScrollViewToArcMode::ScaleMode::OnlyCenter, "OnlyCenter"}};
    kinds.add<TurnScrollViewToArcMode>(
        "TurnScrollViewToArcMode",
        [](Object& o, const ComponentFields& f) -> TurnScrollViewToArcMode& {
            TurnScrollViewToArcMode::Settings s;
            readObject(f, "grid", s.grid);
            s.radius = f.number("radius", s.radius);
            s.offset = f.vec2("offset", s.offset);
            s.scaleMode = engine::enumField(f, "scaleMode", modes, s.scaleMode);
            s.minScale = f.number("minScale", s.minScale);
            s.autoGoToFirstOne = f.flag("autoGoToFirstOne", s.autoGoToFirstOne);
            return o.addBehaviour<TurnScrollViewToArcMode>(s);
        },
        [](const TurnScrollViewToArcMode& a, FieldWriter& out) {
            writeObject(out, "grid", a.grid);
            out.number("radius", a.radius);
            out.vec2("offset", a.offset);
            out.text("scaleMode", engine::enumName(a.scaleMode, modes));
            out.number("minScale", a.minScale);
            out.flag("autoGoToFirstOne", a.autoGoToFirstOne);
        });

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
