#include "ui/UIKinds.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "fx/ProcessCam.h"
#include "toolkit/Canvas.h"
#include "toolkit/Grid.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "ui/ButtonEx.h"
#include "ui/FaceUse.h"
#include "ui/ItemCell.h"
#include "ui/ListKinds.h"
#include "ui/LuckyDraw.h"
#include "ui/QVGuideComponent.h"
#include "ui/QVLinkTextLabel.h"
#include "ui/QVNavNodeControl.h"
#include "ui/QVSprFillControl.h"
#include "ui/SmallWidgets.h"
#include "ui/UIBarrage.h"
#include "ui/UICountdown.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIGridEx.h"
#include "ui/UILabelEx.h"
#include "ui/UIRTModelMaker.h"
#include "ui/UIRenderQueue.h"
#include "ui/UIRichText.h"

namespace ui {

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldWriter;
using engine::Object;
namespace kind = engine::kind;

// Runs `step` on the component once the whole tree is built (when references to other
// components of the tree have been set).
template <class T, class Step>
void onceBuilt(T& component, const ComponentFields& f, Step step) {
    engine::Ref<T> ref(&component);
    f.afterBuild([ref, step] {
        if (T* t = ref.get()) step(*t);
    });
}

// A node id read through the setter that keeps the registries in step: a component already
// enabled (made on an active object) is registered under the id it had, the empty one.
template <class T>
engine::KindField<T> nodeIdField() {
    return kind::custom<T>(
        "nodeId",
        [](T& t, const ComponentFields& f) {
            if (!f.has("nodeId")) return;
            if (t.isActiveAndEnabled())
                t.NodeId(f.text("nodeId"));
            else
                t.nodeId = f.text("nodeId");
        },
        [](const T& t, FieldWriter& out) { out.text("nodeId", t.nodeId); });
}

void addHelpers(ComponentRegistry& kinds) {
    kinds.declare<UITemplate>("UITemplate", {});
    kinds.declare<UIRenderQueue>("UIRenderQueue", {kind::field<&UIRenderQueue::queue>("queue")});
    kinds.declare<CustomClass>("CustomClass", {});
    kinds.declare<UILabelEx>("UILabelEx", kind::extend<UILabelEx>(toolkit::labelFields(), {}));
    kinds.declare<UIRTModelMaker>("UIRTModelMaker",
                                  {kind::component<&UIRTModelMaker::rawImage>("rawImage"),
                                   kind::component<&UIRTModelMaker::processCam>("processCam"),
                                   kind::field<&UIRTModelMaker::isHdrMode>("isHdrMode"),
                                   kind::field<&UIRTModelMaker::width>("width"),
                                   kind::field<&UIRTModelMaker::height>("height")});
}

void addButtons(ComponentRegistry& kinds) {
    kinds.declare<QVNavNodeControl>(
        "QVNavNodeControl",
        {nodeIdField<QVNavNodeControl>(),
         kind::field<&QVNavNodeControl::SendCreateGameEvent>("SendCreateGameEvent"),
         kind::component<&QVNavNodeControl::targetWidget>("targetWidget")},
        // The node was made before its fields were read.
        [](QVNavNodeControl& n, const ComponentFields&) { n.announceCreate(); });

    static constexpr engine::Named<ButtonEx::SizeTweenType> sizes[] = {
        {ButtonEx::SizeTweenType::ZoomIn, "ZoomIn"},
        {ButtonEx::SizeTweenType::Original, "Original"},
        {ButtonEx::SizeTweenType::ZoomOut, "ZoomOut"}};
    kinds.declare<ButtonEx>(
        "ButtonEx",
        {kind::object<&ButtonEx::tweenTarget>("tweenTarget"),
         kind::field<&ButtonEx::CanUse>("CanUse"),
         kind::field<&ButtonEx::isUseColorState>("isUseColorState"),
         kind::field<&ButtonEx::isUseSizeState>("isUseSizeState"),
         kind::field<&ButtonEx::isDragOverPress>("isDragOverPress"),
         kind::component<&ButtonEx::label>("label"),
         kind::field<&ButtonEx::SizeStateType>("SizeStateType", sizes),
         kind::field<&ButtonEx::SoundId>("SoundId"), kind::field<&ButtonEx::ButtonCD>("ButtonCD"),
         kind::component<&ButtonEx::_gameObjectUISP>("fillSprite"),
         kind::color<&ButtonEx::hover>("hover"), kind::color<&ButtonEx::pressed>("pressed"),
         kind::color<&ButtonEx::disabledColor>("disabledColor"),
         kind::field<&ButtonEx::duration>("duration")});
}

// Item cells, rich text, faces, links and red points.
void addCells(ComponentRegistry& kinds) {
    // The parts' components are built after the cell's.
    kinds.declare<ItemCellEx>("ItemCellEx",
                              {kind::field<&ItemCellEx::isShowTips>("isShowTips"),
                               kind::field<&ItemCellEx::LockTimeInt>("LockTimeInt"),
                               kind::field<&ItemCellEx::requireNumber>("requireNumber")},
                              [](ItemCellEx& c, const ComponentFields& f) {
                                  onceBuilt(c, f, [](ItemCellEx& t) { t.findParts(); });
                              });

    kinds.declare<UIRichText>("UIRichText",
                              {kind::object<&UIRichText::labelTemplate>("labelTemplate"),
                               kind::object<&UIRichText::bg>("bg"),
                               kind::object<&UIRichText::spriteTemplate>("spriteTemplate"),
                               kind::field<&UIRichText::constrainWidth>("constrainWidth"),
                               kind::field<&UIRichText::startWidth>("startWidth")},
                              // The background's and the image template's sprites may be built
                              // after the rich text.
                              [](UIRichText& r, const ComponentFields& f) {
                                  onceBuilt(r, f, [](UIRichText& t) { t.takeTemplates(); });
                              });
    kinds.declare<FaceUse>("FaceUse", {kind::component<&FaceUse::us>("us"),
                                       kind::field<&FaceUse::SpriteCount>("SpriteCount")});
    kinds.declare<QVLinkTextLabel>("QVLinkTextLabel", {});

    kinds.declare<QVGuideComponent>(
        "QVGuideComponent",
        {nodeIdField<QVGuideComponent>(), kind::field<&QVGuideComponent::jobType>("jobType"),
         kind::field<&QVGuideComponent::SpritePosition>("SpritePosition"),
         kind::component<&QVGuideComponent::RelativeWidget>("RelativeWidget"),
         kind::object<&QVGuideComponent::TargetGo>("TargetGo")},
        // The dot goes to the target's widget unless the template names another.
        [](QVGuideComponent& g, const ComponentFields& f) {
            if (!f.has("TargetGo") || f.has("RelativeWidget")) return;
            onceBuilt(g, f, [](QVGuideComponent& t) {
                if (Object* target = t.TargetGo.get())
                    t.RelativeWidget = target->getBehaviour<toolkit::Widget>();
            });
        });
}

// Layout, counting, flying and filling widgets.
void addRunning(ComponentRegistry& kinds) {
    static constexpr engine::Named<UIGridEx::Arrangement> arrangements[] = {
        {UIGridEx::Arrangement::Horizontal, "Horizontal"},
        {UIGridEx::Arrangement::Vertical, "Vertical"},
        {UIGridEx::Arrangement::CellSnap, "CellSnap"}};
    static constexpr engine::Named<UIGridEx::Sorting> sortings[] = {
        {UIGridEx::Sorting::None, "None"},
        {UIGridEx::Sorting::Alphabetic, "Alphabetic"},
        {UIGridEx::Sorting::Horizontal, "Horizontal"},
        {UIGridEx::Sorting::Vertical, "Vertical"},
        {UIGridEx::Sorting::Custom, "Custom"}};
    static constexpr engine::Named<UIGridEx::CellArrangement> sides[] = {
        {UIGridEx::CellArrangement::Left, "Left"}, {UIGridEx::CellArrangement::Right, "Right"}};
    kinds.declare<UIGridEx>("UIGridEx",
                            {kind::field<&UIGridEx::arrangement>("arrangement", arrangements),
                             kind::field<&UIGridEx::sorting>("sorting", sortings),
                             kind::field<&UIGridEx::pivot>("pivot", toolkit::kPivotNames),
                             kind::field<&UIGridEx::maxPerLine>("maxPerLine"),
                             kind::field<&UIGridEx::cellArrangement>("cellArrangement", sides),
                             kind::field<&UIGridEx::cellWidth>("cellWidth"),
                             kind::field<&UIGridEx::cellHeight>("cellHeight"),
                             kind::field<&UIGridEx::animateSmoothly>("animateSmoothly"),
                             kind::field<&UIGridEx::hideInactive>("hideInactive"),
                             kind::field<&UIGridEx::keepWithinPanel>("keepWithinPanel"),
                             kind::field<&UIGridEx::sorted>("sorted")});

    kinds.declare<UICountdown>(
        "UICountdown",
        {kind::field<&UICountdown::time>("time"), kind::field<&UICountdown::delay>("delay"),
         kind::component<&UICountdown::targetLabel>("targetLabel"),
         kind::field<&UICountdown::startAuto>("startAuto"),
         kind::field<&UICountdown::onEnableCheck>("onEnableCheck"),
         kind::field<&UICountdown::formatText>("formatText"),
         kind::field<&UICountdown::isDateFormat>("isDateFormat"),
         kind::field<&UICountdown::additionsFormat>("additionsFormat"),
         kind::field<&UICountdown::timeLimit>("timeLimit"),
         kind::field<&UICountdown::additionsFormatLimit>("additionsFormatLimit")},
        // The countdown was made (and enabled) before its fields were read: it takes the text
        // of the label the template names, and starts now when it starts by itself.
        [](UICountdown& c, const ComponentFields& f) {
            const bool named = f.has("targetLabel");
            onceBuilt(c, f, [named](UICountdown& t) {
                if (named)
                    if (toolkit::Label* label = t.targetLabel.get()) t.originalText = label->text();
                if (t.startAuto && t.isActiveAndEnabled() && !t.Running()) t.StartCountdown();
            });
        });

    kinds.declare<UIBarrage>(
        "UIBarrage",
        {kind::field<&UIBarrage::speed>("speed"), kind::field<&UIBarrage::scale>("scale"),
         kind::field<&UIBarrage::MaxLabelNum>("MaxLabelNum"),
         kind::field<&UIBarrage::IsDebug>("IsDebug"),
         kind::field<&UIBarrage::BarrageInterval>("BarrageInterval"),
         kind::object<&UIBarrage::barrageLabelObj>("barrageLabelObj"),
         kind::field<&UIBarrage::height>("height")});
    kinds.declare<UIBarrageCell>("UIBarrageCell",
                                 {kind::field<&UIBarrageCell::fromPoint>("fromPoint"),
                                  kind::field<&UIBarrageCell::toPoint>("toPoint")},
                                 // The label and the tween may come after the cell on its object.
                                 [](UIBarrageCell& c, const ComponentFields& f) {
                                     onceBuilt(c, f, [](UIBarrageCell& t) {
                                         if (!t._mLable)
                                             t._mLable = t.object().getBehaviour<toolkit::Label>();
                                         if (!t._mTweenPos)
                                             t._mTweenPos =
                                                 t.object().getBehaviour<toolkit::TweenPosition>();
                                     });
                                 });
    kinds.declare<UIDialoguePanel>(
        "UIDialoguePanel",
        {kind::field<&UIDialoguePanel::okBtnPos_side>("okBtnPos_side"),
         kind::field<&UIDialoguePanel::okBtnPos_center>("okBtnPos_center")},
        [](UIDialoguePanel& d, const ComponentFields& f) {
            onceBuilt(d, f, [](UIDialoguePanel& t) { t.findLabels(); });
        });

    kinds.declare<QVSprFillControl>(
        "QVSprFillControl", {kind::component<&QVSprFillControl::m_sprite>("m_sprite"),
                             kind::object<&QVSprFillControl::m_FlowObject>("m_FlowObject"),
                             kind::component<&QVSprFillControl::m_valueLabel>("m_valueLabel"),
                             kind::field<&QVSprFillControl::lerpVal>("lerpVal"),
                             kind::field<&QVSprFillControl::b_isInvert>("b_isInvert"),
                             kind::field<&QVSprFillControl::m_StartValue>("m_StartValue"),
                             kind::field<&QVSprFillControl::m_EndValue>("m_EndValue"),
                             kind::field<&QVSprFillControl::m_LabStartValue>("m_LabStartValue"),
                             kind::field<&QVSprFillControl::m_LabEndValue>("m_LabEndValue"),
                             kind::field<&QVSprFillControl::m_totalVal>("m_totalVal"),
                             kind::field<&QVSprFillControl::m_LabtotalVal>("m_LabtotalVal")});
    kinds.declare<UIStepProgressBar>(
        "UIStepProgressBar",
        {kind::field<&UIStepProgressBar::stepNumber>("stepNumber"),
         kind::object<&UIStepProgressBar::activeStateGo>("activeStateGo"),
         kind::object<&UIStepProgressBar::unActiveStateGo>("unActiveStateGo")});

    kinds.declare<LuckyDraw>("LuckyDraw", {kind::field<&LuckyDraw::count>("count"),
                                           kind::field<&LuckyDraw::rollCount>("rollCount"),
                                           kind::component<&LuckyDraw::tween>("tween")});
    kinds.declare<ItemFlyAction>("ItemFlyAction",
                                 {kind::object<&ItemFlyAction::target>("target"),
                                  kind::field<&ItemFlyAction::inTime>("inTime"),
                                  kind::field<&ItemFlyAction::delayTime>("delayTime"),
                                  kind::field<&ItemFlyAction::distance>("distance"),
                                  kind::field<&ItemFlyAction::inActionType>("inActionType"),
                                  kind::field<&ItemFlyAction::outActionType>("outActionType")});

    kinds.declare<RunWord>(
        "RunWord",
        {kind::object<&RunWord::Point_5>("Point_5"), kind::component<&RunWord::BG>("BG"),
         kind::component<&RunWord::Label>("Label"), kind::object<&RunWord::LabelBox>("LabelBox"),
         kind::field<&RunWord::speed>("speed")});
    kinds.declare<CircleUse>(
        "CircleUse",
        {kind::component<&CircleUse::panel>("panel"), kind::component<&CircleUse::grid>("grid"),
         kind::object<&CircleUse::pointGO>("pointGO"), kind::field<&CircleUse::MyX>("MyX"),
         kind::field<&CircleUse::R>("R")});
    kinds.declare<UIDrawLine>("UIDrawLine", {kind::object<&UIDrawLine::lineTarget>("lineTarget")});
    kinds.declare<TitleAnim>("TitleAnim", {}, [](TitleAnim& t, const ComponentFields& f) {
        onceBuilt(t, f, [](TitleAnim& a) { a.findAnim(); });
    });
}

}  // namespace

void registerComponentKinds(ComponentRegistry& registry) {
    if (registry.contains("UITemplate")) return;
    addHelpers(registry);
    addButtons(registry);
    addCells(registry);
    addRunning(registry);
    registerListKinds(registry);
}

void registerComponentKinds() {
    registerComponentKinds(ComponentRegistry::shared());
}

}  // namespace ui
