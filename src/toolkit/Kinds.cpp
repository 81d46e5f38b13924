#include "toolkit/Kinds.h"

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "toolkit/Button.h"
#include "toolkit/Canvas.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/DragDropItem.h"
#include "toolkit/DragScrollView.h"
#include "toolkit/EventListener.h"
#include "toolkit/Grid.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/Sprite.h"
#include "toolkit/Table.h"
#include "toolkit/TextureWidget.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"
#include "toolkit/WrapContent.h"

namespace toolkit {

std::string pathOf(const engine::Object& object) {
    return engine::objectPath(object, *const_cast<engine::Object&>(object).root());
}

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldWriter;
using engine::Object;

constexpr engine::Named<Pivot> kPivots[] = {
    {Pivot::TopLeft, "TopLeft"},        {Pivot::Top, "Top"},
    {Pivot::TopRight, "TopRight"},      {Pivot::Left, "Left"},
    {Pivot::Center, "Center"},          {Pivot::Right, "Right"},
    {Pivot::BottomLeft, "BottomLeft"},  {Pivot::Bottom, "Bottom"},
    {Pivot::BottomRight, "BottomRight"}};
constexpr engine::Named<LayoutSorting> kSortings[] = {{LayoutSorting::None, "None"},
                                                      {LayoutSorting::Alphabetic, "Alphabetic"},
                                                      {LayoutSorting::Horizontal, "Horizontal"},
                                                      {LayoutSorting::Vertical, "Vertical"},
                                                      {LayoutSorting::Custom, "Custom"}};

// An atlas or texture of the open packages (or the built-in resources) by name.
template <class T>
std::shared_ptr<const T> findAsset(const std::string& name, engine::AssetType type) {
    return std::static_pointer_cast<const T>(engine::Package::findLoaded(name, type));
}

// ---------------------------------------------------------------- rectangles

constexpr engine::Named<UIRect::AnchorUpdate> kAnchorUpdates[] = {
    {UIRect::AnchorUpdate::OnEnable, "OnEnable"},
    {UIRect::AnchorUpdate::OnUpdate, "OnUpdate"},
    {UIRect::AnchorUpdate::OnStart, "OnStart"}};
constexpr engine::Named<UIRect::SafeArea> kSafeAreas[] = {
    {UIRect::SafeArea::Ignore, "Ignore"},
    {UIRect::SafeArea::Orientation, "Orientation"},
    {UIRect::SafeArea::Raw, "Raw"}};

// Anchors: a list of records {"side", "target", "relative", "absolute"}; the target is a path
// in the tree, or "@camera" for the first UI camera.
void readRect(UIRect& r, const ComponentFields& f) {
    r.updateAnchorsWhen =
        engine::enumField(f, "updateAnchors", kAnchorUpdates, r.updateAnchorsWhen);
    r.safeArea = engine::enumField(f, "safeArea", kSafeAreas, r.safeArea);
    for (const engine::TemplateComponent& record : f.records("anchors")) {
        const ComponentFields a(record, f.object(), f.root());
        const std::string side = a.text("side");
        UIRect::AnchorPoint* point = side == "left"     ? &r.leftAnchor
                                     : side == "right"  ? &r.rightAnchor
                                     : side == "bottom" ? &r.bottomAnchor
                                     : side == "top"    ? &r.topAnchor
                                                        : nullptr;
        if (point == nullptr) {
            f.reject("anchors", fmt::format("\"{}\" is no side", side));
            continue;
        }
        point->relative = a.number("relative", side == "right" || side == "top" ? 1.0f : 0.0f);
        point->absolute = a.integer("absolute");
        const std::string target = a.text("target");
        if (target == "@camera") {
            engine::Ref<UIRect> rect(&r);
            f.afterBuild([rect, point] {
                if (!rect) return;
                const auto cams = UICamera::cameras();
                if (!cams.empty()) point->target = &cams.front()->object();
            });
        } else {
            point->target = f.objectAt(target);
        }
    }
}

void writeRect(const UIRect& r, FieldWriter& out) {
    out.text("updateAnchors", engine::enumName(r.updateAnchorsWhen, kAnchorUpdates));
    out.text("safeArea", engine::enumName(r.safeArea, kSafeAreas));
    std::vector<std::vector<engine::TemplateField>> anchors;
    const std::pair<const char*, const UIRect::AnchorPoint*> sides[] = {{"left", &r.leftAnchor},
                                                                        {"right", &r.rightAnchor},
                                                                        {"bottom", &r.bottomAnchor},
                                                                        {"top", &r.topAnchor}};
    for (const auto& [side, point] : sides) {
        const Object* target = point->target.get();
        if (target == nullptr) continue;
        FieldWriter a;
        a.text("side", side);
        a.text("target", target->getBehaviour<UICamera>() ? "@camera" : pathOf(*target));
        a.number("relative", point->relative);
        a.integer("absolute", point->absolute);
        anchors.push_back(a.take());
    }
    if (!anchors.empty()) out.records("anchors", anchors);
}

void readWidget(Widget& w, const ComponentFields& f) {
    w.setDimensions(f.integer("width", w.width()), f.integer("height", w.height()));
    w.setDepth(f.integer("depth", w.depth()));
    w.setColor(f.color("color", w.color()));
    if (f.has("alpha")) w.setAlpha(f.number("alpha", w.alpha()));
    w.setPivot(engine::enumField(f, "pivot", kPivots, w.pivot()));
    readRect(w, f);
}

void writeWidget(const Widget& w, FieldWriter& out) {
    out.integer("width", w.width());
    out.integer("height", w.height());
    out.integer("depth", w.depth());
    out.vec4("color", w.color());
    out.text("pivot", engine::enumName(w.pivot(), kPivots));
    writeRect(w, out);
}

void addWidgets(ComponentRegistry& kinds) {
    kinds.add<Widget>(
        "UIWidget",
        [](Object& o, const ComponentFields& f) -> Widget& {
            auto& w = o.addBehaviour<Widget>();
            readWidget(w, f);
            return w;
        },
        [](const Widget& w, FieldWriter& out) { writeWidget(w, out); });

    static constexpr engine::Named<Label::Overflow> overflows[] = {
        {Label::Overflow::ShrinkContent, "ShrinkContent"},
        {Label::Overflow::ClampContent, "ClampContent"},
        {Label::Overflow::ResizeFreely, "ResizeFreely"},
        {Label::Overflow::ResizeHeight, "ResizeHeight"}};
    kinds.add<Label>(
        "UILabel",
        [](Object& o, const ComponentFields& f) -> Label& {
            auto& l = o.addBehaviour<Label>();
            readWidget(l, f);
            l.setFontSize(f.integer("fontSize", l.fontSize()));
            l.setSpacingX(f.number("spacingX", l.spacingX()));
            l.setSpacingY(f.number("spacingY", l.spacingY()));
            l.setSupportEncoding(f.flag("supportEncoding", l.supportEncoding()));
            l.setOverflowWidth(f.integer("overflowWidth", l.overflowWidth()));
            l.setOverflowMethod(engine::enumField(f, "overflow", overflows, l.overflowMethod()));
            l.setText(f.text("text"));
            return l;
        },
        [](const Label& l, FieldWriter& out) {
            writeWidget(l, out);
            out.text("text", l.text());
            out.integer("fontSize", l.fontSize());
            out.number("spacingX", l.spacingX());
            out.number("spacingY", l.spacingY());
            out.flag("supportEncoding", l.supportEncoding());
            out.integer("overflowWidth", l.overflowWidth());
            out.text("overflow", engine::enumName(l.overflowMethod(), overflows));
        });

    static constexpr engine::Named<Sprite::Type> types[] = {{Sprite::Type::Simple, "Simple"},
                                                            {Sprite::Type::Filled, "Filled"}};
    static constexpr engine::Named<Sprite::FillDirection> fills[] = {
        {Sprite::FillDirection::Horizontal, "Horizontal"},
        {Sprite::FillDirection::Vertical, "Vertical"},
        {Sprite::FillDirection::Radial90, "Radial90"},
        {Sprite::FillDirection::Radial180, "Radial180"},
        {Sprite::FillDirection::Radial360, "Radial360"}};
    kinds.add<Sprite>(
        "UISprite",
        [](Object& o, const ComponentFields& f) -> Sprite& {
            auto& s = o.addBehaviour<Sprite>();
            readWidget(s, f);
            if (f.has("atlas")) {
                const std::string name = f.text("atlas");
                s.setAtlas(findAsset<engine::Atlas>(name, engine::AssetType::Atlas));
                if (!s.atlas()) f.reject("atlas", "names an atlas of no open package");
            }
            s.setSpriteName(f.text("spriteName"));
            s.setType(engine::enumField(f, "type", types, s.type()));
            s.fillDirection = engine::enumField(f, "fillDirection", fills, s.fillDirection);
            s.setFillAmount(f.number("fillAmount", s.fillAmount()));
            s.invert = f.flag("invert", s.invert);
            return s;
        },
        [](const Sprite& s, FieldWriter& out) {
            writeWidget(s, out);
            if (s.atlas()) out.text("atlas", s.atlas()->name());
            out.text("spriteName", s.spriteName());
            out.text("type", engine::enumName(s.type(), types));
            out.text("fillDirection", engine::enumName(s.fillDirection, fills));
            out.number("fillAmount", s.fillAmount());
            out.flag("invert", s.invert);
        });

    kinds.add<SpriteAnimation>(
        "UISpriteAnimation",
        [](Object& o, const ComponentFields& f) -> SpriteAnimation& {
            auto& a = o.addBehaviour<SpriteAnimation>();
            a.namePrefix = f.text("namePrefix");
            a.framesPerSecond = f.integer("framesPerSecond", a.framesPerSecond);
            a.loop = f.flag("loop", a.loop);
            return a;
        },
        [](const SpriteAnimation& a, FieldWriter& out) {
            out.text("namePrefix", a.namePrefix);
            out.integer("framesPerSecond", a.framesPerSecond);
            out.flag("loop", a.loop);
        });

    kinds.add<TextureWidget>(
        "UITexture",
        [](Object& o, const ComponentFields& f) -> TextureWidget& {
            auto& t = o.addBehaviour<TextureWidget>();
            readWidget(t, f);
            if (f.has("texture")) {
                const std::string name = f.text("texture");
                t.setMainTexture(findAsset<engine::Texture>(name, engine::AssetType::Texture));
                if (!t.mainTexture()) f.reject("texture", "names a texture of no open package");
            }
            t.setShaderName(f.text("shader", t.shaderName()));
            t.setFixAspect(f.flag("fixAspect", t.fixAspect()));
            return t;
        },
        [](const TextureWidget& t, FieldWriter& out) {
            writeWidget(t, out);
            if (t.mainTexture()) out.text("texture", t.mainTexture()->name());
            out.text("shader", t.shaderName());
            out.flag("fixAspect", t.fixAspect());
        });
}

// ---------------------------------------------------------------- panels, root, camera

void addFrame(ComponentRegistry& kinds) {
    static constexpr engine::Named<Panel::RenderQueue> queues[] = {
        {Panel::RenderQueue::Automatic, "Automatic"},
        {Panel::RenderQueue::StartAt, "StartAt"},
        {Panel::RenderQueue::Explicit, "Explicit"}};
    static constexpr engine::Named<Panel::Clipping> clippings[] = {
        {Panel::Clipping::None, "None"},
        {Panel::Clipping::ConstrainButDontClip, "ConstrainButDontClip"},
        {Panel::Clipping::SoftClip, "SoftClip"}};
    kinds.add<Panel>(
        "UIPanel",
        [](Object& o, const ComponentFields& f) -> Panel& {
            auto& p = o.addBehaviour<Panel>();
            p.setDepth(f.integer("depth", p.depth()));
            p.setAlpha(f.number("alpha", p.alpha()));
            p.renderQueue = engine::enumField(f, "renderQueue", queues, p.renderQueue);
            p.startingRenderQueue = f.integer("startingRenderQueue", p.startingRenderQueue);
            p.setClipping(engine::enumField(f, "clipping", clippings, p.clipping()));
            p.setBaseClipRegion(f.vec4("baseClipRegion", p.baseClipRegion()));
            p.setClipOffset(f.vec2("clipOffset", p.clipOffset()));
            p.clipSoftness = f.vec2("clipSoftness", p.clipSoftness);
            readRect(p, f);
            return p;
        },
        [](const Panel& p, FieldWriter& out) {
            out.integer("depth", p.depth());
            out.number("alpha", p.alpha());
            out.text("renderQueue", engine::enumName(p.renderQueue, queues));
            out.integer("startingRenderQueue", p.startingRenderQueue);
            out.text("clipping", engine::enumName(p.clipping(), clippings));
            out.vec4("baseClipRegion", p.baseClipRegion());
            out.vec2("clipOffset", p.clipOffset());
            out.vec2("clipSoftness", p.clipSoftness);
            writeRect(p, out);
        });

    static constexpr engine::Named<UIRoot::Scaling> scalings[] = {
        {UIRoot::Scaling::Flexible, "Flexible"}, {UIRoot::Scaling::Constrained, "Constrained"}};
    kinds.add<UIRoot>(
        "UIRoot",
        [](Object& o, const ComponentFields& f) -> UIRoot& {
            auto& r = o.addBehaviour<UIRoot>();
            r.scalingStyle = engine::enumField(f, "scalingStyle", scalings, r.scalingStyle);
            r.manualHeight = f.integer("manualHeight", r.manualHeight);
            r.minimumHeight = f.integer("minimumHeight", r.minimumHeight);
            r.maximumHeight = f.integer("maximumHeight", r.maximumHeight);
            r.updateScale();
            return r;
        },
        [](const UIRoot& r, FieldWriter& out) {
            out.text("scalingStyle", engine::enumName(r.scalingStyle, scalings));
            out.integer("manualHeight", r.manualHeight);
            out.integer("minimumHeight", r.minimumHeight);
            out.integer("maximumHeight", r.maximumHeight);
        });

    kinds.add<UICamera>(
        "UICamera",
        [](Object& o, const ComponentFields& f) -> UICamera& {
            auto& c = o.addBehaviour<UICamera>();
            c.eventReceiverMask = f.integer("eventReceiverMask", c.eventReceiverMask);
            c.mouseDragThreshold = f.number("mouseDragThreshold", c.mouseDragThreshold);
            c.mouseClickThreshold = f.number("mouseClickThreshold", c.mouseClickThreshold);
            c.touchDragThreshold = f.number("touchDragThreshold", c.touchDragThreshold);
            c.touchClickThreshold = f.number("touchClickThreshold", c.touchClickThreshold);
            c.tooltipDelay = f.number("tooltipDelay", c.tooltipDelay);
            return c;
        },
        [](const UICamera& c, FieldWriter& out) {
            out.integer("eventReceiverMask", c.eventReceiverMask);
            out.number("mouseDragThreshold", c.mouseDragThreshold);
            out.number("mouseClickThreshold", c.mouseClickThreshold);
            out.number("touchDragThreshold", c.touchDragThreshold);
            out.number("touchClickThreshold", c.touchClickThreshold);
            out.number("tooltipDelay", c.tooltipDelay);
        });

    kinds.add<EventListener>(
        "UIEventListener",
        [](Object& o, const ComponentFields&) -> EventListener& {
            return o.addBehaviour<EventListener>();
        },
        [](const EventListener&, FieldWriter&) {});
}

// ---------------------------------------------------------------- layouts

void addLayouts(ComponentRegistry& kinds) {
    static constexpr engine::Named<Grid::Arrangement> arrangements[] = {
        {Grid::Arrangement::Horizontal, "Horizontal"},
        {Grid::Arrangement::Vertical, "Vertical"},
        {Grid::Arrangement::CellSnap, "CellSnap"}};
    kinds.add<Grid>(
        "UIGrid",
        [](Object& o, const ComponentFields& f) -> Grid& {
            auto& g = o.addBehaviour<Grid>();
            g.arrangement = engine::enumField(f, "arrangement", arrangements, g.arrangement);
            g.sorting = engine::enumField(f, "sorting", kSortings, g.sorting);
            g.pivot = engine::enumField(f, "pivot", kPivots, g.pivot);
            g.maxPerLine = f.integer("maxPerLine", g.maxPerLine);
            g.cellWidth = f.number("cellWidth", g.cellWidth);
            g.cellHeight = f.number("cellHeight", g.cellHeight);
            g.animateSmoothly = f.flag("animateSmoothly", g.animateSmoothly);
            g.hideInactive = f.flag("hideInactive", g.hideInactive);
            return g;
        },
        [](const Grid& g, FieldWriter& out) {
            out.text("arrangement", engine::enumName(g.arrangement, arrangements));
            out.text("sorting", engine::enumName(g.sorting, kSortings));
            out.text("pivot", engine::enumName(g.pivot, kPivots));
            out.integer("maxPerLine", g.maxPerLine);
            out.number("cellWidth", g.cellWidth);
            out.number("cellHeight", g.cellHeight);
            out.flag("animateSmoothly", g.animateSmoothly);
            out.flag("hideInactive", g.hideInactive);
        });

    static constexpr engine::Named<Table::Direction> directions[] = {
        {Table::Direction::Down, "Down"}, {Table::Direction::Up, "Up"}};
    kinds.add<Table>(
        "UITable",
        [](Object& o, const ComponentFields& f) -> Table& {
            auto& t = o.addBehaviour<Table>();
            t.columns = f.integer("columns", t.columns);
            t.direction = engine::enumField(f, "direction", directions, t.direction);
            t.sorting = engine::enumField(f, "sorting", kSortings, t.sorting);
            t.pivot = engine::enumField(f, "pivot", kPivots, t.pivot);
            t.cellAlignment = engine::enumField(f, "cellAlignment", kPivots, t.cellAlignment);
            t.hideInactive = f.flag("hideInactive", t.hideInactive);
            t.padding = f.vec2("padding", t.padding);
            return t;
        },
        [](const Table& t, FieldWriter& out) {
            out.integer("columns", t.columns);
            out.text("direction", engine::enumName(t.direction, directions));
            out.text("sorting", engine::enumName(t.sorting, kSortings));
            out.text("pivot", engine::enumName(t.pivot, kPivots));
            out.text("cellAlignment", engine::enumName(t.cellAlignment, kPivots));
            out.flag("hideInactive", t.hideInactive);
            out.vec2("padding", t.padding);
        });

    kinds.add<WrapContent>(
        "UIWrapContent",
        [](Object& o, const ComponentFields& f) -> WrapContent& {
            auto& w = o.addBehaviour<WrapContent>();
            w.itemSize = f.integer("itemSize", w.itemSize);
            w.cullContent = f.flag("cullContent", w.cullContent);
            w.minIndex = f.integer("minIndex", w.minIndex);
            w.maxIndex = f.integer("maxIndex", w.maxIndex);
            w.horizontal = f.flag("horizontal", w.horizontal);
            return w;
        },
        [](const WrapContent& w, FieldWriter& out) {
            out.integer("itemSize", w.itemSize);
            out.flag("cullContent", w.cullContent);
            out.integer("minIndex", w.minIndex);
            out.integer("maxIndex", w.maxIndex);
            out.flag("horizontal", w.horizontal);
        });
}

// ---------------------------------------------------------------- controls

std::vector<engine::Ref<Object>> objectsAt(const ComponentFields& f, std::string_view field) {
    std::vector<engine::Ref<Object>> out;
    for (const std::string& path : f.texts(field))
        if (Object* o = f.objectAt(path)) out.emplace_back(o);
    return out;
}

std::vector<std::string> pathsOf(const std::vector<engine::Ref<Object>>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects)
        if (o) out.push_back(pathOf(*o));
    return out;
}

void addControls(ComponentRegistry& kinds) {
    kinds.add<Toggle>(
        "UIToggle",
        [](Object& o, const ComponentFields& f) -> Toggle& {
            auto& t = o.addBehaviour<Toggle>();
            t.group = f.integer("group", t.group);
            t.startsActive = f.flag("startsActive", t.startsActive);
            t.optionCanBeNone = f.flag("optionCanBeNone", t.optionCanBeNone);
            t.instantTween = f.flag("instantTween", t.instantTween);
            if (f.has("activeSprite")) t.activeSprite = f.objectAt(f.text("activeSprite"));
            return t;
        },
        [](const Toggle& t, FieldWriter& out) {
            out.integer("group", t.group);
            out.flag("startsActive", t.value());
            out.flag("optionCanBeNone", t.optionCanBeNone);
            out.flag("instantTween", t.instantTween);
            if (const Object* s = t.activeSprite.get()) out.text("activeSprite", pathOf(*s));
        });

    kinds.add<ToggledObjects>(
        "UIToggledObjects",
        [](Object& o, const ComponentFields& f) -> ToggledObjects& {
            auto& t = o.addBehaviour<ToggledObjects>();
            t.activate = objectsAt(f, "activate");
            t.deactivate = objectsAt(f, "deactivate");
            // The toggle may come after this component on the object.
            if (!o.getBehaviour<Toggle>()) {
                engine::Ref<ToggledObjects> ref(&t);
                f.afterBuild([ref] {
                    if (!ref) return;
                    if (Toggle* toggle = ref->object().getBehaviour<Toggle>())
                        EventDelegate::add(toggle->onChange,
                                           EventDelegate(ref.get(), &ToggledObjects::toggle));
                });
            }
            return t;
        },
        [](const ToggledObjects& t, FieldWriter& out) {
            out.texts("activate", pathsOf(t.activate));
            out.texts("deactivate", pathsOf(t.deactivate));
        });

    kinds.add<Button>(
        "UIButton",
        [](Object& o, const ComponentFields& f) -> Button& {
            auto& b = o.addBehaviour<Button>();
            if (f.has("tweenTarget")) b.tweenTarget = f.objectAt(f.text("tweenTarget"));
            b.hover = f.color("hover", b.hover);
            b.pressed = f.color("pressed", b.pressed);
            b.disabledColor = f.color("disabledColor", b.disabledColor);
            b.duration = f.number("duration", b.duration);
            b.dragHighlight = f.flag("dragHighlight", b.dragHighlight);
            return b;
        },
        [](const Button& b, FieldWriter& out) {
            if (const Object* t = b.tweenTarget.get())
                if (t != &b.object()) out.text("tweenTarget", pathOf(*t));
            out.vec4("hover", b.hover);
            out.vec4("pressed", b.pressed);
            out.vec4("disabledColor", b.disabledColor);
            out.number("duration", b.duration);
            out.flag("dragHighlight", b.dragHighlight);
        });

    kinds.add<InputField>(
        "UIInput",
        [](Object& o, const ComponentFields& f) -> InputField& {
            auto& i = o.addBehaviour<InputField>();
            i.defaultText = f.text("defaultText");
            i.characterLimit = f.integer("characterLimit", i.characterLimit);
            if (f.has("label")) {
                // The label may be built after the field.
                engine::Ref<InputField> ref(&i);
                Object* at = f.objectAt(f.text("label"));
                engine::Ref<Object> labelObject(at);
                const std::string value = f.text("value");
                f.afterBuild([ref, labelObject, value] {
                    if (!ref) return;
                    if (Object* l = labelObject.get()) ref->label = l->getBehaviour<Label>();
                    ref->setValue(value);
                });
            } else {
                i.setValue(f.text("value"));
            }
            return i;
        },
        [](const InputField& i, FieldWriter& out) {
            if (const Label* l = i.label.get()) out.text("label", pathOf(l->object()));
            out.text("defaultText", i.defaultText);
            out.integer("characterLimit", i.characterLimit);
            out.text("value", i.value());
        });

    kinds.add<PopupList>(
        "UIPopupList",
        [](Object& o, const ComponentFields& f) -> PopupList& {
            auto& p = o.addBehaviour<PopupList>();
            p.items = f.texts("items");
            p.setValue(f.text("value"));
            return p;
        },
        [](const PopupList& p, FieldWriter& out) {
            out.texts("items", p.items);
            out.text("value", p.value());
        });
}

// ---------------------------------------------------------------- tweens

constexpr engine::Named<Tweener::Style> kStyles[] = {{Tweener::Style::Once, "Once"},
                                                     {Tweener::Style::Loop, "Loop"},
                                                     {Tweener::Style::PingPong, "PingPong"}};

void readTween(Tweener& t, const ComponentFields& f) {
    t.setMethod(f.integer("method", static_cast<int>(t.method)));
    t.style = engine::enumField(f, "style", kStyles, t.style);
    t.delay = f.number("delay", t.delay);
    t.duration = f.number("duration", t.duration);
    t.ignoreTimeScale = f.flag("ignoreTimeScale", t.ignoreTimeScale);
    t.tweenGroup = f.integer("tweenGroup", t.tweenGroup);
}

void writeTween(const Tweener& t, FieldWriter& out) {
    out.integer("method", static_cast<int>(t.method));
    out.text("style", engine::enumName(t.style, kStyles));
    out.number("delay", t.delay);
    out.number("duration", t.duration);
    out.flag("ignoreTimeScale", t.ignoreTimeScale);
    out.integer("tweenGroup", t.tweenGroup);
}

// A tween between two vectors, with what its kind reads and writes besides.
template <class T>
void addVectorTween(ComponentRegistry& kinds, const char* type,
                    std::function<void(T&, const ComponentFields&)> readMore,
                    std::function<void(const T&, FieldWriter&)> writeMore) {
    kinds.add<T>(
        type,
        [readMore](Object& o, const ComponentFields& f) -> T& {
            auto& t = o.addBehaviour<T>();
            readTween(t, f);
            t.from = f.vec3("from", t.from);
            t.to = f.vec3("to", t.to);
            if (readMore) readMore(t, f);
            return t;
        },
        [writeMore](const T& t, FieldWriter& out) {
            writeTween(t, out);
            out.vec3("from", t.from);
            out.vec3("to", t.to);
            if (writeMore) writeMore(t, out);
        });
}

void addTweens(ComponentRegistry& kinds) {
    kinds.add<TweenAlpha>(
        "TweenAlpha",
        [](Object& o, const ComponentFields& f) -> TweenAlpha& {
            auto& t = o.addBehaviour<TweenAlpha>();
            readTween(t, f);
            t.from = f.number("from", t.from);
            t.to = f.number("to", t.to);
            return t;
        },
        [](const TweenAlpha& t, FieldWriter& out) {
            writeTween(t, out);
            out.number("from", t.from);
            out.number("to", t.to);
        });
    kinds.add<TweenColor>(
        "TweenColor",
        [](Object& o, const ComponentFields& f) -> TweenColor& {
            auto& t = o.addBehaviour<TweenColor>();
            readTween(t, f);
            t.from = f.color("from", t.from);
            t.to = f.color("to", t.to);
            return t;
        },
        [](const TweenColor& t, FieldWriter& out) {
            writeTween(t, out);
            out.vec4("from", t.from);
            out.vec4("to", t.to);
        });
    addVectorTween<TweenPosition>(
        kinds, "TweenPosition",
        [](TweenPosition& t, const ComponentFields& f) {
            t.worldSpace = f.flag("worldSpace", t.worldSpace);
        },
        [](const TweenPosition& t, FieldWriter& out) { out.flag("worldSpace", t.worldSpace); });
    addVectorTween<TweenScale>(kinds, "TweenScale", {}, {});
    addVectorTween<TweenRotation>(
        kinds, "TweenRotation",
        [](TweenRotation& t, const ComponentFields& f) {
            t.quaternionLerp = f.flag("quaternionLerp", t.quaternionLerp);
        },
        [](const TweenRotation& t, FieldWriter& out) {
            out.flag("quaternionLerp", t.quaternionLerp);
        });
}

// ---------------------------------------------------------------- canvas

void addCanvas(ComponentRegistry& kinds) {
    kinds.add<Canvas>(
        "Canvas",
        [](Object& o, const ComponentFields&) -> Canvas& { return o.addBehaviour<Canvas>(); },
        [](const Canvas&, FieldWriter&) {});
    kinds.add<RectTransform>(
        "RectTransform",
        [](Object& o, const ComponentFields& f) -> RectTransform& {
            auto& r = o.addBehaviour<RectTransform>();
            r.anchorMin = f.vec2("anchorMin", r.anchorMin);
            r.anchorMax = f.vec2("anchorMax", r.anchorMax);
            r.pivot = f.vec2("pivot", r.pivot);
            r.anchoredPosition = f.vec2("anchoredPosition", r.anchoredPosition);
            r.sizeDelta = f.vec2("sizeDelta", r.sizeDelta);
            return r;
        },
        [](const RectTransform& r, FieldWriter& out) {
            out.vec2("anchorMin", r.anchorMin);
            out.vec2("anchorMax", r.anchorMax);
            out.vec2("pivot", r.pivot);
            out.vec2("anchoredPosition", r.anchoredPosition);
            out.vec2("sizeDelta", r.sizeDelta);
        });
    kinds.add<RawImage>(
        "RawImage",
        [](Object& o, const ComponentFields& f) -> RawImage& {
            auto& r = o.addBehaviour<RawImage>();
            if (f.has("texture")) {
                r.texture =
                    findAsset<engine::Texture>(f.text("texture"), engine::AssetType::Texture);
                if (!r.texture) f.reject("texture", "names a texture of no open package");
            }
            r.color = f.color("color", r.color);
            r.raycastTarget = f.flag("raycastTarget", r.raycastTarget);
            return r;
        },
        [](const RawImage& r, FieldWriter& out) {
            if (r.texture) out.text("texture", r.texture->name());
            out.vec4("color", r.color);
            out.flag("raycastTarget", r.raycastTarget);
        });
}

// ---------------------------------------------------------------- scrolling

constexpr engine::Named<ScrollView::Movement> kMovements[] = {
    {ScrollView::Movement::Horizontal, "Horizontal"},
    {ScrollView::Movement::Vertical, "Vertical"},
    {ScrollView::Movement::Unrestricted, "Unrestricted"},
    {ScrollView::Movement::Custom, "Custom"}};
constexpr engine::Named<ScrollView::DragEffect> kDragEffects[] = {
    {ScrollView::DragEffect::None, "None"},
    {ScrollView::DragEffect::Momentum, "Momentum"},
    {ScrollView::DragEffect::MomentumAndSpring, "MomentumAndSpring"}};
constexpr engine::Named<ScrollView::ShowCondition> kShowConditions[] = {
    {ScrollView::ShowCondition::Always, "Always"},
    {ScrollView::ShowCondition::OnlyIfNeeded, "OnlyIfNeeded"},
    {ScrollView::ShowCondition::WhenDragging, "WhenDragging"}};
constexpr engine::Named<ProgressBar::FillDirection> kFillDirections[] = {
    {ProgressBar::FillDirection::LeftToRight, "LeftToRight"},
    {ProgressBar::FillDirection::RightToLeft, "RightToLeft"},
    {ProgressBar::FillDirection::BottomToTop, "BottomToTop"},
    {ProgressBar::FillDirection::TopToBottom, "TopToBottom"}};

// A bar kind: the fields every progress bar has, and what its class reads and writes besides.
template <class T>
void addBar(ComponentRegistry& kinds, const char* type,
            std::function<void(T&, const ComponentFields&)> readMore,
            std::function<void(const T&, FieldWriter&)> writeMore) {
    kinds.add<T>(
        type,
        [readMore](Object& o, const ComponentFields& f) -> T& {
            auto& b = o.addBehaviour<T>();
            behaviourAt<Widget, ProgressBar>(f, "foreground", b, &ProgressBar::foregroundWidget);
            behaviourAt<Widget, ProgressBar>(f, "background", b, &ProgressBar::backgroundWidget);
            if (f.has("thumb")) b.thumb = f.objectAt(f.text("thumb"));
            b.fillDirection =
                engine::enumField(f, "fillDirection", kFillDirections, b.fillDirection);
            b.numberOfSteps = f.integer("numberOfSteps", b.numberOfSteps);
            b.setValue(f.number("value", b.value()));
            if (readMore) readMore(b, f);
            return b;
        },
        [writeMore](const T& b, FieldWriter& out) {
            writePathOf(out, "foreground", b.foregroundWidget);
            writePathOf(out, "background", b.backgroundWidget);
            if (const Object* t = b.thumb.get()) out.text("thumb", pathOf(*t));
            out.text("fillDirection", engine::enumName(b.fillDirection, kFillDirections));
            out.integer("numberOfSteps", b.numberOfSteps);
            out.number("value", b.value());
            if (writeMore) writeMore(b, out);
        });
}

}  // namespace

void readScrollViewFields(ScrollView& s, const ComponentFields& f) {
    s.movement = engine::enumField(f, "movement", kMovements, s.movement);
    s.dragEffect = engine::enumField(f, "dragEffect", kDragEffects, s.dragEffect);
    s.restrictWithinPanel = f.flag("restrictWithinPanel", s.restrictWithinPanel);
    s.disableDragIfFits = f.flag("disableDragIfFits", s.disableDragIfFits);
    s.smoothDragStart = f.flag("smoothDragStart", s.smoothDragStart);
    s.iOSDragEmulation = f.flag("iOSDragEmulation", s.iOSDragEmulation);
    s.scrollWheelFactor = f.number("scrollWheelFactor", s.scrollWheelFactor);
    s.momentumAmount = f.number("momentumAmount", s.momentumAmount);
    s.dampenStrength = f.number("dampenStrength", s.dampenStrength);
    behaviourAt<ProgressBar, ScrollView>(f, "horizontalScrollBar", s,
                                         &ScrollView::horizontalScrollBar);
    behaviourAt<ProgressBar, ScrollView>(f, "verticalScrollBar", s, &ScrollView::verticalScrollBar);
    s.showScrollBars = engine::enumField(f, "showScrollBars", kShowConditions, s.showScrollBars);
    s.customMovement = f.vec2("customMovement", s.customMovement);
    s.contentPivot = engine::enumField(f, "contentPivot", kPivots, s.contentPivot);
    s.scale = f.vec3("scale", s.scale);
    s.relativePositionOnReset = f.vec2("relativePositionOnReset", s.relativePositionOnReset);
    behaviourAt<CenterOnChild, ScrollView>(f, "centerOnChild", s, &ScrollView::centerOnChild);
    s.upgradeSettings();
}

void writeScrollViewFields(const ScrollView& s, FieldWriter& out) {
    out.text("movement", engine::enumName(s.movement, kMovements));
    out.text("dragEffect", engine::enumName(s.dragEffect, kDragEffects));
    out.flag("restrictWithinPanel", s.restrictWithinPanel);
    out.flag("disableDragIfFits", s.disableDragIfFits);
    out.flag("smoothDragStart", s.smoothDragStart);
    out.flag("iOSDragEmulation", s.iOSDragEmulation);
    out.number("scrollWheelFactor", s.scrollWheelFactor);
    out.number("momentumAmount", s.momentumAmount);
    out.number("dampenStrength", s.dampenStrength);
    writePathOf(out, "horizontalScrollBar", s.horizontalScrollBar);
    writePathOf(out, "verticalScrollBar", s.verticalScrollBar);
    out.text("showScrollBars", engine::enumName(s.showScrollBars, kShowConditions));
    out.vec2("customMovement", s.customMovement);
    out.text("contentPivot", engine::enumName(s.contentPivot, kPivots));
    out.vec3("scale", s.scale);
    out.vec2("relativePositionOnReset", s.relativePositionOnReset);
    writePathOf(out, "centerOnChild", s.centerOnChild);
}

namespace {

void addScrolling(ComponentRegistry& kinds) {
    kinds.add<ScrollView>(
        "UIScrollView",
        [](Object& o, const ComponentFields& f) -> ScrollView& {
            auto& s = o.addBehaviour<ScrollView>();
            readScrollViewFields(s, f);
            return s;
        },
        [](const ScrollView& s, FieldWriter& out) { writeScrollViewFields(s, out); });

    kinds.add<DragScrollView>(
        "UIDragScrollView",
        [](Object& o, const ComponentFields& f) -> DragScrollView& {
            auto& d = o.addBehaviour<DragScrollView>();
            behaviourAt<ScrollView, DragScrollView>(f, "scrollView", d,
                                                    &DragScrollView::scrollView);
            return d;
        },
        [](const DragScrollView& d, FieldWriter& out) {
            writePathOf(out, "scrollView", d.scrollView);
        });

    kinds.add<SpringPanel>(
        "SpringPanel",
        [](Object& o, const ComponentFields& f) -> SpringPanel& {
            auto& s = o.addBehaviour<SpringPanel>();
            s.target = f.vec3("target", s.target);
            s.strength = f.number("strength", s.strength);
            return s;
        },
        [](const SpringPanel& s, FieldWriter& out) {
            out.vec3("target", s.target);
            out.number("strength", s.strength);
        });

    kinds.add<SpringPosition>(
        "SpringPosition",
        [](Object& o, const ComponentFields& f) -> SpringPosition& {
            auto& s = o.addBehaviour<SpringPosition>();
            s.target = f.vec3("target", s.target);
            s.strength = f.number("strength", s.strength);
            s.worldSpace = f.flag("worldSpace", s.worldSpace);
            s.ignoreTimeScale = f.flag("ignoreTimeScale", s.ignoreTimeScale);
            s.updateScrollView = f.flag("updateScrollView", s.updateScrollView);
            return s;
        },
        [](const SpringPosition& s, FieldWriter& out) {
            out.vec3("target", s.target);
            out.number("strength", s.strength);
            out.flag("worldSpace", s.worldSpace);
            out.flag("ignoreTimeScale", s.ignoreTimeScale);
            out.flag("updateScrollView", s.updateScrollView);
        });

    kinds.add<CenterOnChild>(
        "UICenterOnChild",
        [](Object& o, const ComponentFields& f) -> CenterOnChild& {
            auto& c = o.addBehaviour<CenterOnChild>();
            c.springStrength = f.number("springStrength", c.springStrength);
            c.nextPageThreshold = f.number("nextPageThreshold", c.nextPageThreshold);
            return c;
        },
        [](const CenterOnChild& c, FieldWriter& out) {
            out.number("springStrength", c.springStrength);
            out.number("nextPageThreshold", c.nextPageThreshold);
        });

    kinds.add<CenterOnClick>(
        "UICenterOnClick",
        [](Object& o, const ComponentFields& f) -> CenterOnClick& {
            auto& c = o.addBehaviour<CenterOnClick>();
            c.springStrength = f.number("springStrength", c.springStrength);
            return c;
        },
        [](const CenterOnClick& c, FieldWriter& out) {
            out.number("springStrength", c.springStrength);
        });

    addBar<ProgressBar>(kinds, "UIProgressBar", {}, {});
    addBar<Slider>(kinds, "UISlider", {}, {});
    addBar<ScrollBar>(
        kinds, "UIScrollBar",
        [](ScrollBar& b, const ComponentFields& f) {
            b.setBarSize(f.number("barSize", b.barSize()));
        },
        [](const ScrollBar& b, FieldWriter& out) { out.number("barSize", b.barSize()); });

    static constexpr engine::Named<DragDropItem::Restriction> restrictions[] = {
        {DragDropItem::Restriction::None, "None"},
        {DragDropItem::Restriction::Horizontal, "Horizontal"},
        {DragDropItem::Restriction::Vertical, "Vertical"},
        {DragDropItem::Restriction::PressAndHold, "PressAndHold"}};
    kinds.add<DragDropItem>(
        "UIDragDropItem",
        [](Object& o, const ComponentFields& f) -> DragDropItem& {
            auto& d = o.addBehaviour<DragDropItem>();
            d.restriction = engine::enumField(f, "restriction", restrictions, d.restriction);
            d.pressAndHoldDelay = f.number("pressAndHoldDelay", d.pressAndHoldDelay);
            d.interactable = f.flag("interactable", d.interactable);
            return d;
        },
        [](const DragDropItem& d, FieldWriter& out) {
            out.text("restriction", engine::enumName(d.restriction, restrictions));
            out.number("pressAndHoldDelay", d.pressAndHoldDelay);
            out.flag("interactable", d.interactable);
        });

    kinds.add<DragDropContainer>(
        "UIDragDropContainer",
        [](Object& o, const ComponentFields& f) -> DragDropContainer& {
            auto& c = o.addBehaviour<DragDropContainer>();
            if (f.has("reparentTarget")) c.reparentTarget = f.objectAt(f.text("reparentTarget"));
            return c;
        },
        [](const DragDropContainer& c, FieldWriter& out) {
            if (const Object* t = c.reparentTarget.get()) out.text("reparentTarget", pathOf(*t));
        });
}

}  // namespace

void registerComponentKinds(ComponentRegistry& registry) {
    if (registry.contains("UIWidget")) return;
    addWidgets(registry);
    addFrame(registry);
    addLayouts(registry);
    addControls(registry);
    addTweens(registry);
    addCanvas(registry);
    addScrolling(registry);
}

void registerComponentKinds() {
    registerComponentKinds(ComponentRegistry::shared());
}

}  // namespace toolkit
