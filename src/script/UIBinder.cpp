#include "script/UIBinder.h"

#include <memory>
#include <string>

#include "engine/PerRun.h"
#include "engine/Tween.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "ui/AbstractUIManager.h"
#include "ui/BaseView.h"
#include "ui/QVForm.h"
#include "ui/QVNavNodeControl.h"
#include "ui/SpecialLoadingPanel.h"
#include "ui/TweenUtils.h"
#include "ui/UILoadingPanel.h"
#include "ui/UIManager.h"

namespace script::lua {

// Tween handles: the scripts hold the tween itself (a handle of a finished tween stays safe
// and changes nothing).
inline constexpr const char* kTweenClass = "Tween";

template <>
struct Arg<engine::TweenPtr> {
    using Value = engine::TweenPtr;
    static bool matches(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || toObject<engine::TweenPtr>(L, i, kTweenClass) != nullptr;
    }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return checkObject<engine::TweenPtr>(L, i, kTweenClass);
    }
};

template <>
struct Push<engine::TweenPtr> {
    static void push(lua_State* L, const engine::TweenPtr& tween) {
        if (!tween) {
            lua_pushnil(L);
            return;
        }
        pushNew<engine::TweenPtr>(L, kTweenClass, tween);
    }
};

// Templates: the scripts hold the loaded template itself (an opaque handle; nil for none).
inline constexpr const char* kTemplateClass = "ObjectTemplate";
using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

template <>
struct Arg<TemplatePtr> {
    using Value = TemplatePtr;
    static bool matches(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || toObject<TemplatePtr>(L, i, kTemplateClass) != nullptr;
    }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return checkObject<TemplatePtr>(L, i, kTemplateClass);
    }
};

template <>
struct Push<TemplatePtr> {
    static void push(lua_State* L, const TemplatePtr& t) {
        if (!t) {
            lua_pushnil(L);
            return;
        }
        pushNew<TemplatePtr>(L, kTemplateClass, t);
    }
};

}  // namespace script::lua

namespace script {

namespace {

using TemplatePtrOf = std::shared_ptr<const engine::ObjectTemplate>;
using ui::BaseView;
using ui::QVForm;
using ui::UIManager;

// ---- UIManager ----

UIManager* managerInstance() {
    return UIManager::instance();
}
float zoom() {
    return UIManager::zoom();
}
int refWidth() {
    return UIManager::refWidth;
}
int refHeight() {
    return UIManager::refHeight;
}

// The dialog's actions call the script functions (when given).
void showDialog(UIManager& m, int type, const std::string& title, const std::string& content,
                LuaFunctionRef onOk, LuaFunctionRef onCancel) {
    auto action = [](LuaFunctionRef f) -> std::function<void()> {
        if (!f) return nullptr;
        return [f] { CSHelper::CallFunction(f, {}); };
    };
    m.showDialog(type, title, content, action(std::move(onOk)), action(std::move(onCancel)));
}
engine::Object* getObjectWithTemplate(UIManager& m, const std::string& name) {
    return m.getObjectWithTemplate(name);
}
double getMemory(UIManager&) {
    return UIManager::getMemory();
}
void openView(UIManager& m, const std::string& name, const ScriptValue& data) {
    m.OpenView(name, data);
}

// The shared templates, as the scripts read and write them.
template <auto M>
TemplatePtrOf templateOf(UIManager& m) {
    return m.*M;
}
template <auto M>
void setTemplate(UIManager& m, TemplatePtrOf t) {
    m.*M = std::move(t);
}
// Runs the preload on the manager; the script function (when given) is called once it ends.
engine::Routine preloadThen(UIManager& m, LuaFunctionRef done) {
    co_await m.PreLoad();
    if (done) CSHelper::CallFunction(done, {});
}
void preload(UIManager& m, LuaFunctionRef done) {
    m.startRoutine(preloadThen(m, std::move(done)));
}

void bindUIManager(lua_State* L) {
    luaL_newmetatable(L, lua::kTemplateClass);
    lua_pushcfunction(L, &lua::destroyObject<lua::TemplatePtr>);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    using M = lua::Of<UIManager>;
    lua::defineObjects<UIManager>(
        L, "UIManager",
        {lua::Of<UIManager>::method<&openView>("OpenView"),
         M::method<&UIManager::OpenViewWithArgs>("OpenViewWithArgs"),
         M::method<&UIManager::CloseView>("CloseView"),
         M::method<&UIManager::CloseAll>("CloseAll"),
         M::method<&UIManager::CloseAllExpect>("CloseAllExpect"),
         M::method<&UIManager::CloseAllWithType>("CloseAllWithType"),
         M::method<&UIManager::DestoryView>("DestoryView"),
         M::method<&UIManager::DestoryAll>("DestoryAll"),
         M::method<&UIManager::ReloadAllOpenView>("ReloadAllOpenView"),
         M::method<&UIManager::isOpened>("isOpened"),
         M::method<&UIManager::isLoading>("isLoading"),
         M::method<&UIManager::hasViewOpenedWithType>("hasViewOpenedWithType"),
         M::method<&UIManager::ThereIsAnyPanelOpened>("ThereIsAnyPanelOpened"),
         M::method<&UIManager::GetBaseViewByViewName>("GetBaseViewByViewName"),
         M::method<&UIManager::canOpenView>("canOpenView"),
         M::method<&UIManager::canLoadView>("canLoadView"),
         M::method<&UIManager::getCurrentState>("getCurrentState"),
         M::method<&UIManager::checkCurrentUIState>("checkCurrentUIState"),
         M::method<&UIManager::showPendingView>("showPendingView"),
         M::method<&UIManager::SetInViewPandingCache>("SetInViewPandingCache"),
         M::method<&UIManager::UpDataViewLayer>("UpDataViewLayer"),
         M::method<&UIManager::SetMainCamera>("SetMainCamera"),
         M::method<&UIManager::SetUIVisible>("SetUIVisible"),
         M::method<&UIManager::isUIVisible>("isUIVisible"),
         M::method<&UIManager::UISelfAdaption>("UISelfAdaption"),
         M::method<&UIManager::GetUIRootActiveHeight>("GetUIRootActiveHeight"),
         M::method<&UIManager::GetScreenSize>("GetScreenSize"),
         M::method<&showDialog>("showDialog"),
         M::method<&getObjectWithTemplate>("getObjectWithTemplate"),
         M::method<&getMemory>("getMemory"),
         M::method<&UIManager::ReInit>("ReInit"),
         M::method<&preload>("PreLoad")},
        {M::field<&UIManager::LoadingViewGo>("LoadingViewGo"),
         M::field<&UIManager::loadingPanel>("loadingPanel"),
         M::field<&UIManager::flyText>("flyText"), M::field<&UIManager::arrowMark>("arrowMark"),
         M::property<&templateOf<&UIManager::ItemCellGo>, &setTemplate<&UIManager::ItemCellGo>>(
             "ItemCellGo"),
         M::property<&templateOf<&UIManager::namePad>, &setTemplate<&UIManager::namePad>>(
             "namePad"),
         M::property<&templateOf<&UIManager::ComViewGo>, &setTemplate<&UIManager::ComViewGo>>(
             "ComViewGo"),
         M::property<&UIManager::getCurrentState>("FSM")});
    const std::vector<lua::Property> statics = {
        lua::property<&managerInstance>("instance"), lua::property<&zoom>("zoom"),
        lua::property<&refWidth>("refWidth"), lua::property<&refHeight>("refHeight")};
    lua::defineStatics(L, "UIManager", {}, statics);
    lua::defineStatics(L, "AbstractUIManager", {}, {lua::property<&managerInstance>("instance")});
}

// ---- BaseView ----

QVForm* formOf(BaseView& v) {
    return v.form.get();
}
std::string viewName(BaseView& v) {
    return v.name();
}
engine::Object* rootOf(BaseView& v) {
    return v.rootObject.get();
}
void turnWithData(BaseView& v, const ScriptValue& data) {
    v.TurnToOtherView(data);
}
void turnToOther(BaseView& v, const ScriptValue& data, const std::string& other,
                 const ScriptValue& otherData) {
    v.TurnToOtherView(data, other, otherData);
}
// The callback gets the name the copy was given (the loaded template has no script form).
BaseView::SubViewLoaded subViewCallback(LuaFunctionRef f) {
    if (!f) return nullptr;
    return [f](std::shared_ptr<const engine::ObjectTemplate>, const std::string& name) {
        CSHelper::CallFunction(f, {ScriptValue{}, name});
    };
}
bool attachSubView(BaseView& v, const std::string& templatePath, const std::string& name,
                   LuaFunctionRef callback, const std::string& path) {
    return v.AttachSubView(templatePath, name, subViewCallback(std::move(callback)), path);
}
bool attachTemplate(BaseView& v, const std::string& templatePath, const std::string& name,
                    engine::Object* parent, LuaFunctionRef callback) {
    return v.attachTemplate(templatePath, name, parent, subViewCallback(std::move(callback)));
}
std::string printPath(engine::Object* object) {
    return BaseView::PrintPath(object);
}
// The views of the diagnostic list that are still alive.
ScriptArgs liveViews() {
    ScriptArgs out;
    for (const auto& weak : BaseView::wkList())
        if (auto view = weak.lock()) out.push_back(NativeRef::of(view.get()));
    return out;
}
// A list of views the script sets (what is not a view is left out).
void setLiveViews(const ScriptArgs& views) {
    auto& list = BaseView::wkList();
    list.clear();
    for (const ScriptValue& v : views)
        if (const auto* r = std::get_if<NativeRef>(&v))
            if (BaseView* view = r->get<BaseView>()) list.push_back(view->weak_from_this());
}

void bindBaseView(lua_State* L) {
    using V = lua::Of<BaseView>;
    lua::defineObjects<BaseView>(
        L, "BaseView",
        {V::method<&BaseView::AddOnClickEvent>("AddOnClickEvent"),
         V::method<&BaseView::AddOnPressEvent>("AddOnPressEvent"),
         V::method<&BaseView::AddOnDragEvent>("AddOnDragEvent"),
         V::method<&BaseView::AddOnLongClickEvent>("AddOnLongClickEvent"),
         V::method<&BaseView::AddEvent>("AddEvent"),
         V::method<&BaseView::RemoveClickEvent>("RemoveClickEvent"),
         V::method<&BaseView::ClearClick>("ClearClick"),
         V::method<&BaseView::CloseView>("CloseView"),
         V::method<&BaseView::ReloadConfigUI>("ReloadConfigUI"),
         V::method<&BaseView::Update>("Update"), V::method<&BaseView::OnVisible>("OnVisible"),
         V::method<&BaseView::SetCallBackView>("SetCallBackView"),
         V::overloads<&turnWithData, &turnToOther>("TurnToOtherView"),
         V::method<&attachSubView>("AttachSubView"), V::method<&attachTemplate>("attachTemplate")},
        {V::field<&BaseView::pathStr>("pathStr"), V::readOnly<&BaseView::isOpened>("isOpened"),
         V::property<&rootOf>("rootObject"), V::property<&formOf>("form"),
         V::property<&viewName>("name"), V::property<&BaseView::BaseDepth>("BaseDepth"),
         V::property<&BaseView::BaseRenderQueue>("BaseRenderQueue"),
         V::readOnly<&BaseView::openDuration>("openDuration")});
    lua::defineStatics(L, "BaseView",
                       {lua::fn<&printPath>("PrintPath"), lua::fn<&BaseView::ShowNow>("ShowNow")},
                       {lua::property<&liveViews, &setLiveViews>("wkList")});
}

// ---- QVForm ----

// A script close action gets the clicked object.
void setCloseDelegate(QVForm& f, LuaFunctionRef action) {
    if (!action) {
        f.closeDelegate = nullptr;
        return;
    }
    f.closeDelegate = [action](engine::Object* clicked) {
        CSHelper::CallFunction(action, {engine::Ref<engine::Object>(clicked)});
    };
}
LuaFunctionRef closeDelegateOf(QVForm&) {
    return nullptr;  // a native action has no script form
}

// The frames the scripts make live as long as their frame root does.
struct ScriptForms {
    std::vector<std::shared_ptr<QVForm>> forms;
};
QVForm* createForm(engine::Object* frameRoot) {
    auto& kept = engine::perRun<ScriptForms>().forms;
    std::erase_if(kept, [](const std::shared_ptr<QVForm>& f) { return !f->Go; });
    auto form = QVForm::createInstance(frameRoot);
    if (!form) return nullptr;
    kept.push_back(form);
    return form.get();
}
void initForm(QVForm& f, engine::Object* frameRoot) {
    if (frameRoot != nullptr) f.init(*frameRoot);
}
ui::QVNavNodeControl* closeNavOf(QVForm& f) {
    return f.closeBtnNavControl.get();
}

void bindForm(lua_State* L) {
    using F = lua::Of<QVForm>;
    lua::defineObjects<QVForm>(
        L, "QVForm",
        {F::method<&QVForm::OnClickClose>("OnClickClose"),
         F::method<&QVForm::setClickOutsideClose>("setClickOutsideClose"),
         F::method<&QVForm::setModel>("setModel"), F::method<&QVForm::OnClickBg>("OnClickBg"),
         F::method<&initForm>("init")},
        {F::readOnly<&QVForm::Go>("Go"), F::readOnly<&QVForm::closeBtnGo>("closeBtnGo"),
         F::readOnly<&QVForm::titleGo>("titleGo"), F::readOnly<&QVForm::bgGo>("bgGo"),
         F::field<&QVForm::subGo>("subGo"), F::field<&QVForm::viewName>("viewName"),
         F::readOnly<&QVForm::isClickOutsideClose>("isClickOutsideClose"),
         F::property<&closeDelegateOf, &setCloseDelegate>("closeDelegate"),
         F::property<&closeNavOf>("closeBtnNavControl")});
    lua::defineStatics(L, "QVForm", {lua::fn<&createForm>("createInstance")});
}

// ---- TweenUtils ----

void bindTweenUtils(lua_State* L) {
    using T = ui::TweenUtils;
    constexpr auto onComplete2 =
        static_cast<void (*)(const engine::TweenPtr&, LuaFunctionRef)>(&T::OnComplete);
    constexpr auto onComplete3 =
        static_cast<void (*)(const engine::TweenPtr&, LuaFunctionRef, const ScriptValue&)>(
            &T::OnComplete);
    constexpr auto setLoops2 = static_cast<void (*)(const engine::TweenPtr&, int)>(&T::SetLoops);
    constexpr auto setLoops3 =
        static_cast<void (*)(const engine::TweenPtr&, int, bool)>(&T::SetLoops);
    luaL_newmetatable(L, lua::kTweenClass);
    lua_pushcfunction(L, &lua::destroyObject<engine::TweenPtr>);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    lua::defineStatics(
        L, "TweenUtils",
        {lua::fn<&T::TweenFloat>("TweenFloat"), lua::fn<&T::TweenVector2>("TweenVector2"),
         lua::fn<&T::TweenVector3>("TweenVector3"),
         lua::fn<&T::TweenObjectVector3>("TweenObjectVector3"), lua::fn<&T::SetEase>("SetEase"),
         lua::overloads<onComplete3, onComplete2>("OnComplete"), lua::fn<&T::SetDelay>("SetDelay"),
         lua::overloads<setLoops3, setLoops2>("SetLoops"), lua::fn<&T::SetTarget>("SetTarget")});
}

// ---- the loading screens ----

ui::UILoadingPanel* loadingInstance() {
    return ui::UILoadingPanel::instance();
}
ui::SpecialLoadingPanel* specialInstance() {
    return ui::SpecialLoadingPanel::instance();
}

void bindLoadingPanels(lua_State* L) {
    using P = lua::Of<ui::UILoadingPanel>;
    lua::defineObjects<ui::UILoadingPanel>(
        L, "UILoadingPanel",
        {P::method<&ui::UILoadingPanel::Show>("Show"), P::method<&ui::UILoadingPanel::Hide>("Hide"),
         P::method<&ui::UILoadingPanel::ReSet>("ReSet"),
         P::method<&ui::UILoadingPanel::UpdateProgress>("UpdateProgress"),
         P::method<&ui::UILoadingPanel::UpdateText>("UpdateText"),
         P::method<&ui::UILoadingPanel::SetProcessBarBySDkConfig>("SetProcessBarBySDkConfig")},
        {P::readOnly<&ui::UILoadingPanel::tarVal>("tarVal"),
         P::readOnly<&ui::UILoadingPanel::curVal>("curVal"),
         P::field<&ui::UILoadingPanel::progressMaxW>("progressMaxW")});
    lua::defineStatics(L, "UILoadingPanel", {}, {lua::property<&loadingInstance>("instance")});

    using S = lua::Of<ui::SpecialLoadingPanel>;
    lua::defineObjects<ui::SpecialLoadingPanel>(
        L, "SpecialLoadingPanel",
        {S::method<&ui::SpecialLoadingPanel::show>("show"),
         S::method<&ui::SpecialLoadingPanel::hide>("hide"),
         S::method<&ui::SpecialLoadingPanel::isShow>("isShow"),
         S::method<&ui::SpecialLoadingPanel::playLoadingPicAnim>("playLoadingPicAnim")});
    lua::defineStatics(L, "SpecialLoadingPanel", {}, {lua::property<&specialInstance>("instance")});
}

}  // namespace

void UIBinder::Bind(lua_State* L) {
    bindUIManager(L);
    bindBaseView(L);
    bindForm(L);
    bindTweenUtils(L);
    bindLoadingPanels(L);
}

}  // namespace script
