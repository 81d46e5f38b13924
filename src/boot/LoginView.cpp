#include "boot/LoginView.h"

#include <fmt/format.h>

#include <ctime>

#include "boot/LoginController.h"
#include "boot/LoginPhaseView.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LuaCallSDK.h"
#include "boot/VarnothSDK.h"
#include "boot/WordsDefine.h"
#include "engine/CredentialStore.h"
#include "engine/Files.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "foundation/CommonUtils.h"
#include "foundation/QVGameEventManager.h"
#include "fx/SoundFxManager.h"
#include "res/ResourceManager.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/TextureWidget.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIEventListenerEx.h"

namespace {

constexpr const char* kLeaveEvent = "Login_OnLeave";
constexpr int kOpenEffect = 310401;

void setLabel(engine::Object& view, const char* path, std::string_view text) {
    if (engine::Object* o = view.findChild(path))
        if (auto* label = o->getBehaviour<toolkit::Label>()) label->setText(std::string(text));
}

}  // namespace

engine::Routine LoginView::Create() {
    return CreateLoginPhaseView(kTemplatePath, "LoginView", LoginPhaseLog::Script,
                                [](engine::Object& view) { view.getOrAddBehaviour<LoginView>(); });
}

std::function<std::chrono::system_clock::time_point()>& LoginView::clock() {
    struct Slot {
        std::function<std::chrono::system_clock::time_point()> now = [] {
            return std::chrono::system_clock::now();
        };
    };
    return engine::perRun<Slot>().now;
}

std::string LoginView::shortDate(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{}/{}/{}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

bool LoginView::IsContainChinaChar(const std::string& text) {
    for (unsigned char c : text)
        if (c > 127) return true;
    return false;
}

void LoginView::onCreated() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        kLeaveEvent, foundation::QVGameEventManager::Handler(this, &LoginView::onLoginLeave));
}

void LoginView::onStarted() {
    engine::Object& view = object();
    ui::UIEffectMgr::GetEffectById(0, kOpenEffect, &view);

    engine::Ref<engine::Object> self(&view);
    const std::string& platform = foundation::CommonUtils::platformName();
    if (platform == "IOS") {
        const std::string logo = IosLogoPath();
        if (engine::Files::exists(logo))
            ResourceManager::loadTextureFromByteAsync(
                logo, [self](engine::AssetPtr a) { PutLoginPicture(self, "new/icon", a, false); });
    } else {
        ResourceManager::loadLogo(
            "logo.png", [self](engine::AssetPtr a) { PutLoginPicture(self, "new/icon", a, true); });
    }
    if (platform == "Android" || platform == "Windows")
        ResourceManager::loadLogo(
            "main.png", [self](engine::AssetPtr a) { PutLoginPicture(self, "new/BG", a, false); });

    if (engine::Object* old = view.findChild("old")) old->setActive(false);
    if (engine::Object* layout = view.findChild("new")) layout->setActive(true);
    m_loginBtn = view.findChild("new/button");
    namePart = view.findChild("new/userName");
    passwordPart = view.findChild("new/password");
    if (engine::Object* o = view.findChild("new/userName/bg"))
        m_inputUserName = o->getBehaviour<toolkit::InputField>();
    if (engine::Object* o = view.findChild("new/password/bg"))
        m_inputPassword = o->getBehaviour<toolkit::InputField>();
    setLabel(view, "new/userName/Label", WordsDefine::LOGIN_21);
    setLabel(view, "new/password/Label", WordsDefine::LOGIN_22);
    if (m_loginBtn)
        ui::UIEventListenerEx::GetEx(*m_loginBtn)
            .onClick.add(engine::Delegate<void(engine::Object*)>::fromCallable(
                [ref = engine::Ref<LoginView>(this)](engine::Object*) {
                    if (ref) ref->OnLoginClick();
                }));

    const std::string area = LuaCallSDK::GetConfigValue("VoiceSDKArea", "");
    const bool areaButtons = area == "hk" || area == "tw";
    if (engine::Object* o = view.findChild("new/NoticeBtn")) o->setActive(areaButtons);
    if (engine::Object* o = view.findChild("new/UserCenterBtn")) {
        o->setActive(areaButtons);
        ui::UIEventListenerEx::GetEx(*o).onClick.add(
            engine::Delegate<void(engine::Object*)>::fromCallable(
                [](engine::Object*) { LuaCallSDK::enterUserCenter(); }));
    }
    setLabel(
        view, "new/Version",
        std::string(WordsDefine::LOGIN_23) + varnothsdk::VarnothSDK::getInstance().GetAppVersion());
    setLabel(view, "new/AnchorButtom/Label", WordsDefine::LOGIN_24);

    LuaCallSDK::SetLoginSuccessCallBack([ref = engine::Ref<LoginView>(this)] {
        if (ref) ref->DoLogin();
    });

    if (m_inputUserName)
        m_inputUserName->setValue(engine::Preferences::current().getString(kLoginNameKey));
    if (m_inputPassword)
        m_inputPassword->setValue(engine::CredentialStore::current().get(kLoginPasswordKey));

    hasSDK = LuaCallSDK::GetConfigValue("Is_showSdkLogin", "");
    if (hasSDK == "true") {
        if (namePart) namePart->setActive(false);
        if (passwordPart) passwordPart->setActive(false);
        if (!LoginController::sdkInitFinish()) LuaCallSDK::Init();
        if (LoginController::isSdkLogout()) LuaCallSDK::Login();
    }
    LoginController::isSdkLogout() = false;
}

void LoginView::onDestroyed() {
    foundation::QVGameEventManager::Instance().removeGameEventListener(
        kLeaveEvent, foundation::QVGameEventManager::Handler(this, &LoginView::onLoginLeave));
}

void LoginView::onLoginLeave(foundation::QVSimulationObject*,
                             const foundation::QVEventPack<foundation::QVGameEvent>&) {
    engine::Object::destroy(&object());
}

void LoginView::OnLoginClick() {
    if (hasSDK != "true") {
        DoLogin();
        return;
    }
    if (LuaCallSDK::GetAuthData().empty())
        LuaCallSDK::Login();
    else
        DoLogin();
    fx::SoundFxManager::PlaySoundById(1, 2, nullptr);
}

void LoginView::DoLogin() {
    if (m_inputUserName && IsContainChinaChar(m_inputUserName->value())) return;
    std::string name = m_inputUserName ? m_inputUserName->value() : std::string("default");
    const std::string password =
        m_inputPassword ? m_inputPassword->value() : std::string("default");
    std::erase(name, ' ');
    engine::Preferences::current().setString(kLoginNameKey, name);
    engine::CredentialStore::current().set(kLoginPasswordKey, password);
    LoginController::RequestLogin(name, password);
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);

    varnothsdk::VarnothSDK& sdk = varnothsdk::VarnothSDK::getInstance();
    sdk.SubmitCheckPoint("login", true);
    using namespace std::chrono;
    const system_clock::time_point now = clock()();
    const std::string today = shortDate(now);
    engine::Preferences& prefs = engine::Preferences::current();
    if (prefs.getString(kFirstLoginDateKey).empty()) {
        prefs.setString(kFirstLoginDateKey, today);
        prefs.setString(kSecondaryLoginDateKey, shortDate(now + days(1)));
        prefs.setString(kThreeDayLoginDateKey, shortDate(now + days(3)));
    }
    if (today == prefs.getString(kSecondaryLoginDateKey))
        sdk.SubmitCheckPoint("secondary_retention", false);
    else if (today == prefs.getString(kThreeDayLoginDateKey))
        sdk.SubmitCheckPoint("3days_retention", false);
}
