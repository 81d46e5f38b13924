/*
 * Drives one screen from set-up to teardown, passing its steps on to the script module named after
 * the view. ConfigUI must come first, because it stores the row and the root object that later
 * steps read; Open and AfterOpenView then show the screen, and BeforeCloseView and Close take it
 * down. CloseView does not close by itself but sends the view's name to the manager. Widget events
 * find their script function in clickEvents when they fire, and sub views load in manager routines
 * that Close stops. Script code may close the view in the middle of a call, so several methods
 * hold a shared pointer to it while they run.
 */
#include "ui/BaseView.h"

#include <algorithm>

#include "data/tpl/CTplView.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "fx/SoundFxManager.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "toolkit/Sprite.h"
#include "ui/QVForm.h"
#include "ui/QVNavNodeControl.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIManager.h"
#include "ui/ViewStack.h"

namespace ui {

namespace {

// These four names serve twice: as the suffix of a clickEvents key and as the token addEvent
// compares by address. Callers of addEvent must therefore pass these constants, not an equal
// string from elsewhere.
constexpr const char* kOnClick = "OnClick";
constexpr const char* kOnPress = "OnPress";
constexpr const char* kOnDrag = "OnDrag";
constexpr const char* kOnLongClick = "OnLongClick";
// The click sound of widgets and a view's close sound, on the UI channel.
constexpr int kClickSound = 1;
constexpr int kCloseSound = 19;

// An object with instance id 42 and kOnClick gives "42OnClick". The id ends where the letters
// begin, so two different pairs of object and event cannot share a key.
std::string eventKey(const engine::Object& object, const char* event) {
    return std::to_string(object.instanceId()) + event;
}

std::int64_t nowMillis() {
    return engine::Runtime::current().time().unixMillis();
}

// Kinds 1, 2 and 8 have a bar, so 8 gives "MoneyTopView8"; other values, 0 included, open and
// close nothing. The bar is itself a view, handled by the manager under its name.
void openMoneyBar(int kind, bool open) {
    const char* name = kind == 1   ? "MoneyTopView"
                       : kind == 2 ? "MoneyTopView2"
                       : kind == 8 ? "MoneyTopView8"
                                   : nullptr;
    AbstractUIManager* manager = AbstractUIManager::instance();
    if (name == nullptr || manager == nullptr) return;
    if (open)
        manager->OpenView(name, {});
    else
        manager->CloseView(name);
}

}  // namespace

BaseView::BaseView() = default;
BaseView::~BaseView() = default;

std::vector<std::weak_ptr<BaseView>>& BaseView::wkList() {
    return engine::perRun<std::vector<std::weak_ptr<BaseView>>>();
}

engine::Transform* BaseView::transform() const {
    engine::Object* object = rootObject.get();
    return object ? &object->transform() : nullptr;
}

const std::string& BaseView::name() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return view ? view->name : none;
}

void BaseView::callHook(const char* hook, const script::ScriptArgs& args) {
    // Before ConfigUI there is no row and so no module name; the hook is dropped.
    if (!view) return;
    script::CSHelper::CallMethod(view->name, hook, args);
}

// ---- life cycle ----------------------------------------------------------------------

void BaseView::ConfigUI(std::shared_ptr<const data::TplView> row, engine::Object& object) {
    // The row and root are stored before the frame is set up, since that step reads the view's
    // name and title. The script hook comes last and so finds the form already in place.
    view = std::move(row);
    rootObject = &object;
    initFormControl(object);
    callHook("ConfigUI", {script::NativeRef::of(this)});
}

void BaseView::initFormControl(engine::Object& object) {
    // A copy: a frame's set-up may not change the children, but be safe about it.
    const std::vector<engine::Object*> children = object.children();
    for (engine::Object* child : children) {
        if (child->tag() != "Form") continue;
        std::shared_ptr<QVForm> frame = QVForm::createInstance(child);
        if (!frame) continue;
        form = frame;
        frame->viewName = name();
        // The view owns the frame through form and the frame owns this delegate, so a shared
        // pointer here would form a cycle that keeps both alive. The view must already be held by
        // a shared_ptr at this point, or the weak pointer is empty and the close button does
        // nothing.
        const std::weak_ptr<BaseView> self = weak_from_this();
        frame->closeDelegate = [self](engine::Object*) {
            if (auto v = self.lock()) v->CloseView();
        };
        // A row without a title leaves the template's own title sprite as it is. The sprite name
        // is set before makePixelPerfect so that the sizing applies to the new picture.
        if (engine::Object* title = frame->titleGo.get(); title && !view->title.empty()) {
            if (auto* sprite = title->getBehaviour<toolkit::Sprite>()) {
                sprite->setSpriteName(view->title);
                sprite->makePixelPerfect();
            }
        }
        // A view named "BagView" gets the node id "BagView_close" for its close button.
        if (QVNavNodeControl* nav = frame->closeBtnNavControl.get()) nav->NodeId(name() + "_close");
    }
}

void BaseView::Open() {
    // A second Open on an open view does nothing, so AddListener is not called twice without a
    // Close in between. The listeners are registered before the object becomes active.
    if (isOpened) return;
    callHook("AddListener");
    isOpened = true;
    if (engine::Object* object = rootObject.get()) object->setActive(true);
}

void BaseView::AfterOpenView(const script::ScriptValue& data) {
    // The hook below may close this view and make the manager drop it; this reference keeps the
    // members valid to the end of the method. The row is read without a check, so ConfigUI must
    // have run.
    auto keep = shared_from_this();
    openMoneyBar(view->showMoneyTop, true);
    if (view->isSceneBlur == 2) addBlackBg();
    // Status 1 sends "HideExceptToolbarState" and 2 sends "HideAllState"; with another value the
    // main view is told nothing.
    if (view->mainViewDisplayStatus == 1 || view->mainViewDisplayStatus == 2) {
        script::CSHelper::BrocastEvent2Lua(
            "MainViewStateEnter",
            {std::string(view->mainViewDisplayStatus == 1 ? "HideExceptToolbarState"
                                                          : "HideAllState")});
    }
    if (view->openSoundEffectId != 0)
        fx::SoundFxManager::PlaySoundById(view->openSoundEffectId,
                                          fx::SoundFxManager::UI_CHANNEL_FX, nullptr);
    callHook("AfterOpenView", {data});
    // Taken after the hook, so time spent in the script's own opening work does not count towards
    // openDuration.
    startTime = nowMillis();
    script::CSHelper::BrocastEvent2Lua("ViewOpen", {name()});
}

void BaseView::addBlackBg() {
    // The frame's object is preferred as parent, with the view's root as the fallback. A view that
    // is opened again keeps the background it already has, which is found by the name given below.
    engine::Object* target = form && form->Go ? form->Go.get() : rootObject.get();
    if (target == nullptr || target->findChild("BlackBg") != nullptr) return;
    UIManager* manager = UIManager::instance();
    engine::Object* bg = manager ? manager->getObjectWithTemplate("BlackBg") : nullptr;
    if (bg == nullptr) return;
    bg->setName("BlackBg");
    bg->setParent(target, false);
    bg->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    bg->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Object* inner = bg->findChild("bg")) {
        if (auto* sprite = inner->getBehaviour<toolkit::Sprite>()) {
            const engine::Screen& screen = engine::Screen::shared();
            // One and a half times the screen in integer arithmetic: 1280 by 720 gives 1920 by
            // 1080, so the sprite reaches past the screen edges.
            sprite->setDimensions(screen.width * 3 / 2, screen.height * 3 / 2);
        }
    }
}

void BaseView::UpdateViewData(const script::ScriptValue& data) {
    if (std::holds_alternative<std::monostate>(data)) return;
    callHook("UpdataViewData", {data});
}

void BaseView::BeforeCloseView() {
    auto keep = shared_from_this();
    openMoneyBar(view->showMoneyTop, false);
    // The row's opening sound also decides whether there is a closing one: a view with id 0 is
    // silent both ways, while another id plays the fixed close sound.
    if (view->openSoundEffectId != 0)
        fx::SoundFxManager::PlaySoundById(kCloseSound, fx::SoundFxManager::UI_CHANNEL_FX, nullptr);
    callHook("BeforeCloseView");
    // Dividing by a double keeps the fraction, so 2500 ms becomes 2.5 s. It is computed before the
    // broadcast, which carries it.
    openDuration = static_cast<double>(nowMillis() - startTime) / 1000.0;
    script::CSHelper::BrocastEvent2Lua("ViewClose", {name(), openDuration});
}

void BaseView::Close(bool forceDestroy) {
    engine::Object* object = rootObject.get();
    // A view that is not open returns here even with forceDestroy set, so Close destroys an object
    // only on the way from open to closed.
    if (!isOpened || object == nullptr) return;
    auto keep = shared_from_this();
    // Loads are stopped before the object can be destroyed, and isOpened is cleared before any
    // script runs, so a nested Close from a hook returns at once.
    stopSubViewLoads();
    isOpened = false;
    object->setActive(false);
    if (view->isDestory == 1 || forceDestroy) {
        // The script's OnDestory runs while the object still exists. The root is read again
        // afterwards because the hook may have changed what it refers to.
        OnDestory();
        engine::Object::destroy(rootObject.get());
    }
    if (callBackView) {
        // The table is taken out and the member cleared before the other view opens, so the
        // hand-over happens once per SetCallBackView. The whole table, not just the name, is
        // passed as the opened view's data.
        const script::LuaTableRef table = std::move(callBackView);
        callBackView = nullptr;
        const script::ScriptValue target = script::CSHelper::GetField(table, "callBackView");
        if (const auto* viewName = std::get_if<std::string>(&target)) {
            if (AbstractUIManager* manager = AbstractUIManager::instance())
                manager->OpenView(*viewName, table);
        }
    }
}

void BaseView::CloseView() {
    auto keep = shared_from_this();
    if (AbstractUIManager* manager = AbstractUIManager::instance()) manager->CloseView(name());
}

void BaseView::ReloadConfigUI() {
    // Repeats the script hook alone; the frames are not searched again and form keeps its value.
    callHook("ConfigUI", {script::NativeRef::of(this)});
}

void BaseView::Update() {
    callHook("Update");
}

void BaseView::OnDestory() {
    // The hook goes first, while the stored widget functions are still there for the script to
    // release through ClearClick.
    callHook("OnDestory");
    clickEvents.clear();
}

void BaseView::OnVisible(bool visible) {
    callHook("OnVisible", {visible});
}

void BaseView::SetCallBackView(const script::ScriptValue& table) {
    // A value that is not a table, null included, cancels a hand-over set earlier.
    const auto* t = std::get_if<script::LuaTableRef>(&table);
    callBackView = t ? *t : nullptr;
}

void BaseView::TurnToOtherView(const script::ScriptValue& data) {
    auto keep = shared_from_this();
    const std::string own = name();
    // The view is closed first and then registered for its return, under the name read beforehand.
    CloseView();
    ViewStack::RegisterTopView(own, data);
}

void BaseView::TurnToOtherView(const script::ScriptValue& data, const std::string& otherName,
                               const script::ScriptValue& otherData) {
    auto keep = shared_from_this();
    // This call is virtual, so a subclass that overrides the shorter form changes this one too.
    // The other view opens after the registration, which places it among the views whose closing
    // brings this one back.
    TurnToOtherView(data);
    if (!std::holds_alternative<std::monostate>(otherData) && !otherName.empty()) {
        if (AbstractUIManager* manager = AbstractUIManager::instance())
            manager->OpenView(otherName, otherData);
    }
}

// ---- widget events -------------------------------------------------------------------

void BaseView::addEvent(engine::Object* object, const char* event,
                        script::LuaFunctionRef function) {
    if (object == nullptr) return;
    // The function lives in the map and the listener gets just a weak link to the view. Replacing
    // or removing the entry therefore takes effect at the next event, without touching the
    // listener.
    clickEvents[eventKey(*object, event)] = std::move(function);
    UIEventListenerEx& listener = UIEventListenerEx::GetEx(*object);
    const std::weak_ptr<BaseView> self = weak_from_this();
    using toolkit::EventListener;
    // Addresses are compared here, not text. A token that is none of the first three is treated as
    // a long click.
    if (event == kOnClick) {
        EventListener::replace(
            listener.onClick,
            engine::Delegate<void(engine::Object*)>::fromCallable([self](engine::Object* o) {
                if (auto v = self.lock()) v->onClickDispatch(o);
            }));
    } else if (event == kOnPress) {
        EventListener::replace(listener.onPress,
                               engine::Delegate<void(engine::Object*, bool)>::fromCallable(
                                   [self](engine::Object* o, bool pressed) {
                                       if (auto v = self.lock()) v->onPressDispatch(o, pressed);
                                   }));
    } else if (event == kOnDrag) {
        EventListener::replace(listener.onDrag,
                               engine::Delegate<void(engine::Object*, glm::vec2)>::fromCallable(
                                   [self](engine::Object* o, glm::vec2 delta) {
                                       if (auto v = self.lock()) v->onDragDispatch(o, delta);
                                   }));
    } else {
        EventListener::replace(listener.onLongClick,
                               engine::Delegate<void(engine::Object*, bool)>::fromCallable(
                                   [self](engine::Object* o, bool state) {
                                       if (auto v = self.lock()) v->onLongClickDispatch(o, state);
                                   }));
    }
}

void BaseView::AddOnClickEvent(engine::Object* object, script::LuaFunctionRef function) {
    addEvent(object, kOnClick, std::move(function));
}
void BaseView::AddOnPressEvent(engine::Object* object, script::LuaFunctionRef function) {
    addEvent(object, kOnPress, std::move(function));
}
void BaseView::AddOnDragEvent(engine::Object* object, script::LuaFunctionRef function) {
    addEvent(object, kOnDrag, std::move(function));
}
void BaseView::AddOnLongClickEvent(engine::Object* object, script::LuaFunctionRef function) {
    addEvent(object, kOnLongClick, std::move(function));
}

void BaseView::AddEvent(engine::Object* object, script::LuaFunctionRef function) {
    engine::Log::error("本类有使用AddEvent，已过期，请使用AddOnClickEvent");
    AddOnClickEvent(object, std::move(function));
}

void BaseView::RemoveClickEvent(engine::Object* object) {
    if (object == nullptr) return;
    // The listener's delegates stay on the object; later events find no entry in the map and end
    // quietly.
    for (const char* event : {kOnClick, kOnPress, kOnDrag, kOnLongClick})
        clickEvents.erase(eventKey(*object, event));
}

void BaseView::ClearClick() {
    // The functions are moved out first, so a release that leads back into this view cannot alter
    // the map being walked. The clear is needed because a moved-from map has no guaranteed
    // content.
    const auto events = std::move(clickEvents);
    clickEvents.clear();
    for (const auto& [key, function] : events) script::CSHelper::Release(function);
}

script::LuaFunctionRef BaseView::findEvent(engine::Object* object, const char* event) const {
    if (object == nullptr) return nullptr;
    const auto it = clickEvents.find(eventKey(*object, event));
    return it == clickEvents.end() ? nullptr : it->second;
}

void BaseView::onClickDispatch(engine::Object* object) {
    // A widget without a stored function gets neither the click sound nor the GameManager
    // callback. The function is held by value, so the script may remove its own entry while it
    // runs.
    const script::LuaFunctionRef function = findEvent(object, kOnClick);
    if (!function) return;
    auto keep = shared_from_this();
    // The script function may destroy the clicked object, so the later GameManager call uses this
    // reference instead of the raw pointer.
    const engine::Ref<engine::Object> clicked(object);
    script::CSHelper::CallFunction(function, {clicked});
    fx::SoundFxManager::PlaySoundById(kClickSound, fx::SoundFxManager::UI_CHANNEL_FX, nullptr);
    script::CSHelper::CallMethod("GameManager", "clickCallBack", {clicked});
}

void BaseView::onPressDispatch(engine::Object* object, bool pressed) {
    // Unlike a click, a press plays no sound and does not notify GameManager; drags and long
    // clicks behave the same way.
    if (const script::LuaFunctionRef function = findEvent(object, kOnPress))
        script::CSHelper::CallFunction(function, {engine::Ref<engine::Object>(object), pressed});
}

void BaseView::onDragDispatch(engine::Object* object, glm::vec2 delta) {
    if (const script::LuaFunctionRef function = findEvent(object, kOnDrag))
        script::CSHelper::CallFunction(function, {engine::Ref<engine::Object>(object), delta});
}

void BaseView::onLongClickDispatch(engine::Object* object, bool state) {
    if (const script::LuaFunctionRef function = findEvent(object, kOnLongClick))
        script::CSHelper::CallFunction(function, {engine::Ref<engine::Object>(object), state});
}

// ---- sub views -----------------------------------------------------------------------

bool BaseView::AttachSubView(const std::string& templatePath, const std::string& name,
                             SubViewLoaded callback, const std::string& path) {
    engine::Object* object = rootObject.get();
    if (object == nullptr) return false;
    engine::Object* parent = object;
    // A path that is not found falls back to the view object instead of failing.
    if (!path.empty()) {
        if (engine::Object* at = object->findChild(path)) parent = at;
    }
    // The first active frame decides, and its "Sub" holder overrides the parent found above. For
    // path "List" the copy goes under "Sub/List", or under "Sub" itself when that has no "List",
    // even if the root has one. A frame without "Sub" leaves the earlier choice standing.
    for (engine::Object* child : object->children()) {
        if (!child->activeSelf() || child->tag() != "Form") continue;
        if (engine::Object* sub = child->findChild("Sub")) {
            parent = sub;
            if (!path.empty()) {
                if (engine::Object* at = sub->findChild(path)) parent = at;
            }
        }
        break;
    }
    return attachTemplate(templatePath, name, parent, std::move(callback));
}

bool BaseView::attachTemplate(const std::string& templatePath, const std::string& name,
                              engine::Object* parent, SubViewLoaded callback) {
    if (parent == nullptr) return false;
    if (!name.empty() && parent->findChild(name) != nullptr) {
        engine::Log::info("try to attach an exist child:{}", name);
        return false;
    }
    UIManager* manager = UIManager::instance();
    if (manager == nullptr) return false;
    const int index = nextSubViewIndex;
    const engine::RoutineHandle handle = manager->startRoutine(
        loadSubView(weak_from_this(), index, "external_res/ui/prefab/" + templatePath, name, parent,
                    std::move(callback)));
    // A load that has already ended when startRoutine returns is not recorded, since its handle
    // would have nothing left to stop. The result true means that the load was started, not that
    // the copy exists.
    if (handle && handle.running()) subViewLoads[index] = handle;
    ++nextSubViewIndex;
    return true;
}

engine::Routine BaseView::loadSubView(std::weak_ptr<BaseView> self, int index, std::string path,
                                      std::string name, engine::Ref<engine::Object> parent,
                                      SubViewLoaded callback) {
    // The parameters are taken by value because they must survive the waits below, after the
    // caller's strings are gone. When no load operation comes back, the callback is not called.
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    if (!op) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    auto asset = op->GetAsset<engine::ObjectTemplate>();
    // The parent may have been destroyed during the wait. No copy is made then, but the asset is
    // still unloaded and the callback still runs.
    if (asset && parent) {
        engine::Object& copy = engine::instantiateTemplate(asset->root(), nullptr);
        // An empty name is filled in from the copy, so the callback receives the name actually
        // used.
        if (name.empty()) name = copy.name();
        copy.setName(name);
        copy.setParent(parent.get(), false);
        copy.transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        // The view is locked anew at each use instead of being held across the wait, so a pending
        // load does not keep a closed view alive.
        if (auto view = self.lock()) UIManager::numberSubViewPanels(*view, copy);
    }
    ResourceManager::UnLoadAsset(path);
    if (callback) callback(asset, name);
    if (auto view = self.lock()) view->subViewLoads.erase(index);
    co_await engine::nextFrame();
}

void BaseView::stopSubViewLoads() {
    // The handles are moved out before they are stopped, so the map is empty even when there is no
    // manager, and stopping a routine cannot disturb the loop.
    const auto loads = std::move(subViewLoads);
    subViewLoads.clear();
    UIManager* manager = UIManager::instance();
    if (manager == nullptr) return;
    for (const auto& [index, handle] : loads) manager->stopRoutine(handle);
}

// ---- diagnostics ---------------------------------------------------------------------

std::string BaseView::PrintPath(const engine::Object* object) {
    std::vector<std::string> names;
    // The names are gathered from the object upwards and joined in reverse: Item under List under
    // BagView under "UI Root" gives "BagView/List/Item". A null object, or the root itself, gives
    // an empty string, and an object outside "UI Root" is followed to its topmost parent.
    for (const engine::Object* o = object; o != nullptr && o->name() != "UI Root"; o = o->parent())
        names.push_back(o->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += *it;
    }
    return path;
}

void BaseView::ShowNow() {
    auto& list = wkList();
    // Dead entries are removed from the shared list itself, so the count logged next covers just
    // the views that still exist.
    std::erase_if(list, [](const std::weak_ptr<BaseView>& w) { return w.expired(); });
    engine::Log::info("BaseView残留   {}", list.size());
    for (const auto& w : list)
        if (auto v = w.lock()) engine::Log::info("{}", v->pathStr);
}

}  // namespace ui
