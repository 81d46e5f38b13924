#pragma once

#include <memory>
#include <utility>

#include "combat/ICombatUIManager.h"
#include "combat/INamePad.h"
#include "engine/Runtime.h"

namespace control {
class IControlPanel;
}
namespace fx {
class ICameraCtrl;
}
namespace scene {
class IWaterReflect;
}

namespace ui {

class ISceneLoading;

// The service locator through which simulation code reaches its UI pieces, each through an
// interface of the simulation side. Start-up installs the one implementation; until then
// (and without a runtime) Instance is none.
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

    // The loading panel; none where there is none.
    virtual ISceneLoading* GetUILoadingPanel() { return nullptr; }
    // None while there is no control panel.
    virtual control::IControlPanel* GetControlPanel() = 0;
    virtual fx::ICameraCtrl* GetCameraCtrl() = 0;
    virtual scene::IWaterReflect* GetWaterReflect() = 0;
    // A new overhead display for an actor, and a name pad for one (pooled, never owned by
    // the caller); none where the skills subsystem has installed none.
    virtual std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() {
        return combat::ICombatUIManager::Create();
    }
    virtual combat::INamePad* CreateNamePad(actor::AbstractActor* actor, bool isShowBg) {
        return combat::INamePad::Create(actor, isShowBg);
    }

private:
    struct Slot {
        std::shared_ptr<AbstractControlFactory> instance;
    };
};

}  // namespace ui
