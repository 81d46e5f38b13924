#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "script/ScriptValue.h"

namespace engine {
class ObjectTemplate;
}

namespace ui {

// The view manager as the rest of the client sees it, and its process-wide accessor: an
// engine behaviour on the object tagged "UI Root". UIManager is the one implementation;
// start-up names it with setInstanceType. Everything here is inline (the folders below the
// user interface call it) and every operation but SetUIVisible has a harmless default, so
// fakes override only what they record.
class AbstractUIManager : public engine::Behaviour {
public:
    // Attaches a new manager of the chosen class to the root and returns it.
    using Maker = AbstractUIManager& (*)(engine::Object& uiRoot);

    // The class the accessor makes, as a maker (setInstanceType<UIManager>()).
    static void setInstanceType(Maker maker) { slot().instanceType = maker; }
    template <class T>
    static void setInstanceType() {
        setInstanceType(
            [](engine::Object& root) -> AbstractUIManager& { return root.addBehaviour<T>(); });
    }

    // The one manager. Made on first use: on the object tagged "UI Root" (none, logged,
    // when there is no such object or no class was chosen), initialised with the root.
    static AbstractUIManager* instance() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        if (runtime == nullptr) return nullptr;
        return instanceMadeBy(runtime->singleton<Slot>().instanceType);
    }
    // The manager made so far, without making one.
    static AbstractUIManager* current() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* s = runtime ? runtime->find<Slot>() : nullptr;
        return s ? s->instance.get() : nullptr;
    }

    // In slot order.
    virtual void init(engine::Object& uiRoot) {}
    virtual std::shared_ptr<const engine::ObjectTemplate> getItemCellGo() const { return nullptr; }
    virtual void CloseAll() {}
    virtual void CloseAllExpect(const std::string& viewName) {}
    virtual void CloseView(const std::string& name) {}
    virtual void DestoryAll() {}
    virtual bool isOpened(const std::string& name) const { return false; }
    virtual void OpenView(const std::string& name, const script::ScriptValue& data) {}
    virtual void OpenViewWithArgs(const std::string& name, const script::ScriptValue& data,
                                  const script::ScriptValue& argTable) {}
    virtual engine::Routine PreLoad() { co_return; }
    virtual void ReloadAllOpenView() {}
    // true: the UI camera draws both view layers; false: only its base layer (the game's
    // views disappear) and the main scene camera is enabled.
    virtual void SetUIVisible(bool b) = 0;
    virtual bool ThereIsAnyPanelOpened() const { return false; }
    virtual void UISelfAdaption() {}
    virtual void UpDataViewLayer() {}
    virtual int GetUIRootActiveHeight() const { return 1; }
    virtual glm::vec2 GetScreenSize() const { return {0.0f, 0.0f}; }
    virtual int getCurrentState() const { return 0; }
    virtual void showDialog(int type, const std::string& title, const std::string& content,
                            std::function<void()> onOk, std::function<void()> onCancel) {}
    virtual engine::Routine UnloadLuaBundle() { co_return; }
    virtual engine::Routine PreLoadLuaBundle() { co_return; }
    virtual void ReInit() {}

protected:
    AbstractUIManager() = default;

    // The manager, made by `maker` when there is none yet.
    static AbstractUIManager* instanceMadeBy(Maker maker) {
        Slot& s = slot();
        if (AbstractUIManager* manager = s.instance.get()) return manager;
        engine::Object* root = engine::Object::findWithTag("UI Root");
        if (root == nullptr) {
            engine::Log::error("UI Root 未找到！");
            return nullptr;
        }
        if (maker == nullptr) return nullptr;
        AbstractUIManager& manager = maker(*root);
        s.instance = &manager;
        manager.init(*root);
        return &manager;
    }

private:
    struct Slot {
        Maker instanceType = nullptr;
        engine::Ref<AbstractUIManager> instance;
    };
    static Slot& slot() { return engine::Runtime::current().singleton<Slot>(); }
};

}  // namespace ui
