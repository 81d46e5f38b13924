#include "ui/ToolkitControlFactory.h"

#include <typeindex>

#include "engine/PerRun.h"
#include "foundation/ObjectTypeUtils.h"
#include "fx/CameraCtrlBridge.h"
#include "fx/EffectGenRipple.h"
#include "fx/EffectLink.h"
#include "fx/EffectTool.h"
#include "fx/EffectUse.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UILoadingPanel.h"

namespace ui {

ToolkitControlFactory::Providers& ToolkitControlFactory::providers() {
    return engine::perRun<Providers>();
}

void ToolkitControlFactory::init() {
    if (Instance() == nullptr) setInstance(std::make_shared<ToolkitControlFactory>());
    using foundation::ObjectTypeUtils;
    ObjectTypeUtils::typeEffectGenRipple() = std::type_index(typeid(fx::EffectGenRipple));
    ObjectTypeUtils::typeEffectLink() = std::type_index(typeid(fx::EffectLink));
    ObjectTypeUtils::typeEffectPost() = std::type_index(typeid(fx::EffectPost));
    ObjectTypeUtils::typeEffectTimer() = std::type_index(typeid(fx::EffectTimer));
    // The interactive grass component is the scene's; its set-up names it.
}

std::shared_ptr<combat::INamePad> ToolkitControlFactory::CreateNamePad(actor::AbstractActor* actor,
                                                                       bool isShowBg) {
    const auto& make = providers().namePad;
    return make ? make(actor, isShowBg) : nullptr;
}

std::unique_ptr<combat::ICombatUIManager> ToolkitControlFactory::CreateCombatUIManager() {
    const auto& make = providers().combatUIManager;
    return make ? make() : nullptr;
}

control::IControlPanel* ToolkitControlFactory::GetControlPanel() {
    const auto& get = providers().controlPanel;
    return get ? get() : nullptr;
}

ISceneLoading* ToolkitControlFactory::GetUILoadingPanel() {
    return UILoadingPanel::instance();
}

fx::ICameraCtrl* ToolkitControlFactory::GetCameraCtrl() {
    return &fx::CameraCtrlBridge::Instance();
}

scene::IWaterReflect* ToolkitControlFactory::GetWaterReflect() {
    const auto& get = providers().waterReflect;
    return get ? get() : nullptr;
}

std::shared_ptr<scene::IDramaDirector> ToolkitControlFactory::CreateDramaDirector() {
    const auto& make = providers().dramaDirector;
    return make ? make() : nullptr;
}

IDialogPanel* ToolkitControlFactory::GetDialogPanel() {
    return UIDialoguePanel::instance();
}

}  // namespace ui
