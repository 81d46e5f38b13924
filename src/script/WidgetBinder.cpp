#include "script/WidgetBinder.h"

#include <string>
#include <vector>

#include "engine/Object.h"
#include "script/CSHelper.h"
#include "script/ComponentBinding.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "toolkit/Widget.h"
#include "ui/ButtonEx.h"
#include "ui/FaceUse.h"
#include "ui/ItemCell.h"
#include "ui/LuckyDraw.h"
#include "ui/QVGuideComponent.h"
#include "ui/QVGuideManager.h"
#include "ui/QVLinkTextLabel.h"
#include "ui/QVNavNodeControl.h"
#include "ui/QVSprFillControl.h"
#include "ui/SmallWidgets.h"
#include "ui/UIBarrage.h"
#include "ui/UICountdown.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIGridEx.h"
#include "ui/UIRenderQueue.h"
#include "ui/UIRichText.h"

namespace script {

namespace {

using binding::componentField;
using binding::componentReadOnly;
using binding::declareComponent;
using binding::enumField;
using lua::guarded;

engine::Object* objectOf(engine::Transform* t) {
    return t != nullptr ? &t->object() : nullptr;
}

// A script function as a native action without arguments (none for nil).
std::function<void()> action(LuaFunctionRef f) {
    if (!f) return nullptr;
    return [f] { CSHelper::CallFunction(f, {}); };
}

// ---- item cells ----

// The display operations both forms of the cell have.
template <class Cell>
std::vector<lua::Method> cellMethods() {
    using C = lua::Of<Cell>;
    return {C::template method<&Cell::SetLuaData>("SetLuaData"),
            C::template method<&Cell::SetIcon>("SetIcon"),
            C::template method<&Cell::SetColorBg>("SetColorBg"),
            C::template method<&Cell::SetNumber>("SetNumber"),
            C::template method<&Cell::SetFragment>("SetFragment"),
            C::template method<&Cell::SetEffectView>("SetEffectView"),
            C::template method<&Cell::SetStar>("SetStar"),
            C::template method<&Cell::SetUp>("SetUp"),
            C::template method<&Cell::SetSelect>("SetSelect"),
            C::template method<&Cell::IsSelect>("IsSelect"),
            C::template method<&Cell::SetMask>("SetMask"),
            C::template method<&Cell::SetEBD>("SetEBD"),
            C::template method<&Cell::SetSuit>("SetSuit"),
            C::template method<&Cell::SetLevel>("SetLevel"),
            C::template method<&Cell::SetDarkVisible>("SetDarkVisible"),
            C::template method<&Cell::ShowBD>("ShowBD"),
            C::template method<&Cell::SetLock>("SetLock"),
            C::template method<&Cell::SetDeleteVisible>("SetDeleteVisible")};
}

template <class Cell>
std::vector<lua::Field> cellFields() {
    using C = lua::Of<Cell>;
    return {componentReadOnly<Cell, &Cell::Icon>("Icon"),
            componentReadOnly<Cell, &Cell::mask>("mask"),
            componentReadOnly<Cell, &Cell::Num>("Num"),
            componentReadOnly<Cell, &Cell::Bind>("Bind"),
            componentReadOnly<Cell, &Cell::select>("select"),
            componentReadOnly<Cell, &Cell::up>("up"),
            componentReadOnly<Cell, &Cell::suitBg>("suitBg"),
            componentReadOnly<Cell, &Cell::suit>("suit"),
            componentReadOnly<Cell, &Cell::level>("level"),
            componentReadOnly<Cell, &Cell::Fragment>("Fragment"),
            C::template readOnly<&Cell::effectGO>("effectGO"),
            C::template readOnly<&Cell::star>("star"),
            C::template readOnly<&Cell::DataLuaTable>("DataLuaTable"),
            C::template field<&Cell::OnClickGo>("OnClickGo"),
            C::template field<&Cell::isShowTips>("isShowTips"),
            C::template readOnly<&Cell::EDBType>("EDBType"),
            C::template field<&Cell::pathStr>("pathStr")};
}

// The cells of the class ever set up that are still alive.
template <class Cell>
ScriptArgs liveCells() {
    ScriptArgs out;
    for (const auto& ref : Cell::wkList())
        if (Cell* cell = ref.get()) out.push_back(NativeRef::of(cell));
    return out;
}

ui::ItemCell* newItemCell(engine::Object* parent) {
    return ui::ItemCell::Create(parent);
}
std::string printPath(engine::Object* object) {
    return ui::ItemCellParts::PrintPath(object);
}
engine::Object* darkOf(ui::ItemCell& c) {
    auto* dark = c.Dark.get();
    return dark != nullptr ? &dark->object() : nullptr;
}

void bindCells(lua_State* L) {
    using C = lua::Of<ui::ItemCell>;
    auto methods = cellMethods<ui::ItemCell>();
    methods.insert(methods.end(), {C::method<&ui::ItemCell::SetParent>("SetParent"),
                                   C::method<&ui::ItemCell::Destroy>("Destroy"),
                                   C::method<&ui::ItemCell::SetData>("SetData"),
                                   C::method<&ui::ItemCell::SetNormalBG>("SetNormalBG"),
                                   C::method<&ui::ItemCell::SetExpired>("SetExpired"),
                                   C::method<&ui::ItemCell::SetTransferMark>("SetTransferMark"),
                                   C::method<&ui::ItemCell::OnClickLock>("OnClickLock"),
                                   C::method<&ui::ItemCell::OnClickDelete>("OnClickDelete"),
                                   C::method<&ui::ItemCell::OnClickAdd>("OnClickAdd"),
                                   C::method<&ui::ItemCell::SetAdd>("SetAdd")});
    auto fields = cellFields<ui::ItemCell>();
    fields.insert(fields.end(), {C::property<&darkOf>("Dark"),
                                 componentReadOnly<ui::ItemCell, &ui::ItemCell::BG>("BG"),
                                 C::readOnly<&ui::ItemCell::Expired>("Expired"),
                                 C::readOnly<&ui::ItemCell::m_tranferMark>("m_tranferMark"),
                                 C::readOnly<&ui::ItemCell::gameObject>("gameObject"),
                                 C::readOnly<&ui::ItemCell::parentGo>("parentGo"),
                                 C::field<&ui::ItemCell::normalBG>("normalBG")});
    lua::defineObjects<ui::ItemCell>(L, "ItemCell", methods, fields);
    lua::defineStatics(
        L, "ItemCell",
        {lua::fn<&newItemCell>("New"),
         lua::fn<&ui::ItemCellParts::ToTimeFormatHHMMSS>("ToTimeFormatHHMMSS"),
         lua::fn<&printPath>("PrintPath"), lua::fn<&ui::ItemCell::ShowICNow>("ShowICNow")},
        {lua::property<&liveCells<ui::ItemCell>>("wkList")});

    using X = lua::Of<ui::ItemCellEx>;
    auto exMethods = cellMethods<ui::ItemCellEx>();
    exMethods.insert(exMethods.end(),
                     {X::method<&ui::ItemCellEx::SetNumberColor>("SetNumberColor"),
                      X::method<&ui::ItemCellEx::setRequireNumber>("setRequireNumber"),
                      X::method<&ui::ItemCellEx::SetBindIconActive>("SetBindIconActive"),
                      X::method<&ui::ItemCellEx::CleanBG>("CleanBG"),
                      X::method<&ui::ItemCellEx::SetCD>("SetCD")});
    auto exFields = cellFields<ui::ItemCellEx>();
    exFields.insert(exFields.end(), {componentReadOnly<ui::ItemCellEx, &ui::ItemCellEx::BD>("BD"),
                                     X::readOnly<&ui::ItemCellEx::Dark>("Dark"),
                                     X::field<&ui::ItemCellEx::OnClickLockGo>("OnClickLockGo"),
                                     X::field<&ui::ItemCellEx::LockTimeInt>("LockTimeInt"),
                                     X::readOnly<&ui::ItemCellEx::requireNumber>("requireNumber"),
                                     X::readOnly<&ui::ItemCellEx::state>("state")});
    declareComponent<ui::ItemCellEx>(
        L, "ItemCellEx", exMethods, exFields,
        {lua::fn<&ui::ItemCellParts::ToTimeFormatHHMMSS>("ToTimeFormatHHMMSS"),
         lua::fn<&printPath>("PrintPath"), lua::fn<&ui::ItemCellEx::ShowICNow>("ShowICNow")},
        {lua::property<&liveCells<ui::ItemCellEx>>("wkList")});
}

// ---- the extended button ----

int buttonState(ui::ButtonEx& b) {
    return static_cast<int>(b.state());
}
void setButtonState(ui::ButtonEx& b, int state) {
    b.setState(static_cast<ui::ButtonEx::State>(state));
}
void setState(ui::ButtonEx& b, int state, bool instant) {
    b.SetState(static_cast<ui::ButtonEx::State>(state), instant);
}
void setBtnExEnble(ui::ButtonEx&, engine::Object* object, bool enabled) {
    if (object != nullptr) ui::ButtonEx::SetBtnExEnble(*object, enabled);
}

void bindButton(lua_State* L) {
    using B = lua::Of<ui::ButtonEx>;
    declareComponent<ui::ButtonEx>(
        L, "ButtonEx",
        {B::method<&ui::ButtonEx::SetButtonCD>("SetButtonCD"),
         B::method<&ui::ButtonEx::ResetDefaultColor>("ResetDefaultColor"),
         B::method<&ui::ButtonEx::ResetWhiteColor>("ResetWhiteColor"),
         B::method<&ui::ButtonEx::CacheDefaultColor>("CacheDefaultColor"),
         B::method<&ui::ButtonEx::SetBtnName>("SetBtnName"), B::method<&setState>("SetState"),
         B::method<&ui::ButtonEx::UpdateColor>("UpdateColor"),
         B::method<&setBtnExEnble>("SetBtnExEnble")},
        {B::property<&ui::ButtonEx::isEnabled, &ui::ButtonEx::setIsEnabled>("isEnabled"),
         B::property<&buttonState, &setButtonState>("state"),
         B::field<&ui::ButtonEx::tweenTarget>("tweenTarget"),
         B::field<&ui::ButtonEx::CanUse>("CanUse"),
         B::field<&ui::ButtonEx::isUseColorState>("isUseColorState"),
         B::field<&ui::ButtonEx::isUseSizeState>("isUseSizeState"),
         B::field<&ui::ButtonEx::isDragOverPress>("isDragOverPress"),
         componentField<ui::ButtonEx, &ui::ButtonEx::label>("label"),
         enumField<ui::ButtonEx, &ui::ButtonEx::SizeStateType>("SizeStateType"),
         B::field<&ui::ButtonEx::SoundId>("SoundId"),
         B::field<&ui::ButtonEx::ButtonCD>("ButtonCD")});
}

// ---- rich text, links, red points and navigation nodes ----

void updateAll(ui::UIRichText& r) {
    r.UpdateContent();
}
void updateWith(ui::UIRichText& r, const std::string& text) {
    r.UpdateContent(text);
}

ui::QVGuideManager* guideManager() {
    return &ui::QVGuideManager::Instance();
}
// A node's red-point state: a table {nodeId, showReadPoint}, or nil.
int guideState(lua_State* L) {
    ui::QVGuideManager& m = lua::detail::self<ui::QVGuideManager>(L);
    const ui::GuideState* state = m.getState(lua::Arg<std::string>::get(L, 2));
    if (state == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, 0, 2);
    lua_pushlstring(L, state->nodeId.data(), state->nodeId.size());
    lua_setfield(L, -2, "nodeId");
    lua_pushboolean(L, state->showReadPoint);
    lua_setfield(L, -2, "showReadPoint");
    return 1;
}

std::string badgeNodeId(ui::QVGuideComponent& g) {
    return g.NodeId();
}
void setBadgeNodeId(ui::QVGuideComponent& g, const std::string& id) {
    g.NodeId(id);
}
bool badgeState(ui::QVGuideComponent& g) {
    return g.RedPointState();
}
void setBadgeState(ui::QVGuideComponent& g, bool show) {
    g.RedPointState(show);
}
std::string navNodeId(ui::QVNavNodeControl& n) {
    return n.NodeId();
}
void setNavNodeId(ui::QVNavNodeControl& n, const std::string& id) {
    n.NodeId(id);
}

ScriptArgs faceNames() {
    ScriptArgs out;
    for (const std::string& name : ui::FaceUse::SpriteNameList()) out.push_back(name);
    return out;
}

void bindTexts(lua_State* L) {
    using R = lua::Of<ui::UIRichText>;
    declareComponent<ui::UIRichText>(L, "UIRichText",
                                     {R::method<&ui::UIRichText::SetContent>("SetContent"),
                                      R::method<&ui::UIRichText::Append>("Append"),
                                      R::overloads<&updateAll, &updateWith>("UpdateContent"),
                                      R::method<&ui::UIRichText::RemoveAll>("RemoveAll"),
                                      R::method<&ui::UIRichText::Reset>("Reset"),
                                      R::method<&ui::UIRichText::UpdateBg>("UpdateBg")},
                                     {R::field<&ui::UIRichText::labelTemplate>("labelTemplate"),
                                      R::field<&ui::UIRichText::bg>("bg"),
                                      R::field<&ui::UIRichText::spriteTemplate>("spriteTemplate"),
                                      R::field<&ui::UIRichText::constrainWidth>("constrainWidth"),
                                      R::field<&ui::UIRichText::startWidth>("startWidth")});

    using U = lua::Of<ui::FaceUse>;
    declareComponent<ui::FaceUse>(L, "FaceUse", {},
                                  {componentField<ui::FaceUse, &ui::FaceUse::us>("us"),
                                   U::field<&ui::FaceUse::SpriteCount>("SpriteCount"),
                                   U::field<&ui::FaceUse::Space>("Space")},
                                  {}, {lua::property<&faceNames>("SpriteNameList")});

    using K = lua::Of<ui::QVLinkTextLabel>;
    declareComponent<ui::QVLinkTextLabel>(
        L, "QVLinkTextLabel",
        {K::method<&ui::QVLinkTextLabel::SetClickCallBack>("SetClickCallBack")},
        {K::field<&ui::QVLinkTextLabel::OnClickCallBack>("OnClickCallBack")});
}

void bindGuides(lua_State* L) {
    using M = lua::Of<ui::QVGuideManager>;
    using ui::QVGuideManager;
    lua::defineObjects<QVGuideManager>(L, "QVGuideManager",
                                       {M::method<&QVGuideManager::setRedPoint>("setRedPoint"),
                                        {"getState", &guarded<&guideState>}});
    lua::defineStatics(L, "QVGuideManager",
                       {lua::fn<&QVGuideManager::getGuideComponent>("getGuideComponent"),
                        lua::fn<&QVGuideManager::addGuide>("addGuide"),
                        lua::fn<&QVGuideManager::removeGuide>("removeGuide"),
                        lua::fn<&QVGuideManager::onNodeIdUpdate>("onNodeIdUpdate"),
                        lua::fn<&QVGuideManager::addNavNode>("addNavNode"),
                        lua::fn<&QVGuideManager::removeNavNode>("removeNavNode"),
                        lua::fn<&QVGuideManager::getNavNodeControl>("getNavNodeControl"),
                        lua::fn<&QVGuideManager::updateNavNodeControlId>("updateNavNodeControlId")},
                       {lua::property<&guideManager>("Instance")});

    using G = lua::Of<ui::QVGuideComponent>;
    declareComponent<ui::QVGuideComponent>(
        L, "QVGuideComponent",
        {G::method<&ui::QVGuideComponent::onRedPointTrigger>("onRedPointTrigger")},
        {G::property<&badgeNodeId, &setBadgeNodeId>("NodeId"),
         G::property<&badgeState, &setBadgeState>("RedPointState"),
         G::readOnly<&ui::QVGuideComponent::nodeId>("nodeId"),
         G::field<&ui::QVGuideComponent::jobType>("jobType"),
         G::field<&ui::QVGuideComponent::SpritePosition>("SpritePosition"),
         componentField<ui::QVGuideComponent, &ui::QVGuideComponent::RelativeWidget>(
             "RelativeWidget"),
         G::field<&ui::QVGuideComponent::TargetGo>("TargetGo")});

    using N = lua::Of<ui::QVNavNodeControl>;
    declareComponent<ui::QVNavNodeControl>(
        L, "QVNavNodeControl",
        {N::method<&ui::QVNavNodeControl::AddOnClickEvent>("AddOnClickEvent"),
         N::method<&ui::QVNavNodeControl::RemoveOnClickEvent>("RemoveOnClickEvent"),
         N::method<&ui::QVNavNodeControl::TriggerNav>("TriggerNav")},
        {N::property<&navNodeId, &setNavNodeId>("NodeId"),
         N::field<&ui::QVNavNodeControl::SendCreateGameEvent>("SendCreateGameEvent"),
         componentField<ui::QVNavNodeControl, &ui::QVNavNodeControl::targetWidget>(
             "targetWidget")});
}

// ---- UI effects ----

ui::UIEffectMgr* effectManager() {
    return ui::UIEffectMgr::instance();
}
engine::Object* effectRoot() {
    return objectOf(ui::UIEffectMgr::mTranRoot());
}
void setEffectRoot(engine::Transform* root) {
    ui::UIEffectMgr::mTranRoot(root);
}
toolkit::Panel* panelOf(engine::Object* object) {
    return binding::componentOf<toolkit::Panel>(object);
}
engine::Object* effectById(int queue, int id, engine::Object* parent) {
    return ui::UIEffectMgr::GetEffectById(queue, id, parent);
}
engine::Object* effectClipped(int queue, int id, engine::Object* parent, engine::Object* clip) {
    return ui::UIEffectMgr::GetEffectById_clipping(queue, id, parent, panelOf(clip));
}
void panelClip(engine::Object* effect, engine::Object* clip) {
    ui::UIEffectMgr::checkPanelClip(effect, panelOf(clip));
}
void moveEffect(engine::Object* fx, engine::Object* parent) {
    ui::UIEffectMgr::MoveEffect(fx, parent);
}
// The same, called on the manager.
engine::Object* effectByIdOn(ui::UIEffectMgr&, int queue, int id, engine::Object* parent) {
    return effectById(queue, id, parent);
}
engine::Object* effectClippedOn(ui::UIEffectMgr&, int queue, int id, engine::Object* parent,
                                engine::Object* clip) {
    return effectClipped(queue, id, parent, clip);
}
void panelClipOn(ui::UIEffectMgr&, engine::Object* effect, engine::Object* clip) {
    panelClip(effect, clip);
}
void moveEffectOn(ui::UIEffectMgr&, engine::Object* fx, engine::Object* parent) {
    moveEffect(fx, parent);
}

void bindEffects(lua_State* L) {
    using E = lua::Of<ui::UIEffectMgr>;
    lua::defineObjects<ui::UIEffectMgr>(
        L, "UIEffectMgr",
        {E::method<&effectByIdOn>("GetEffectById"),
         E::method<&effectClippedOn>("GetEffectById_clipping"),
         E::method<&panelClipOn>("checkPanelClip"), E::method<&moveEffectOn>("MoveEffect")});
    lua::defineStatics(
        L, "UIEffectMgr",
        {lua::fn<&effectById>("GetEffectById"), lua::fn<&effectClipped>("GetEffectById_clipping"),
         lua::fn<&panelClip>("checkPanelClip"), lua::fn<&moveEffect>("MoveEffect")},
        {lua::property<&effectManager>("instance"),
         lua::property<&effectRoot, &setEffectRoot>("mTranRoot")});
}

// ---- the side-arranged grid ----

ScriptArgs childList(ui::UIGridEx& g) {
    ScriptArgs out;
    for (engine::Transform* t : g.GetChildList()) out.push_back(ObjectRef(objectOf(t)));
    return out;
}
engine::Object* childAt(ui::UIGridEx& g, int index) {
    return objectOf(g.GetChild(index));
}
void addChild(ui::UIGridEx& g, engine::Transform* child) {
    g.AddChild(child);
}
void addChildSorted(ui::UIGridEx& g, engine::Transform* child, bool sort) {
    g.AddChild(child, sort);
}
LuaFunctionRef noFunction(ui::UIGridEx&) {
    return nullptr;  // a native action has no script form
}
void setOnReposition(ui::UIGridEx& g, LuaFunctionRef f) {
    g.onReposition = action(std::move(f));
}
int indexOf(ui::UIGridEx& g, engine::Transform* child) {
    return g.GetIndex(child);
}
bool byName(engine::Transform* a, engine::Transform* b) {
    return ui::UIGridEx::SortByName(a, b);
}
bool byX(engine::Transform* a, engine::Transform* b) {
    return ui::UIGridEx::SortHorizontal(a, b);
}
bool byY(engine::Transform* a, engine::Transform* b) {
    return ui::UIGridEx::SortVertical(a, b);
}
void requestReposition(ui::UIGridEx& g, bool on) {
    g.repositionNow(on);
}
bool repositionRequested(ui::UIGridEx& g) {
    return g.mReposition;
}

void bindGrid(lua_State* L) {
    using G = lua::Of<ui::UIGridEx>;
    using ui::UIGridEx;
    declareComponent<UIGridEx>(
        L, "UIGridEx",
        {G::method<&UIGridEx::Reposition>("Reposition"), G::method<&childList>("GetChildList"),
         G::method<&childAt>("GetChild"), G::method<&indexOf>("GetIndex"),
         G::overloads<&addChild, &addChildSorted>("AddChild"),
         G::method<&UIGridEx::RemoveChild>("RemoveChild"),
         G::method<&UIGridEx::ConstrainWithinPanel>("ConstrainWithinPanel")},
        {enumField<UIGridEx, &UIGridEx::arrangement>("arrangement"),
         enumField<UIGridEx, &UIGridEx::sorting>("sorting"),
         enumField<UIGridEx, &UIGridEx::pivot>("pivot"),
         G::field<&UIGridEx::maxPerLine>("maxPerLine"),
         enumField<UIGridEx, &UIGridEx::cellArrangement>("cellArrangement"),
         G::field<&UIGridEx::cellWidth>("cellWidth"), G::field<&UIGridEx::cellHeight>("cellHeight"),
         G::field<&UIGridEx::animateSmoothly>("animateSmoothly"),
         G::field<&UIGridEx::hideInactive>("hideInactive"),
         G::field<&UIGridEx::keepWithinPanel>("keepWithinPanel"),
         G::field<&UIGridEx::sorted>("sorted"),
         G::property<&noFunction, &setOnReposition>("onReposition"),
         // Written to ask for a layout; reads whether one is pending.
         G::property<&repositionRequested, &requestReposition>("repositionNow")},
        {lua::fn<&byName>("SortByName"), lua::fn<&byX>("SortHorizontal"),
         lua::fn<&byY>("SortVertical")});
}

// ---- countdown, barrage, fill bars ----

ScriptArgs laneHeights(ui::UIBarrage& b) {
    ScriptArgs out;
    for (int h : b.height) out.push_back(static_cast<int64_t>(h));
    return out;
}
void setLaneHeights(ui::UIBarrage& b, const ScriptArgs& heights) {
    b.height.clear();
    for (const ScriptValue& v : heights) {
        if (const auto* d = std::get_if<double>(&v)) b.height.push_back(static_cast<int>(*d));
        if (const auto* i = std::get_if<int64_t>(&v)) b.height.push_back(static_cast<int>(*i));
    }
}
int lanes(lua_State* L) {
    ui::UIBarrage* b = lua::detail::selfOrNull<ui::UIBarrage>(L);
    if (b == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, static_cast<int>(b->lineList.size()), 0);
    for (std::size_t k = 0; k < b->lineList.size(); ++k) {
        const ui::UIBarrage::Line& line = b->lineList[k];
        lua_createtable(L, 0, 3);
        lua_pushinteger(L, line.index);
        lua_setfield(L, -2, "index");
        lua_pushnumber(L, line.height);
        lua_setfield(L, -2, "height");
        lua_pushboolean(L, line.canSet);
        lua_setfield(L, -2, "canSet");
        lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
    return 1;
}
void startLine(ui::UIBarrageCell& c, const std::string& text, float speed, int fontSize,
               float laneY, LuaFunctionRef laneFree) {
    std::function<void(int)> free;
    if (laneFree)
        free = [laneFree](int lane) { CSHelper::CallFunction(laneFree, {int64_t{lane}}); };
    c.StatBarrage(text, speed, fontSize, laneY, std::move(free));
}

float fillStart(ui::QVSprFillControl& c) {
    return c.StartValue();
}
void setFillStart(ui::QVSprFillControl& c, float v) {
    c.StartValue(v);
}
int fillEnd(ui::QVSprFillControl& c) {
    return c.EndValue();
}
void setFillEnd(ui::QVSprFillControl& c, int v) {
    c.EndValue(v);
}
float labelStart(ui::QVSprFillControl& c) {
    return c.LabStartValue();
}
void setLabelStart(ui::QVSprFillControl& c, float v) {
    c.LabStartValue(v);
}
int labelEnd(ui::QVSprFillControl& c) {
    return c.LabEndValue();
}
void setLabelEnd(ui::QVSprFillControl& c, int v) {
    c.LabEndValue(v);
}
int fillTotal(ui::QVSprFillControl& c) {
    return c.TotalVal();
}
void setFillTotal(ui::QVSprFillControl& c, int v) {
    c.TotalVal(v);
}
int labelTotal(ui::QVSprFillControl& c) {
    return c.LabTotalVal();
}
void setLabelTotal(ui::QVSprFillControl& c, int v) {
    c.LabTotalVal(v);
}

void bindCounters(lua_State* L) {
    using C = lua::Of<ui::UICountdown>;
    using ui::UICountdown;
    declareComponent<UICountdown>(
        L, "UICountdown",
        {C::method<&UICountdown::StartCountdown>("StartCountdown"),
         C::method<&UICountdown::StopCountdown>("StopCountdown"),
         C::method<&UICountdown::Pause>("Pause"), C::method<&UICountdown::Resume>("Resume"),
         C::method<&UICountdown::UpdateTime>("UpdateTime"),
         C::method<&UICountdown::setTimeoutHandler>("setTimeoutHandler")},
        {C::property<&UICountdown::Running>("Running"), C::field<&UICountdown::time>("time"),
         C::field<&UICountdown::delay>("delay"),
         componentField<UICountdown, &UICountdown::targetLabel>("targetLabel"),
         C::field<&UICountdown::startAuto>("startAuto"),
         C::field<&UICountdown::onEnableCheck>("onEnableCheck"),
         C::field<&UICountdown::formatText>("formatText"),
         C::field<&UICountdown::isDateFormat>("isDateFormat"),
         C::field<&UICountdown::additionsFormat>("additionsFormat"),
         C::field<&UICountdown::timeLimit>("timeLimit"),
         C::field<&UICountdown::additionsFormatLimit>("additionsFormatLimit")});

    using B = lua::Of<ui::UIBarrage>;
    using ui::UIBarrage;
    declareComponent<UIBarrage>(
        L, "UIBarrage",
        {B::method<&UIBarrage::InsertString>("InsertString"),
         B::method<&UIBarrage::StartLabelBarrageLabel>("StartLabelBarrageLabel"),
         B::method<&UIBarrage::Excute>("Excute"),
         B::method<&UIBarrage::OnMoveFinish>("OnMoveFinish")},
        {B::field<&UIBarrage::speed>("speed"),
         B::field<&UIBarrage::scale>("scale"),
         B::field<&UIBarrage::MaxLabelNum>("MaxLabelNum"),
         B::field<&UIBarrage::IsDebug>("IsDebug"),
         B::field<&UIBarrage::BarrageInterval>("BarrageInterval"),
         B::field<&UIBarrage::barrageLabelObj>("barrageLabelObj"),
         B::property<&laneHeights, &setLaneHeights>("height"),
         {"lineList", &guarded<&lanes>, nullptr}});
    using BC = lua::Of<ui::UIBarrageCell>;
    declareComponent<ui::UIBarrageCell>(
        L, "UIBarrageCell",
        {BC::method<&startLine>("StatBarrage"),
         BC::method<&ui::UIBarrageCell::DestoryLabel>("DestoryLabel")},
        {});

    using F = lua::Of<ui::QVSprFillControl>;
    using ui::QVSprFillControl;
    declareComponent<QVSprFillControl>(
        L, "QVSprFillControl",
        {F::method<&QVSprFillControl::StartFill>("StartFill"),
         F::method<&QVSprFillControl::StopFill>("StopFill"),
         F::method<&QVSprFillControl::SetCaculateInvertFill>("SetCaculateInvertFill"),
         F::method<&QVSprFillControl::SetFinishFunc>("SetFinishFunc")},
        {F::property<&fillStart, &setFillStart>("StartValue"),
         F::property<&fillEnd, &setFillEnd>("EndValue"),
         F::property<&labelStart, &setLabelStart>("LabStartValue"),
         F::property<&labelEnd, &setLabelEnd>("LabEndValue"),
         F::property<&fillTotal, &setFillTotal>("TotalVal"),
         F::property<&labelTotal, &setLabelTotal>("LabTotalVal"),
         componentField<QVSprFillControl, &QVSprFillControl::m_sprite>("m_sprite"),
         F::field<&QVSprFillControl::m_FlowObject>("m_FlowObject"),
         componentField<QVSprFillControl, &QVSprFillControl::m_valueLabel>("m_valueLabel"),
         F::field<&QVSprFillControl::lerpVal>("lerpVal")});

    using S = lua::Of<ui::UIStepProgressBar>;
    using ui::UIStepProgressBar;
    declareComponent<UIStepProgressBar>(
        L, "UIStepProgressBar",
        {S::method<&UIStepProgressBar::SetValue>("SetValue"),
         S::method<&UIStepProgressBar::SetStep>("SetStep"),
         S::method<&UIStepProgressBar::ResetStepNumber>("ResetStepNumber")},
        {S::field<&UIStepProgressBar::stepNumber>("stepNumber"),
         S::field<&UIStepProgressBar::activeStateGo>("activeStateGo"),
         S::field<&UIStepProgressBar::unActiveStateGo>("unActiveStateGo")});
}

// ---- the reward animations and the title frame ----

void bindRewards(lua_State* L) {
    using D = lua::Of<ui::LuckyDraw>;
    using ui::LuckyDraw;
    declareComponent<LuckyDraw>(
        L, "LuckyDraw",
        {D::method<&LuckyDraw::StartDraw>("StartDraw"),
         D::method<&LuckyDraw::SetIndexChangeCallBack>("SetIndexChangeCallBack"),
         D::method<&LuckyDraw::SetFinishCallBack>("SetFinishCallBack"),
         D::method<&LuckyDraw::CleanCallBack>("CleanCallBack")},
        {D::field<&LuckyDraw::count>("count"), D::field<&LuckyDraw::rollCount>("rollCount"),
         componentField<LuckyDraw, &LuckyDraw::tween>("tween")});

    using A = lua::Of<ui::ItemFlyAction>;
    using ui::ItemFlyAction;
    declareComponent<ItemFlyAction>(
        L, "ItemFlyAction",
        {A::method<&ItemFlyAction::Play>("Play"),
         A::method<&ItemFlyAction::setFinishCallBack>("setFinishCallBack")},
        {A::field<&ItemFlyAction::target>("target"), A::field<&ItemFlyAction::inTime>("inTime"),
         A::field<&ItemFlyAction::delayTime>("delayTime"),
         A::field<&ItemFlyAction::distance>("distance"),
         enumField<ItemFlyAction, &ItemFlyAction::inActionType>("inActionType"),
         enumField<ItemFlyAction, &ItemFlyAction::outActionType>("outActionType"),
         A::field<&ItemFlyAction::callBack>("callBack")});

    using T = lua::Of<ui::TitleAnim>;
    declareComponent<ui::TitleAnim>(L, "TitleAnim",
                                    {T::method<&ui::TitleAnim::SetLuaData>("SetLuaData"),
                                     T::method<&ui::TitleAnim::SetColorBg>("SetColorBg")},
                                    {});
}

}  // namespace

void WidgetBinder::Bind(lua_State* L) {
    bindCells(L);
    bindButton(L);
    bindTexts(L);
    bindGuides(L);
    bindEffects(L);
    bindGrid(L);
    bindCounters(L);
    bindRewards(L);
}

}  // namespace script
