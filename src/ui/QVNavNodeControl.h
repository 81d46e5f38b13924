#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Widget;
}

namespace ui {

// A navigation node of the guide: a clickable widget registered under its node id while it is
// enabled, so that the guide scripts can find it, attach a click function and trigger it as if
// the player had tapped it.
class QVNavNodeControl : public engine::Cloneable<QVNavNodeControl> {
public:
    QVNavNodeControl() = default;
    QVNavNodeControl(const QVNavNodeControl&) = default;

    bool SendCreateGameEvent = false;
    std::string nodeId;
    engine::Ref<toolkit::Widget> targetWidget;
    script::LuaFunctionRef clickFunction;

    const std::string& NodeId() const { return nodeId; }
    // A different id moves the node in the registry.
    void NodeId(const std::string& id);

    // Hooks the function to the object's click (or its toggle's change); false for a null
    // function or an object with neither.
    bool AddOnClickEvent(script::LuaFunctionRef function);
    void RemoveOnClickEvent();
    // Clicks the node (or switches its toggle on) and calls the function.
    void TriggerNav(int flag);

    void onClick(engine::Object* clicked);
    void onToggleChange();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void callFunction();
};

}  // namespace ui
