/*
 * Ties a widget in the guide to a script function. Enabling puts the node in QVGuideManager under
 * its id and disabling takes it out. AddOnClickEvent stores one function and hooks onClick or
 * onToggleChange to the object's event; both handlers, like TriggerNav, end in callFunction, which
 * does nothing while no function is stored.
 */
#include "ui/QVNavNodeControl.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "foundation/CommonUtils.h"
#include "script/CSHelper.h"
#include "toolkit/EventListener.h"
#include "toolkit/Toggle.h"
#include "toolkit/Widget.h"
#include "ui/QVGuideManager.h"
#include "ui/UIEventListenerEx.h"

namespace ui {

namespace {

using ClickHandler = engine::Delegate<void(engine::Object*)>;

}  // namespace

void QVNavNodeControl::remapClone(const engine::CloneMap& map) {
    targetWidget = map.map(targetWidget);
}

void QVNavNodeControl::onCreated() {
    // A widget set beforehand wins; the object's own is the fallback.
    if (!targetWidget) targetWidget = object().getBehaviour<toolkit::Widget>();
    if (SendCreateGameEvent)
        foundation::CommonUtils::CallMethod(
            "GameManager", "ExternalEvent",
            {std::string("NavControlCreate"), script::NativeRef::of(this)});
}

void QVNavNodeControl::onEnabled() {
    QVGuideManager::addNavNode(this);
}

void QVNavNodeControl::onDisabled() {
    // Another node may hold this id by now, so the entry is removed only if it is still this one.
    if (QVGuideManager::getNavNodeControl(nodeId) == this) QVGuideManager::removeNavNode(this);
}

void QVNavNodeControl::onDestroyed() {
    if (QVGuideManager::getNavNodeControl(nodeId) == this) QVGuideManager::removeNavNode(this);
    targetWidget.reset();
    clickFunction = nullptr;
}

void QVNavNodeControl::NodeId(const std::string& id) {
    // Setting the same id again leaves the registry alone; the change itself is handed to
    // QVGuideManager.
    if (id == nodeId) return;
    QVGuideManager::updateNavNodeControlId(this, id);
}

bool QVNavNodeControl::AddOnClickEvent(script::LuaFunctionRef function) {
    // Refused before anything is hooked, so a function stored earlier stays.
    if (!function) return false;
    // The listener comes first: an object with both a listener and a toggle is hooked to its click
    // only.
    if (auto* listener = object().getBehaviour<toolkit::EventListener>()) {
        listener->onClick.add(ClickHandler(this, &QVNavNodeControl::onClick));
        clickFunction = std::move(function);
        return true;
    }
    if (auto* toggle = object().getBehaviour<toolkit::Toggle>()) {
        toolkit::EventDelegate::add(
            toggle->onChange, toolkit::EventDelegate(this, &QVNavNodeControl::onToggleChange));
        clickFunction = std::move(function);
        // A toggle that is already on has made its change, so the function is called now, after it
        // has been stored.
        if (toggle->value()) callFunction();
        return true;
    }
    engine::Log::error("onAddClickEvent Can't not find event listener:{}", nodeId);
    return false;
}

void QVNavNodeControl::RemoveOnClickEvent() {
    auto* listener = object().getBehaviour<toolkit::EventListener>();
    if (listener == nullptr) {
        if (auto* toggle = object().getBehaviour<toolkit::Toggle>()) {
            toolkit::EventDelegate::remove(
                toggle->onChange, toolkit::EventDelegate(this, &QVNavNodeControl::onToggleChange));
        } else {
            engine::Log::error("onRemoveClickEvent Can't not find event listener:{}", nodeId);
        }
        return;
    }
    // Must name the same object and method as the handler added in AddOnClickEvent.
    listener->onClick.remove(ClickHandler(this, &QVNavNodeControl::onClick));
}

// The flag matters only with a UIEventListenerEx, where 1 also fires its click event; without one
// the toggle is switched on whatever the flag. With neither, the function is not called.
void QVNavNodeControl::TriggerNav(int flag) {
    auto* extended = object().getBehaviour<UIEventListenerEx>();
    if (extended == nullptr) {
        auto* toggle = object().getBehaviour<toolkit::Toggle>();
        if (toggle == nullptr) {
            engine::Log::error("TriggerNav Can't not find event listener:{}", nodeId);
            return;
        }
        toggle->setValue(true);
    } else if (flag == 1) {
        extended->onClick.fire(&object());
    }
    callFunction();
}

void QVNavNodeControl::onClick(engine::Object*) {
    callFunction();
}

void QVNavNodeControl::onToggleChange() {
    callFunction();
}

void QVNavNodeControl::callFunction() {
    if (clickFunction) script::CSHelper::CallFunction(clickFunction, {});
}

}  // namespace ui
