#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"

namespace foundation {
class QVSimulationObject;
}

// The screen of the "Login" state, built from its template under the UI root by its own
// routine, and gone when the "Login" state is left. Its widgets and the login action come
// with the login view's own work; so far it is the creation and the leave.
class LoginView : public engine::Cloneable<LoginView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Login2/Login";

    // The creation routine: loads the template, hides the UI root's "Loading", puts a copy
    // named "LoginView" under the root with this behaviour, and releases the template.
    static engine::Routine Create();

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    void onLoginLeave(foundation::QVSimulationObject* sender,
                      const foundation::QVEventPack<foundation::QVGameEvent>& pack);
};
