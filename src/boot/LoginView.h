#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"

namespace foundation {
class QVSimulationObject;
}
namespace toolkit {
class InputField;
class TextureWidget;
}  // namespace toolkit

// The screen of the "Login" state: without the SDK login an account name and a password,
// with it only the login button. Its login action keeps what was typed, hands it to the
// login controller, moves on to "ChooseServer" and reports the login and retention check
// points. Built from its template under the UI root by its own routine, gone when "Login"
// is left.
class LoginView : public engine::Cloneable<LoginView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Login2/Login";
    // Preference keys: the last name (plain), the last password (credential store), and the
    // retention dates in the short date form.
    static constexpr const char* kLoginNameKey = "LoginName";
    static constexpr const char* kLoginPasswordKey = "LoginPassword";
    static constexpr const char* kFirstLoginDateKey = "FirstLoginDate";
    static constexpr const char* kSecondaryLoginDateKey = "SecondaryLoginDate";
    static constexpr const char* kThreeDayLoginDateKey = "3DayLoginDate";

    engine::Ref<engine::Object> m_loginBtn;
    engine::Ref<engine::Object> namePart;
    engine::Ref<toolkit::InputField> m_inputUserName;
    engine::Ref<engine::Object> passwordPart;
    engine::Ref<toolkit::InputField> m_inputPassword;
    std::string hasSDK;

    // The creation routine: loads the template, hides the UI root's "Loading", puts a copy
    // named "LoginView" under the root with this behaviour, and releases the template.
    static engine::Routine Create();

    void OnLoginClick();
    void DoLogin();

    // Whether the text holds a character above code 127.
    static bool IsContainChinaChar(const std::string& text);
    // The wall clock the retention dates are taken from (tests set it).
    static std::function<std::chrono::system_clock::time_point()>& clock();
    // A day in the platform's short date form ("M/d/yyyy").
    static std::string shortDate(std::chrono::system_clock::time_point at);

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    void onLoginLeave(foundation::QVSimulationObject* sender,
                      const foundation::QVEventPack<foundation::QVGameEvent>& pack);
};
