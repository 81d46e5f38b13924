#include "RoadDriver.h"

#include <cstdio>

#include "boot/LoginStateMachineMgr.h"
#include "boot/LoginView.h"
#include "boot/Res.h"
#include "boot/ServerView.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "foundation/Global.h"
#include "foundation/QVGameEventManager.h"
#include "net/QVMessageFactory.h"
#include "script/ScriptMsgHelper.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIEventListenerEx.h"

namespace {

using Handler = foundation::QVGameEventManager::Handler;

// The game events of the road, with the line each prints.
constexpr std::pair<const char*, const char*> kEvents[] = {
    {"Init_OnEnter", "Init: preparing the application"},
    {"Login_OnEnter", "Login: the login screen"},
    {"ChooseServer_OnEnter", "ChooseServer: the server selection"},
    {"Patch_OnEnter", "Patch: checking the resources against the server's list"},
    {"AfterPatch_OnEnter", "AfterPatch: initialising the game"},
    {"ServerStart", "ServerStart: authenticating with the login service"},
    {"ConnectLogin_Success", "connected to the game server; logging in"},
    {"ConnectLogin_Fail", "the connection to the game server failed"},
};

void click(engine::Object& o) {
    ui::UIEventListenerEx::GetEx(o).handleClick();
}

}  // namespace

// Sees every message handed to the scripts on its way to the implementation underneath.
class RoadDriver::MessageTap : public script::ScriptMsgImplement {
public:
    MessageTap(RoadDriver* driver, std::shared_ptr<script::ScriptMsgImplement> inner)
        : driver_(driver), inner_(std::move(inner)) {}
    void transferData(int32_t msgId, std::span<const uint8_t> bytes) override {
        if (inner_) inner_->transferData(msgId, bytes);
        if (RoadDriver* d = driver_.get()) d->messageToScripts(msgId, bytes.size());
    }
    const std::shared_ptr<script::ScriptMsgImplement>& inner() const { return inner_; }

private:
    engine::Ref<RoadDriver> driver_;
    std::shared_ptr<script::ScriptMsgImplement> inner_;
};

RoadDriver& RoadDriver::install(Account account, bool keepRunning) {
    RoadDriver& driver = foundation::Global::monoObject().addBehaviour<RoadDriver>();
    driver.account_ = std::move(account);
    driver.keepRunning_ = keepRunning;
    for (const auto& [id, text] : kEvents)
        foundation::QVGameEventManager::Instance().addGameEventListener(
            id, Handler(&driver, &RoadDriver::onEvent));
    // The start-up enters "Init" at once, before the driver listens.
    if (LoginStateMachineMgr* flow = LoginStateMachineMgr::existing())
        if (flow->currentName() == LoginStateDefine::Init) driver.say(kEvents[0].second);
    return driver;
}

void RoadDriver::onDestroyed() {
    if (engine::Runtime::tryCurrent() == nullptr) return;
    for (const auto& [id, text] : kEvents)
        foundation::QVGameEventManager::Instance().removeGameEventListener(
            id, Handler(this, &RoadDriver::onEvent));
}

void RoadDriver::say(const std::string& line) {
    lines_.push_back(line);
    std::printf("road: %s\n", line.c_str());
    std::fflush(stdout);
}

void RoadDriver::onEvent(foundation::QVSimulationObject*,
                         const foundation::QVEventPack<foundation::QVGameEvent>& pack) {
    for (const auto& [id, text] : kEvents)
        if (pack.Id() == id) say(text);
}

void RoadDriver::messageToScripts(std::int32_t id, std::size_t size) {
    // Messages the native code reads as well (the results) are not yet the game's own.
    if (net::QVMessageFactory::has(static_cast<std::int16_t>(id))) return;
    if (messages_++ == 0) {
        say("the scripts received the first game message (id " + std::to_string(id) + ", " +
            std::to_string(size) + " bytes)");
        if (!keepRunning_) engine::Application::Quit(0);
    }
}

void RoadDriver::onUpdate() {
    // The message hand-off is wrapped whenever something else took its place (the script
    // host installs its own once the game is initialised).
    auto current = script::ScriptMsgHelper::Implement();
    if (current != tap_ || !tap_) {
        tap_ = std::make_shared<MessageTap>(this, current);
        script::ScriptMsgHelper::Implement(tap_);
    }

    LoginStateMachineMgr* flow = LoginStateMachineMgr::existing();
    const std::string state = flow ? flow->currentName() : std::string();
    if (state != LoginStateDefine::Login) typed_ = false;
    if (state != LoginStateDefine::ChooseServer) started_ = false;

    if (state == LoginStateDefine::Login && !typed_) {
        engine::Object* o = engine::Object::find("LoginView");
        LoginView* view = o ? o->getBehaviour<LoginView>() : nullptr;
        if (view != nullptr && view->started() && view->m_loginBtn) {
            typed_ = true;
            if (view->m_inputUserName) view->m_inputUserName->setValue(account_.name);
            if (view->m_inputPassword) view->m_inputPassword->setValue(account_.password);
            say("Login: account \"" + account_.name + "\" typed, login pressed");
            click(*view->m_loginBtn);
        }
    }
    if (state == LoginStateDefine::ChooseServer && !started_) {
        engine::Object* o = engine::Object::find("ServerView");
        ServerView* view = o ? o->getBehaviour<ServerView>() : nullptr;
        if (view != nullptr && !view->serverInfo.empty() && view->startButton) {
            started_ = true;
            say("ChooseServer: server " + view->serverInfo + " chosen, start pressed");
            click(*view->startButton);
        }
    }
    // The update's questions (the download size) are answered with OK.
    if (state == LoginStateDefine::Patch) {
        ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
        if (panel != nullptr && panel->object().activeSelf() && panel->btn_1 &&
            panel->btn_1->activeSelf()) {
            ++answered_;
            say("Patch: the question \"" +
                (panel->label_content ? panel->label_content->text() : std::string()) +
                "\" answered OK");
            click(*panel->btn_1);
        }
    }
}
