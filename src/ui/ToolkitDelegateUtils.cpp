#include "ui/ToolkitDelegateUtils.h"

#include "engine/Object.h"

namespace ui {

ToolkitDelegateUtils& ToolkitDelegateUtils::add(engine::Object& object,
                                                toolkit::EventDelegateList& eventList,
                                                Callback callback, script::ScriptValue param,
                                                bool once) {
    auto& component = object.addBehaviour<ToolkitDelegateUtils>();
    component._callback = std::move(callback);
    component.callbackParam = std::move(param);
    component._once = once;
    toolkit::EventDelegate entry(&component, &ToolkitDelegateUtils::callback);
    entry.oneShot = once;
    toolkit::EventDelegate::add(eventList, std::move(entry));
    return component;
}

void ToolkitDelegateUtils::callback(const toolkit::EventDelegate::Parameter&) {
    // Copies: the callback may remove this component's object.
    const Callback run = _callback;
    const script::ScriptValue param = callbackParam;
    const bool once = _once;
    engine::Ref<engine::Behaviour> self(this);
    if (run) run(param);
    if (once && self) object().removeBehaviour(*this);
}

}  // namespace ui
