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
using engine::Object;
using toolkit::pathOf;
using toolkit::writePathOf;

void readObject(const ComponentFields& f, std::string_view field, engine::Ref<Object>& into) {
    if (f.has(field)) into = f.objectAt(f.text(field));
}
void writeObject(FieldWriter& out, std::string_view field, const engine::Ref<Object>& object) {
    if (const Object* o = object.get()) out.text(field, pathOf(*o));
}

template <class Control>
void readControl(Control& c, const ComponentFields& f) {
    c.useContentMode = f.flag("useContentMode", c.useContentMode);
    readObject(f, "cellTemplate", c.cellTemplate);
}
template <class Control>
void writeControl(const Control& c, FieldWriter& out) {
    out.flag("useContentMode", c.useContentMode);
    writeObject(out, "cellTemplate", c.cellTemplate);
}

void addLists(ComponentRegistry& kinds) {
    kinds.add<QVGridControl>(
        "QVGridControl",
        [](Object& o, const ComponentFields& f) -> QVGridControl& {
            auto& c = o.addBehaviour<QVGridControl>();
            readControl(c, f);
            c.useInitUpdateLoad = f.flag("useInitUpdateLoad", c.useInitUpdateLoad);
            return c;
        },
        [](const QVGridControl& c, FieldWriter& out) {
            writeControl(c, out);
            out.flag("useInitUpdateLoad", c.useInitUpdateLoad);
        });
    kinds.add<QVTableControl>(
        "QVTableControl",
        [](Object& o, const ComponentFields& f) -> QVTableControl& {
            auto& c = o.addBehaviour<QVTableControl>();
            readControl(c, f);
            return c;
        },
        [](const QVTableControl& c, FieldWriter& out) { writeControl(c, out); });
    kinds.add<UIWrapContentHelper>(
        "UIWrapContentHelper",
        [](Object& o, const ComponentFields&) -> UIWrapContentHelper& {
            return o.addBehaviour<UIWrapContentHelper>();
        },
        [](const UIWrapContentHelper&, FieldWriter&) {});
    kinds.add<QVWidgetContainer>(
        "QVWidgetContainer",
        [](Object& o, const ComponentFields& f) -> QVWidgetContainer& {
            auto& c = o.addBehaviour<QVWidgetContainer>();
            readObject(f, "parent", c.parent);
            c.setResCount(f.integer("ResCount", c.ResCount()));
            return c;
        },
        [](const QVWidgetContainer& c, FieldWriter& out) {
            if (c.parent.get() != &c.object()) writeObject(out, "parent", c.parent);
            out.integer("ResCount", c.ResCount());
        });
}

void addScrolling(ComponentRegistry& kinds) {
    kinds.add<UIPageScrollview>(
        "UIPageScrollview",
        [](Object& o, const ComponentFields& f) -> UIPageScrollview& {
            auto& s = o.addBehaviour<UIPageScrollview>();
            toolkit::readScrollViewFields(s, f);
            s.itemWidth = f.number("itemWidth", s.itemWidth);
            s.itemHeight = f.number("itemHeight", s.itemHeight);
            s.maxPageCount = f.integer("maxPageCount", s.maxPageCount);
            readObject(f, "itemTemplate", s.itemTemplate);
            toolkit::behaviourAt<toolkit::Label, UIPageScrollview>(f, "lab_loading", s,
                                                                   &UIPageScrollview::lab_loading);
            engine::Ref<UIPageScrollview> ref(&s);
            f.afterBuild([ref] {
                if (ref) ref->prepare();
            });
            return s;
        },
        [](const UIPageScrollview& s, FieldWriter& out) {
            toolkit::writeScrollViewFields(s, out);
            out.number("itemWidth", s.itemWidth);
            out.number("itemHeight", s.itemHeight);
            out.integer("maxPageCount", s.maxPageCount);
            writeObject(out, "itemTemplate", s.itemTemplate);
            writePathOf(out, "lab_loading", s.lab_loading);
        });
    kinds.add<UIPageScrollviewItem>(
        "UIPageScrollviewItem",
        [](Object& o, const ComponentFields&) -> UIPageScrollviewItem& {
            return o.addBehaviour<UIPageScrollviewItem>();
        },
        [](const UIPageScrollviewItem&, FieldWriter&) {});
    kinds.add<UIDragPageScrollView>(
        "UIDragPageScrollView",
        [](Object& o, const ComponentFields& f) -> UIDragPageScrollView& {
            auto& d = o.addBehaviour<UIDragPageScrollView>();
            toolkit::behaviourAt<UIPageScrollview, UIDragPageScrollView>(
                f, "draggablePanel", d, &UIDragPageScrollView::draggablePanel);
            return d;
        },
        [](const UIDragPageScrollView& d, FieldWriter& out) {
            writePathOf(out, "draggablePanel", d.draggablePanel);
        });
    kinds.add<UIScrollViewEx>(
        "UIScrollViewEx",
        [](Object& o, const ComponentFields& f) -> UIScrollViewEx& {
            auto& s = o.addBehaviour<UIScrollViewEx>();
            toolkit::readScrollViewFields(s, f);
            s.page = f.flag("page", s.page);
            s.offset = f.vec3("offset", s.offset);
            s.count = f.integer("count", s.count);
            readObject(f, "pageMarkTemplate", s.pageMarkTemplate);
            s.laber = f.flag("laber", s.laber);
            readObject(f, "PageLaber", s.PageLaber);
            s.autoMove = f.flag("autoMove", s.autoMove);
            s.speed = f.vec3("speed", s.speed);
            return s;
        },
        [](const UIScrollViewEx& s, FieldWriter& out) {
            toolkit::writeScrollViewFields(s, out);
            out.flag("page", s.page);
            out.vec3("offset", s.offset);
            out.integer("count", s.count);
            writeObject(out, "pageMarkTemplate", s.pageMarkTemplate);
            out.flag("laber", s.laber);
            writeObject(out, "PageLaber", s.PageLaber);
            out.flag("autoMove", s.autoMove);
            out.vec3("speed", s.speed);
        });
    kinds.add<RollScrollView>(
        "RollScrollView",
        [](Object& o, const ComponentFields& f) -> RollScrollView& {
            auto& r = o.addBehaviour<RollScrollView>();
            toolkit::behaviourAt<UIWrapContentHelper, RollScrollView>(
                f, "wrapContentHelper", r, &RollScrollView::wrapContentHelper);
            toolkit::behaviourAt<toolkit::Panel, RollScrollView>(f, "svPanel", r,
                                                                 &RollScrollView::svPanel);
            toolkit::behaviourAt<toolkit::ScrollView, RollScrollView>(f, "sv", r,
                                                                      &RollScrollView::sv);
            toolkit::behaviourAt<toolkit::Grid, RollScrollView>(f, "grid", r,
                                                                &RollScrollView::grid);
            return r;
        },
        [](const RollScrollView& r, FieldWriter& out) {
            writePathOf(out, "wrapContentHelper", r.wrapContentHelper);
            writePathOf(out, "svPanel", r.svPanel);
            writePathOf(out, "sv", r.sv);
            writePathOf(out, "grid", r.grid);
        });

    static constexpr engine::Named<TurnScrollViewToArcMode::ScaleMode> modes[] = {
        {TurnScrollViewToArcMode::ScaleMode::Shade, "Shade"},
        {TurnScrollViewToArcMode::ScaleMode::OnlyCenter, "OnlyCenter"}};
    kinds.add<TurnScrollViewToArcMode>(
        "TurnScrollViewToArcMode",
        [](Object& o, const ComponentFields& f) -> TurnScrollViewToArcMode& {
            // The set-up at creation reads these.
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
    kinds.add<UIDragDropItemEx>(
        "UIDragDropItemEx",
        [](Object& o, const ComponentFields& f) -> UIDragDropItemEx& {
            auto& d = o.addBehaviour<UIDragDropItemEx>();
            d.restriction = engine::enumField(f, "restriction", restrictions, d.restriction);
            d.pressAndHoldDelay = f.number("pressAndHoldDelay", d.pressAndHoldDelay);
            d.interactable = f.flag("interactable", d.interactable);
            return d;
        },
        [](const UIDragDropItemEx& d, FieldWriter& out) {
            out.text("restriction", engine::enumName(d.restriction, restrictions));
            out.number("pressAndHoldDelay", d.pressAndHoldDelay);
            out.flag("interactable", d.interactable);
        });
}

template <class Tree>
void readTree(Tree& t, const ComponentFields& f) {
    t.itemSize = f.vec2("itemSize", t.itemSize);
    t.childItemSize = f.vec2("childItemSize", t.childItemSize);
    toolkit::behaviourAt<UTreeItem, UTree>(f, "uTreeItem", t, &UTree::uTreeItem);
    toolkit::behaviourAt<UTreeItem, UTree>(f, "uTreeChildItem", t, &UTree::uTreeChildItem);
    t.ExpandAutoSelect = f.flag("ExpandAutoSelect", t.ExpandAutoSelect);
}
void writeTree(const UTree& t, FieldWriter& out) {
    out.vec2("itemSize", t.itemSize);
    out.vec2("childItemSize", t.childItemSize);
    writePathOf(out, "uTreeItem", t.uTreeItem);
    writePathOf(out, "uTreeChildItem", t.uTreeChildItem);
    out.flag("ExpandAutoSelect", t.ExpandAutoSelect);
}

void addTrees(ComponentRegistry& kinds) {
    kinds.add<UTree>(
        "UTree",
        [](Object& o, const ComponentFields& f) -> UTree& {
            auto& t = o.addBehaviour<UTree>();
            readTree(t, f);
            return t;
        },
        [](const UTree& t, FieldWriter& out) { writeTree(t, out); });
    kinds.add<UTreeEx>(
        "UTreeEx",
        [](Object& o, const ComponentFields& f) -> UTreeEx& {
            auto& t = o.addBehaviour<UTreeEx>();
            readTree(t, f);
            toolkit::behaviourAt<UTreeItem, UTreeEx>(f, "uProTreeItem", t, &UTreeEx::uProTreeItem);
            return t;
        },
        [](const UTreeEx& t, FieldWriter& out) {
            writeTree(t, out);
            writePathOf(out, "uProTreeItem", t.uProTreeItem);
        });
    kinds.add<UTreeItem>(
        "UTreeItem",
        [](Object& o, const ComponentFields& f) -> UTreeItem& {
            auto& r = o.addBehaviour<UTreeItem>();
            toolkit::behaviourAt<toolkit::Sprite, UTreeItem>(f, "icon", r, &UTreeItem::icon);
            toolkit::behaviourAt<toolkit::Label, UTreeItem>(f, "text", r, &UTreeItem::text);
            engine::Ref<UTreeItem> ref(&r);
            f.afterBuild([ref] {
                if (ref) ref->InitAwakeItem();
            });
            return r;
        },
        [](const UTreeItem& r, FieldWriter& out) {
            writePathOf(out, "icon", r.icon);
            writePathOf(out, "text", r.text);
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
