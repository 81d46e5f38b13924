#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "script/ScriptValue.h"
#include "toolkit/EventDelegate.h"

namespace engine {
class Object;
}

namespace ui {

// A callback attached to a toolkit event list (a tween's finish, a slider's change...) with
// one value handed to it: one component per attached callback, on the object the list
// belongs to. A one-shot callback removes its component once it has run.
class ToolkitDelegateUtils : public engine::Behaviour {
public:
    using Callback = std::function<void(const script::ScriptValue&)>;

    script::ScriptValue callbackParam;
    bool _once = false;
    Callback _callback;

    // Adds the component to the object and an entry calling it (one-shot when `once`) to
    // the list; the component it added.
    static ToolkitDelegateUtils& add(engine::Object& object, toolkit::EventDelegateList& eventList,
                                     Callback callback, script::ScriptValue param, bool once);

    // What the list's entry calls: the callback with callbackParam.
    void callback(const toolkit::EventDelegate::Parameter& unused);
};

}  // namespace ui
