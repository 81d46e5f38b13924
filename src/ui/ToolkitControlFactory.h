#pragma once

#include <functional>
#include <memory>

#include "ui/AbstractControlFactory.h"

namespace ui {

// The service locator's one implementation. The loading panel, the camera controller's
// bridge and the native dialogue come from here; the pieces of the subsystems above the user
// interface come from providers those subsystems fill at their set-up (none until then).
class ToolkitControlFactory : public AbstractControlFactory {
public:
    struct Providers {
        std::function<std::shared_ptr<combat::INamePad>(actor::AbstractActor*, bool)> namePad;
        std::function<std::unique_ptr<combat::ICombatUIManager>()> combatUIManager;
        std::function<control::IControlPanel*()> controlPanel;
        std::function<scene::IWaterReflect*()> waterReflect;
        std::function<std::shared_ptr<scene::IDramaDirector>()> dramaDirector;
    };
    // The providers of the current run.
    static Providers& providers();

    // Installs a ToolkitControlFactory when none is installed, and names the effect
    // component kinds that effect and scene code look for on objects.
    static void init();

    std::shared_ptr<combat::INamePad> CreateNamePad(actor::AbstractActor* actor,
                                                    bool isShowBg) override;
    std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() override;
    control::IControlPanel* GetControlPanel() override;
    ISceneLoading* GetUILoadingPanel() override;
    fx::ICameraCtrl* GetCameraCtrl() override;
    scene::IWaterReflect* GetWaterReflect() override;
    std::shared_ptr<scene::IDramaDirector> CreateDramaDirector() override;
    IDialogPanel* GetDialogPanel() override;
};

}  // namespace ui
