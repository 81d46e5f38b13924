#include "boot/LoginController.h"

#include "boot/LoginView.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"

void LoginController::ready() {}

void LoginController::destroy() {}

void LoginController::AddListener() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        kPreEnterEvent, foundation::QVGameEventManager::Handler(&LoginController::PreEnter));
}

void LoginController::RemoveListener() {
    foundation::QVGameEventManager::Instance().removeGameEventListener(
        kPreEnterEvent, foundation::QVGameEventManager::Handler(&LoginController::PreEnter));
}

void LoginController::PreEnter(foundation::QVSimulationObject*,
                               const foundation::QVEventPack<foundation::QVGameEvent>&) {
    foundation::TimeManager::startRoutine(LoginView::Create());
}
