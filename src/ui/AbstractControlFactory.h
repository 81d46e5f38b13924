#pragma once

#include <memory>
#include <utility>

#include "combat/ICombatUIManager.h"
#include "engine/Runtime.h"

namespace actor {
class AbstractActor;
}
namespace combat {
class INamePad;
}
namespace control {
class IControlPanel;
}
namespace fx {
class ICameraCtrl;
}
namespace scene {
class IDramaDirector;
class IWaterReflect;
}  // namespace scene

namespace ui {

class IDialogPanel;
class ISceneLoading;

// The service locator through which simulation code reaches its UI pieces, each through an
// interface of the simulation side. Start-up installs the one implementation
// (ToolkitControlFactory::init); until then (and without a runtime) Instance is none.
// "Create" operations make a new object on every call, "Get" operations hand out the shared
// one; each answers none where there is none. Everything here is inline: the folders below
// the user interface call it.
class AbstractControlFactory {
public:
    virtual ~AbstractControlFactory() = default;

    static AbstractControlFactory* Instance() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->instance.get() : nullptr;
    }
    static void setInstance(std::shared_ptr<AbstractControlFactory> factory) {
        engine::Runtime::current().singleton<Slot>().instance = std::move(factory);
    }

    // In slot order.
    virtual std::shared_ptr<combat::INamePad> CreateNamePad(actor::AbstractActor* actor,
                                                            bool isShowBg) {
        return nullptr;
    }
    virtual std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() { return nullptr; }
    virtual control::IControlPanel* GetControlPanel() = 0;
    virtual ISceneLoading* GetUILoadingPanel() { return nullptr; }
    virtual fx::ICameraCtrl* GetCameraCtrl() = 0;
    virtual scene::IWaterReflect* GetWaterReflect() = 0;
    virtual std::shared_ptr<scene::IDramaDirector> CreateDramaDirector() { return nullptr; }
    virtual IDialogPanel* GetDialogPanel() { return nullptr; }

private:
    struct Slot {
        std::shared_ptr<AbstractControlFactory> instance;
    };
};

}  // namespace ui
