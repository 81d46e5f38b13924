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
using engine::KindField;
using engine::KindFields;
using engine::Object;
namespace kind = engine::kind;

constexpr const auto& kPivots = kPivotNames;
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
void readAnchors(UIRect& r, const ComponentFields& f) {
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

void writeAnchors(const UIRect& r, FieldWriter& out) {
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

const KindFields<UIRect>& rectFields() {
    static const KindFields<UIRect> fields = {
        kind::field<&UIRect::updateAnchorsWhen>("updateAnchors", kAnchorUpdates),
        kind::field<&UIRect::safeArea>("safeArea", kSafeAreas),
        kind::custom<UIRect>("anchors", readAnchors, writeAnchors)};
    return fields;
}

// A texture or an atlas of the open packages by name, read by hand: the description names
// the asset, and a name that finds none is reported.
template <class T, class A, class Get, class Set>
KindField<T> assetField(const char* name, engine::AssetType type, const char* why, Get get,
                        Set set) {
    return kind::custom<T>(
        name,
        [name, type, why, get, set](T& t, const ComponentFields& f) {
            if (!f.has(name)) return;
            set(t, findAsset<A>(f.text(name), type));
            if (!get(t)) f.reject(name, why);
        },
        [name, get](const T& t, FieldWriter& out) {
            if (const auto& asset = get(t)) out.text(name, asset->name());
        });
}

}  // namespace

const KindFields<Widget>& widgetFields() {
    static const KindFields<Widget> fields = kind::extend<Widget>(
        rectFields(), {kind::property<&Widget::width, &Widget::setWidth>("width"),
                       kind::property<&Widget::height, &Widget::setHeight>("height"),
                       kind::property<&Widget::depth, &Widget::setDepth>("depth"),
                       kind::colorProperty<&Widget::color, &Widget::setColor>("color"),
                       // The colour carries the alpha; a template may still give it alone.
                       kind::custom<Widget>(
                           "alpha",
                           [](Widget& w, const ComponentFields& f) {
                               if (f.has("alpha")) w.setAlpha(f.number("alpha", w.alpha()));
                           },
                           [](const Widget&, FieldWriter&) {}),
                       kind::property<&Widget::pivot, &Widget::setPivot>("pivot", kPivots)});
    return fields;
}

namespace {

// The fields of a widget kind: the widget's, then the class's own.
template <class T>
KindFields<T> widgetKind(KindFields<T> own) {
    return kind::extend<T>(widgetFields(), std::move(own));
}

constexpr engine::Named<Label::Overflow> kOverflows[] = {
    {Label::Overflow::ShrinkContent, "ShrinkContent"},
    {Label::Overflow::ClampContent, "ClampContent"},
    {Label::Overflow::ResizeFreely, "ResizeFreely"},
    {Label::Overflow::ResizeHeight, "ResizeHeight"}};

}  // namespace

const KindFields<Label>& labelFields() {
    static const KindFields<Label> fields = widgetKind<Label>({
        kind::property<&Label::text, &Label::setText>("text"),
        kind::property<&Label::fontSize, &Label::setFontSize>("fontSize"),
        kind::property<&Label::spacingX, &Label::setSpacingX>("spacingX"),
        kind::property<&Label::spacingY, &Label::setSpacingY>("spacingY"),
        kind::property<&Label::supportEncoding, &Label::setSupportEncoding>("supportEncoding"),
        kind::property<&Label::overflowWidth, &Label::setOverflowWidth>("overflowWidth"),
        kind::property<&Label::overflowMethod, &Label::setOverflowMethod>("overflow", kOverflows),
    });
    return fields;
}

namespace {

void addWidgets(ComponentRegistry& kinds) {
    kinds.declare<Widget>("UIWidget", widgetFields());
    kinds.declare<Label>("UILabel", labelFields());

    static constexpr engine::Named<Sprite::Type> types[] = {{Sprite::Type::Simple, "Simple"},
                                                            {Sprite::Type::Filled, "Filled"}};
    static constexpr engine::Named<Sprite::FillDirection> fills[] = {
        {Sprite::FillDirection::Horizontal, "Horizontal"},
        {Sprite::FillDirection::Vertical, "Vertical"},
        {Sprite::FillDirection::Radial90, "Radial90"},
        {Sprite::FillDirection::Radial180, "Radial180"},
        {Sprite::FillDirection::Radial360, "Radial360"}};
    kinds.declare<Sprite>(
        "UISprite", widgetKind<Sprite>({
                        assetField<Sprite, engine::Atlas>(
                            "atlas", engine::AssetType::Atlas, "names an atlas of no open package",
                            [](const Sprite& s) { return s.atlas(); },
                            [](Sprite& s, std::shared_ptr<const engine::Atlas> a) {
                                s.setAtlas(std::move(a));
                            }),
                        kind::property<&Sprite::spriteName, &Sprite::setSpriteName>("spriteName"),
                        kind::property<&Sprite::type, &Sprite::setType>("type", types),
                        kind::field<&Sprite::fillDirection>("fillDirection", fills),
                        kind::property<&Sprite::fillAmount, &Sprite::setFillAmount>("fillAmount"),
                        kind::field<&Sprite::invert>("invert"),
                    }));

    kinds.declare<SpriteAnimation>(
        "UISpriteAnimation", {kind::field<&SpriteAnimation::namePrefix>("namePrefix"),
                              kind::field<&SpriteAnimation::framesPerSecond>("framesPerSecond"),
                              kind::field<&SpriteAnimation::loop>("loop")});

    kinds.declare<TextureWidget>(
        "UITexture",
        widgetKind<TextureWidget>({
            assetField<TextureWidget, engine::Texture>(
                "texture", engine::AssetType::Texture, "names a texture of no open package",
                [](const TextureWidget& t) { return t.mainTexture(); },
                [](TextureWidget& t, std::shared_ptr<const engine::Texture> x) {
                    t.setMainTexture(std::move(x));
                }),
            kind::property<&TextureWidget::shaderName, &TextureWidget::setShaderName>("shader"),
            kind::property<&TextureWidget::fixAspect, &TextureWidget::setFixAspect>("fixAspect"),
        }));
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
    kinds.declare<Panel>(
        "UIPanel",
        kind::extend<Panel>(
            // The rectangle's fields come last, as they always have.
            KindFields<Panel>{
                kind::property<&Panel::depth, &Panel::setDepth>("depth"),
                kind::property<&Panel::alpha, &Panel::setAlpha>("alpha"),
                kind::field<&Panel::renderQueue>("renderQueue", queues),
                kind::field<&Panel::startingRenderQueue>("startingRenderQueue"),
                kind::property<&Panel::clipping, &Panel::setClipping>("clipping", clippings),
                kind::property<&Panel::baseClipRegion, &Panel::setBaseClipRegion>("baseClipRegion"),
                kind::property<&Panel::clipOffset, &Panel::setClipOffset>("clipOffset"),
                kind::field<&Panel::clipSoftness>("clipSoftness")},
            KindFields<Panel>(rectFields().begin(), rectFields().end())));

    static constexpr engine::Named<UIRoot::Scaling> scalings[] = {
        {UIRoot::Scaling::Flexible, "Flexible"}, {UIRoot::Scaling::Constrained, "Constrained"}};
    kinds.declare<UIRoot>("UIRoot",
                          {kind::field<&UIRoot::scalingStyle>("scalingStyle", scalings),
                           kind::field<&UIRoot::manualHeight>("manualHeight"),
                           kind::field<&UIRoot::minimumHeight>("minimumHeight"),
                           kind::field<&UIRoot::maximumHeight>("maximumHeight")},
                          [](UIRoot& r, const ComponentFields&) { r.updateScale(); });

    kinds.declare<UICamera>("UICamera",
                            {kind::field<&UICamera::eventReceiverMask>("eventReceiverMask"),
                             kind::field<&UICamera::mouseDragThreshold>("mouseDragThreshold"),
                             kind::field<&UICamera::mouseClickThreshold>("mouseClickThreshold"),
                             kind::field<&UICamera::touchDragThreshold>("touchDragThreshold"),
                             kind::field<&UICamera::touchClickThreshold>("touchClickThreshold"),
                             kind::field<&UICamera::tooltipDelay>("tooltipDelay")});

    kinds.declare<EventListener>("UIEventListener", {});
}

// ---------------------------------------------------------------- layouts

void addLayouts(ComponentRegistry& kinds) {
    static constexpr engine::Named<Grid::Arrangement> arrangements[] = {
        {Grid::Arrangement::Horizontal, "Horizontal"},
        {Grid::Arrangement::Vertical, "Vertical"},
        {Grid::Arrangement::CellSnap, "CellSnap"}};
    kinds.declare<Grid>(
        "UIGrid",
        {kind::field<&Grid::arrangement>("arrangement", arrangements),
         kind::field<&Grid::sorting>("sorting", kSortings),
         kind::field<&Grid::pivot>("pivot", kPivots), kind::field<&Grid::maxPerLine>("maxPerLine"),
         kind::field<&Grid::cellWidth>("cellWidth"), kind::field<&Grid::cellHeight>("cellHeight"),
         kind::field<&Grid::animateSmoothly>("animateSmoothly"),
         kind::field<&Grid::hideInactive>("hideInactive")});

    static constexpr engine::Named<Table::Direction> directions[] = {
        {Table::Direction::Down, "Down"}, {Table::Direction::Up, "Up"}};
    kinds.declare<Table>("UITable", {kind::field<&Table::columns>("columns"),
                                     kind::field<&Table::direction>("direction", directions),
                                     kind::field<&Table::sorting>("sorting", kSortings),
                                     kind::field<&Table::pivot>("pivot", kPivots),
                                     kind::field<&Table::cellAlignment>("cellAlignment", kPivots),
                                     kind::field<&Table::hideInactive>("hideInactive"),
                                     kind::field<&Table::padding>("padding")});

    kinds.declare<WrapContent>("UIWrapContent",
                               {kind::field<&WrapContent::itemSize>("itemSize"),
                                kind::field<&WrapContent::cullContent>("cullContent"),
                                kind::field<&WrapContent::minIndex>("minIndex"),
                                kind::field<&WrapContent::maxIndex>("maxIndex"),
                                kind::field<&WrapContent::horizontal>("horizontal")});
}

// ---------------------------------------------------------------- controls

void addControls(ComponentRegistry& kinds) {
    kinds.declare<Toggle>(
        "UIToggle",
        {kind::field<&Toggle::group>("group"),
         // Written as the value the toggle has now, so a snapshot starts where it stands.
         kind::custom<Toggle>(
             "startsActive",
             [](Toggle& t, const ComponentFields& f) {
                 t.startsActive = f.flag("startsActive", t.startsActive);
             },
             [](const Toggle& t, FieldWriter& out) { out.flag("startsActive", t.value()); }),
         kind::field<&Toggle::optionCanBeNone>("optionCanBeNone"),
         kind::field<&Toggle::instantTween>("instantTween"),
         kind::object<&Toggle::activeSprite>("activeSprite")});

    kinds.declare<ToggledObjects>(
        "UIToggledObjects",
        {kind::objects<&ToggledObjects::activate>("activate"),
         kind::objects<&ToggledObjects::deactivate>("deactivate")},
        [](ToggledObjects& t, const ComponentFields& f) {
            // The toggle may come after this component on the object.
            if (f.object().getBehaviour<Toggle>()) return;
            engine::Ref<ToggledObjects> ref(&t);
            f.afterBuild([ref] {
                if (!ref) return;
                if (Toggle* toggle = ref->object().getBehaviour<Toggle>())
                    EventDelegate::add(toggle->onChange,
                                       EventDelegate(ref.get(), &ToggledObjects::toggle));
            });
        });

    kinds.declare<Button>(
        "UIButton", {kind::custom<Button>(
                         "tweenTarget",
                         [](Button& b, const ComponentFields& f) {
                             if (f.has("tweenTarget"))
                                 b.tweenTarget = f.objectAt(f.text("tweenTarget"));
                         },
                         // The button's own object is the default target and is not written.
                         [](const Button& b, FieldWriter& out) {
                             if (const Object* t = b.tweenTarget.get())
                                 if (t != &b.object()) out.text("tweenTarget", pathOf(*t));
                         }),
                     kind::color<&Button::hover>("hover"), kind::color<&Button::pressed>("pressed"),
                     kind::color<&Button::disabledColor>("disabledColor"),
                     kind::field<&Button::duration>("duration"),
                     kind::field<&Button::dragHighlight>("dragHighlight")});

    kinds.declare<InputField>("UIInput",
                              {kind::field<&InputField::defaultText>("defaultText"),
                               kind::field<&InputField::characterLimit>("characterLimit"),
                               // The label may be built after the field, and the value shows on it:
                               // both are set once the tree is built.
                               kind::custom<InputField>(
                                   "label",
                                   [](InputField& i, const ComponentFields& f) {
                                       if (!f.has("label")) {
                                           i.setValue(f.text("value"));
                                           return;
                                       }
                                       engine::Ref<InputField> ref(&i);
                                       engine::Ref<Object> labelObject(f.objectAt(f.text("label")));
                                       const std::string value = f.text("value");
                                       f.afterBuild([ref, labelObject, value] {
                                           if (!ref) return;
                                           if (Object* l = labelObject.get())
                                               ref->label = l->getBehaviour<Label>();
                                           ref->setValue(value);
                                       });
                                   },
                                   [](const InputField& i, FieldWriter& out) {
                                       if (const Label* l = i.label.get())
                                           out.text("label", pathOf(l->object()));
                                       out.text("value", i.value());
                                   })});

    kinds.declare<PopupList>("UIPopupList",
                             {kind::field<&PopupList::items>("items"),
                              kind::property<&PopupList::value, &PopupList::setValue>("value")});
}

// ---------------------------------------------------------------- tweens

constexpr engine::Named<Tweener::Style> kStyles[] = {{Tweener::Style::Once, "Once"},
                                                     {Tweener::Style::Loop, "Loop"},
                                                     {Tweener::Style::PingPong, "PingPong"}};

const KindFields<Tweener>& tweenFields() {
    static const KindFields<Tweener> fields = {
        // The ease by its number (an unknown number leaves the tween unset).
        kind::custom<Tweener>(
            "method",
            [](Tweener& t, const ComponentFields& f) {
                if (f.has("method")) t.setMethod(f.integer("method", static_cast<int>(t.method)));
            },
            [](const Tweener& t, FieldWriter& out) {
                out.integer("method", static_cast<int>(t.method));
            }),
        kind::field<&Tweener::style>("style", kStyles),
        kind::field<&Tweener::delay>("delay"),
        kind::field<&Tweener::duration>("duration"),
        kind::field<&Tweener::ignoreTimeScale>("ignoreTimeScale"),
        kind::field<&Tweener::tweenGroup>("tweenGroup")};
    return fields;
}

// A tween between two vectors, with what its class has besides.
template <class T>
void addVectorTween(ComponentRegistry& kinds, const char* type, KindFields<T> more = {}) {
    kinds.declare<T>(
        type,
        kind::extend<T>(tweenFields(), kind::extend<T>(KindFields<T>{kind::field<&T::from>("from"),
                                                                     kind::field<&T::to>("to")},
                                                       std::move(more))));
}

void addTweens(ComponentRegistry& kinds) {
    kinds.declare<TweenAlpha>(
        "TweenAlpha",
        kind::extend<TweenAlpha>(tweenFields(), {kind::field<&TweenAlpha::from>("from"),
                                                 kind::field<&TweenAlpha::to>("to")}));
    kinds.declare<TweenColor>(
        "TweenColor",
        kind::extend<TweenColor>(tweenFields(), {kind::color<&TweenColor::from>("from"),
                                                 kind::color<&TweenColor::to>("to")}));
    addVectorTween<TweenPosition>(kinds, "TweenPosition",
                                  {kind::field<&TweenPosition::worldSpace>("worldSpace")});
    addVectorTween<TweenScale>(kinds, "TweenScale");
    addVectorTween<TweenRotation>(kinds, "TweenRotation",
                                  {kind::field<&TweenRotation::quaternionLerp>("quaternionLerp")});
}

// ---------------------------------------------------------------- canvas

void addCanvas(ComponentRegistry& kinds) {
    kinds.declare<Canvas>("Canvas", {});
    kinds.declare<RectTransform>("RectTransform",
                                 {kind::field<&RectTransform::anchorMin>("anchorMin"),
                                  kind::field<&RectTransform::anchorMax>("anchorMax"),
                                  kind::field<&RectTransform::pivot>("pivot"),
                                  kind::field<&RectTransform::anchoredPosition>("anchoredPosition"),
                                  kind::field<&RectTransform::sizeDelta>("sizeDelta")});
    kinds.declare<RawImage>(
        "RawImage",
        {assetField<RawImage, engine::Texture>(
             "texture", engine::AssetType::Texture, "names a texture of no open package",
             [](const RawImage& r) { return r.texture; },
             [](RawImage& r, std::shared_ptr<const engine::Texture> t) {
                 r.texture = std::move(t);
             }),
         kind::color<&RawImage::color>("color"),
         kind::field<&RawImage::raycastTarget>("raycastTarget")});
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

// A bar kind: the fields every progress bar has, and what its class has besides.
template <class T>
void addBar(ComponentRegistry& kinds, const char* type, KindFields<T> more = {}) {
    kinds.declare<T>(
        type, kind::extend<T>(
                  KindFields<ProgressBar>{
                      kind::component<&ProgressBar::foregroundWidget>("foreground"),
                      kind::component<&ProgressBar::backgroundWidget>("background"),
                      kind::object<&ProgressBar::thumb>("thumb"),
                      kind::field<&ProgressBar::fillDirection>("fillDirection", kFillDirections),
                      kind::field<&ProgressBar::numberOfSteps>("numberOfSteps"),
                      kind::property<&ProgressBar::value, &ProgressBar::setValue>("value")},
                  std::move(more)));
}

}  // namespace

const KindFields<ScrollView>& scrollViewFields() {
    static const KindFields<ScrollView> fields = {
        kind::field<&ScrollView::movement>("movement", kMovements),
        kind::field<&ScrollView::dragEffect>("dragEffect", kDragEffects),
        kind::field<&ScrollView::restrictWithinPanel>("restrictWithinPanel"),
        kind::field<&ScrollView::disableDragIfFits>("disableDragIfFits"),
        kind::field<&ScrollView::smoothDragStart>("smoothDragStart"),
        kind::field<&ScrollView::iOSDragEmulation>("iOSDragEmulation"),
        kind::field<&ScrollView::scrollWheelFactor>("scrollWheelFactor"),
        kind::field<&ScrollView::momentumAmount>("momentumAmount"),
        kind::field<&ScrollView::dampenStrength>("dampenStrength"),
        kind::component<&ScrollView::horizontalScrollBar>("horizontalScrollBar"),
        kind::component<&ScrollView::verticalScrollBar>("verticalScrollBar"),
        kind::field<&ScrollView::showScrollBars>("showScrollBars", kShowConditions),
        kind::field<&ScrollView::customMovement>("customMovement"),
        kind::field<&ScrollView::contentPivot>("contentPivot", kPivots),
        kind::converted(kind::field<&ScrollView::scale>("scale")),
        kind::converted(
            kind::field<&ScrollView::relativePositionOnReset>("relativePositionOnReset")),
        kind::component<&ScrollView::centerOnChild>("centerOnChild")};
    return fields;
}

void readScrollViewFields(ScrollView& s, const ComponentFields& f) {
    for (const auto& field : scrollViewFields()) field.read(s, f);
    s.upgradeSettings();
}

void writeScrollViewFields(const ScrollView& s, FieldWriter& out) {
    for (const auto& field : scrollViewFields()) field.write(s, out);
}

namespace {

void addScrolling(ComponentRegistry& kinds) {
    // Older templates' settings become the current ones once the fields are read.
    kinds.declare<ScrollView>("UIScrollView", scrollViewFields(),
                              [](ScrollView& s, const ComponentFields&) { s.upgradeSettings(); });
    kinds.declare<DragScrollView>("UIDragScrollView",
                                  {kind::component<&DragScrollView::scrollView>("scrollView")});
    kinds.declare<SpringPanel>("SpringPanel", {kind::field<&SpringPanel::target>("target"),
                                               kind::field<&SpringPanel::strength>("strength")});
    kinds.declare<SpringPosition>(
        "SpringPosition", {kind::field<&SpringPosition::target>("target"),
                           kind::field<&SpringPosition::strength>("strength"),
                           kind::field<&SpringPosition::worldSpace>("worldSpace"),
                           kind::field<&SpringPosition::ignoreTimeScale>("ignoreTimeScale"),
                           kind::field<&SpringPosition::updateScrollView>("updateScrollView")});
    kinds.declare<CenterOnChild>(
        "UICenterOnChild", {kind::field<&CenterOnChild::springStrength>("springStrength"),
                            kind::field<&CenterOnChild::nextPageThreshold>("nextPageThreshold")});
    kinds.declare<CenterOnClick>("UICenterOnClick",
                                 {kind::field<&CenterOnClick::springStrength>("springStrength")});

    addBar<ProgressBar>(kinds, "UIProgressBar");
    addBar<Slider>(kinds, "UISlider");
    addBar<ScrollBar>(kinds, "UIScrollBar",
                      {kind::property<&ScrollBar::barSize, &ScrollBar::setBarSize>("barSize")});

    static constexpr engine::Named<DragDropItem::Restriction> restrictions[] = {
        {DragDropItem::Restriction::None, "None"},
        {DragDropItem::Restriction::Horizontal, "Horizontal"},
        {DragDropItem::Restriction::Vertical, "Vertical"},
        {DragDropItem::Restriction::PressAndHold, "PressAndHold"}};
    kinds.declare<DragDropItem>(
        "UIDragDropItem", {kind::field<&DragDropItem::restriction>("restriction", restrictions),
                           kind::field<&DragDropItem::pressAndHoldDelay>("pressAndHoldDelay"),
                           kind::field<&DragDropItem::interactable>("interactable")});
    kinds.declare<DragDropContainer>(
        "UIDragDropContainer",
        {kind::object<&DragDropContainer::reparentTarget>("reparentTarget")});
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
