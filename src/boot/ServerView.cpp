#include "boot/ServerView.h"

#include <charconv>
#include <chrono>

#include "boot/CS_NoticeView.h"
#include "boot/GameNoticeView.h"
#include "boot/LoginPhaseView.h"
#include "boot/LoginView.h"
#include "boot/LuaCallSDK.h"
#include "boot/PackageDownload.h"
#include "boot/Res.h"
#include "boot/ServerController.h"
#include "boot/UserProtocolView.h"
#include "boot/VarnothSDK.h"
#include "boot/VersionManager.h"
#include "boot/WordsDefine.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "net/HttpMaker.h"
#include "res/ResourceManager.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"
#include "ui/AbstractUIManager.h"
#include "ui/IDialogPanel.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIEventListenerEx.h"

namespace {

using Handler = foundation::QVGameEventManager::Handler;
using ClickHandler = engine::Delegate<void(engine::Object*)>;

constexpr const char* kUpdateServerList = "UpdateServerList";
constexpr const char* kConnectFail = "ConnectLogin_Fail";

template <class T>
T* behaviourAt(engine::Object& root, const std::string& path) {
    engine::Object* o = root.findChild(path);
    return o ? o->getBehaviour<T>() : nullptr;
}

void setLabel(engine::Object& at, const char* path, const std::string& text) {
    if (auto* label = behaviourAt<toolkit::Label>(at, path)) label->setText(text);
}

void notice(std::string_view text) {
    CS_NoticeViewController::Instance().ShowNoticeMsg(std::string(text));
}

void step(const char* name) {
    net::HttpMaker& http = net::HttpMaker::GetInstance();
    http.UploadStepInfo(http.StepConfig[name]);
}

// The scene's animated monsters: speed 1 and the given "IntParam".
void setMonsters(int intParam) {
    for (engine::Object* o : engine::Object::findAllWithTag("Monster"))
        if (auto* animator = o->getBehaviour<engine::Animator>()) {
            animator->speed = 1.0f;
            animator->SetInteger("IntParam", intParam);
        }
}

int toInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t next = text.find(at, from);
        out.push_back(
            text.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos) return out;
        from = next + 1;
    }
}

void dialog(int type, const std::string& title, std::string_view text, std::function<void()> ok) {
    if (ui::AbstractUIManager* manager = ui::AbstractUIManager::instance())
        manager->showDialog(type, title, std::string(text), std::move(ok), [] {});
}

}  // namespace

const serverNode* ServerView::current() const {
    return serverInfo.empty() ? nullptr : Res::server().find(serverInfo);
}

void ServerView::onCreated() {
    initUI();
    initBgState();
    AddOnClickEvent();
}

void ServerView::initUI() {
    engine::Object& view = object();
    if (engine::Object* old = view.findChild("old")) old->setActive(false);
    if (engine::Object* layout = view.findChild("new")) layout->setActive(true);
    currentServer = view.findChild("new/currentServer");
    if (currentServer) currentServerAlphaTween = currentServer->getBehaviour<toolkit::TweenAlpha>();
    serverName = behaviourAt<toolkit::Label>(view, "new/currentServer/serverName/server");
    serverState = behaviourAt<toolkit::Sprite>(view, "new/currentServer/serverName/state");
    serverNameBg = view.findChild("new/currentServer/serverName/bg");
    startButton = view.findChild("new/currentServer/button");
    versionLabel = behaviourAt<toolkit::Label>(view, "new/currentServer/Version");
    tipsLabel = behaviourAt<toolkit::Label>(view, "new/currentServer/Tips");
    linkBtn = view.findChild("new/currentServer/LinkBtn");
    showServer = view.findChild("new/showServer");
    tabScrollView = behaviourAt<toolkit::ScrollView>(view, "new/showServer/left/scrollview");
    tabGrid = behaviourAt<toolkit::Grid>(view, "new/showServer/left/scrollview/grid");
    serverGrid = behaviourAt<toolkit::Grid>(view, "new/showServer/right/scrollView/grid");
    listReturn = view.findChild("new/showServer/bg/return");
    listBg = behaviourAt<toolkit::Sprite>(view, "new/showServer/bg/bg");
    noticeBtn = view.findChild("new/NoticeBtn");
    userCenterBtn = view.findChild("new/UserCenterBtn");
    serverList.clear();
    if (serverGrid && !serverGrid->object().children().empty())
        serverList.emplace_back(serverGrid->object().children().front());

    setLabel(view, "new/showServer/right/PS/part1/label", "[ffffff]인기");
    setLabel(view, "new/showServer/right/PS/part2/label", "[ffffff]혼잡");
    setLabel(view, "new/showServer/right/PS/part3/label", "[ffffff]점검");

    std::string law = LuaCallSDK::GetConfigValue("lawInfo", "");
    for (std::size_t at = law.find("\\n"); at != std::string::npos; at = law.find("\\n", at + 1))
        law.replace(at, 2, "\n");
    if (tipsLabel) tipsLabel->setText(law);

    if (engine::Object* mouth = engine::Object::find("bone_Dragon_mouth"))
        fireEffectGO = mouth->findChild("4010033");

    if (versionLabel) {
        versionLabel->setText("Game Version." +
                              varnothsdk::VarnothSDK::getInstance().GetAppVersion() +
                              "\nResources Version." + VersionManager::curVersion());
        versionLabel->object().setActive(true);
    }
    setMonsters(0);

    if (linkBtn) linkBtn->setActive(LuaCallSDK::GetConfigValue("showLawBtn", "false") == "true");
    const std::string area = LuaCallSDK::GetConfigValue("VoiceSDKArea", "");
    const bool areaButtons = area == "hk" || area == "tw";
    if (noticeBtn)
        noticeBtn->setActive(areaButtons ||
                             LuaCallSDK::GetConfigValue("showNoticeBtn", "false") == "true");
    if (userCenterBtn) userCenterBtn->setActive(areaButtons);
}

void ServerView::initBgState() {
    engine::Ref<engine::Object> self(&object());
    auto put = [self](const char* path, bool fixAspect) {
        return [self, path, fixAspect](engine::AssetPtr asset) {
            PutLoginPicture(self, path, asset, fixAspect);
        };
    };
    const std::string& platform = foundation::CommonUtils::platformName();
    if (platform == "IOS") {
        const std::string logo = IosLogoPath();
        ResourceManager::loadTextureFromByteAsync(logo,
                                                  put("new/currentServer/iconPanel/icon", false));
        return;
    }
    if (platform == "Android" || platform == "Windows")
        ResourceManager::loadLogo("main.png", put("new/BG", false));
    ResourceManager::loadLogo("logo.png", put("new/currentServer/iconPanel/icon", true));
}

void ServerView::AddOnClickEvent() {
    auto on = [this](const engine::Ref<engine::Object>& o, void (ServerView::*method)()) {
        if (!o) return;
        ui::UIEventListenerEx::GetEx(*o).onClick.add(ClickHandler::fromCallable(
            [self = engine::Ref<ServerView>(this), method](engine::Object*) {
                if (self) (self.get()->*method)();
            }));
    };
    on(serverNameBg, &ServerView::OnChangeServer);
    on(listReturn, &ServerView::OnCloseList);
    on(startButton, &ServerView::OnStartClick);
    on(noticeBtn, &ServerView::RequestNotices);
    if (linkBtn)
        ui::UIEventListenerEx::GetEx(*linkBtn).onClick.add(
            ClickHandler::fromCallable([](engine::Object*) {
                engine::Application::OpenURL(LuaCallSDK::GetConfigValue("lawURL", ""));
            }));
    if (userCenterBtn)
        ui::UIEventListenerEx::GetEx(*userCenterBtn)
            .onClick.add(
                ClickHandler::fromCallable([](engine::Object*) { LuaCallSDK::enterUserCenter(); }));
}

void ServerView::onStarted() {
    engine::Preferences& prefs = engine::Preferences::current();
    if (prefs.getInt(kUserProtocolKey, 0) != 0 ||
        LuaCallSDK::GetConfigValue("ShowUserProtocolView", "false") != "true") {
        AfterOpenView();
        return;
    }
    if (engine::Object* layout = object().findChild("new")) layout->setActive(false);
    UserProtocolView::OpenView([self = engine::Ref<ServerView>(this)] {
        engine::Preferences::current().setInt(kUserProtocolKey, 1);
        if (!self) return;
        if (engine::Object* layout = self->object().findChild("new")) layout->setActive(true);
        self->AfterOpenView();
    });
}

void ServerView::AfterOpenView() {
    ui::UIEffectMgr::GetEffectById(0, kOpenEffect, &object());
    foundation::QVGameEventManager& events = foundation::QVGameEventManager::Instance();
    events.addGameEventListener(kUpdateServerList, Handler(this, &ServerView::onUpdateServerList));
    events.addGameEventListener(kConnectFail, Handler(this, &ServerView::onConnectFail));
    listening_ = true;
    if (serverName) serverName->setText(std::string(WordsDefine::SERVER_VIEW_GETTINGSERVERINFO));
    foundation::TimeManager::startRoutine(ServerController::Instance().RequestServerInfo());
}

void ServerView::onDestroyed() {
    BeforeCloseView();
}

void ServerView::BeforeCloseView() {
    if (listening_) {
        foundation::QVGameEventManager& events = foundation::QVGameEventManager::Instance();
        events.removeGameEventListener(kUpdateServerList,
                                       Handler(this, &ServerView::onUpdateServerList));
        events.removeGameEventListener(kConnectFail, Handler(this, &ServerView::onConnectFail));
        listening_ = false;
    }
    ServerController::Instance()._startEnterGameDelegate = nullptr;
}

void ServerView::onUpdateServerList(foundation::QVSimulationObject*,
                                    const foundation::QVEventPack<foundation::QVGameEvent>&) {
    UpdateCurServer();
}

void ServerView::onConnectFail(foundation::QVSimulationObject*,
                               const foundation::QVEventPack<foundation::QVGameEvent>&) {
    notice(WordsDefine::SERVER_1);
}

void ServerView::showCurrent(const serverNode& server) {
    serverInfo = std::to_string(server.id);
    if (serverState) serverState->setSpriteName(ServerController::getStateStr(server.state));
    if (serverName) serverName->setText(server.name);
}

void ServerView::UpdateCurServer() {
    if (versionLabel) versionLabel->object().setActive(true);
    if (listBg) listBg->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (currentServer) currentServer->setActive(true);
    if (showServer) showServer->setActive(false);
    const ServerTable& table = Res::server();
    if (table.empty()) return;
    const serverNode* chosen = nullptr;
    for (const std::string& id : table.ids()) {
        const serverNode* s = table.find(id);
        if (s != nullptr && s->isRecommend == 1) {
            chosen = s;
            break;
        }
    }
    if (chosen == nullptr) chosen = table.find(table.ids().back());
    const int last = engine::Preferences::current().getInt(kLastServerKey, chosen->id);
    if (last >= 1)
        if (const serverNode* stored = table.find(std::to_string(last))) chosen = stored;
    showCurrent(*chosen);
    ServerController::Instance()._startEnterGameDelegate = [self = engine::Ref<ServerView>(this)] {
        if (self) self->OnStartEnterGame();
    };
    step("SDKLogin");
    if (LuaCallSDK::GetConfigValue("showNoticeBtn", "false") == "true") RequestNotices();
}

void ServerView::OnChangeServer() {
    step("ClickServerBtn");
    if (Res::server().empty()) {
        foundation::TimeManager::startRoutine(ServerController::Instance().RequestServerInfo());
        return;
    }
    std::vector<MyGroup>& groups = Res::servergroup();
    if (Res::myServerGroup()) {
        groups.insert(groups.begin() + std::min<std::size_t>(1, groups.size()),
                      *Res::myServerGroup());
        Res::myServerGroup().reset();
    }
    if (currentServer) currentServer->setActive(false);
    if (showServer) showServer->setActive(true);
    if (!tabGrid) return;
    engine::Object& grid = tabGrid->object();
    if (grid.children().empty()) return;
    engine::Object* tpl = grid.children().front();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        engine::Object* tab = i < grid.children().size() ? grid.children()[i] : nullptr;
        if (tab == nullptr) {
            tab = &engine::Object::instantiate(*tpl, &grid);
            tab->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            tab->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            tab->setLayer(grid.layer());
        }
        tab->setName(std::to_string(i + 1));
        setLabel(*tab, "nor/label", "[ffffff]" + groups[i].groupname);
        setLabel(*tab, "sel/label", "[ffffff]" + groups[i].groupname);
        auto& listener = ui::UIEventListenerEx::GetEx(*tab);
        listener.onClick = {};
        listener.onClick.add(ClickHandler::fromCallable(
            [self = engine::Ref<ServerView>(this)](engine::Object* clicked) {
                if (self && clicked) self->OnSelectGroup(*clicked);
            }));
    }
    tabGrid->reposition();
    if (tabScrollView) tabScrollView->resetPosition();
    engine::Object* first = grid.children().front();
    OnSelectGroup(*first);
    if (auto* toggle = first->getBehaviour<toolkit::Toggle>()) toggle->set(true);
    step("EnterServerListView");
}

void ServerView::OnSelectGroup(engine::Object& tab) {
    if (std::to_string(currentGroup) == tab.name()) return;
    const int group = toInt(tab.name());
    ShowServerList(group);
    currentGroup = group;
}

void ServerView::ShowServerList(int group) {
    const std::vector<MyGroup>& groups = Res::servergroup();
    if (group < 1 || static_cast<std::size_t>(group) > groups.size()) return;
    const ServerTable& table = Res::server();
    std::vector<const serverNode*> servers;
    for (const std::string& id : split(groups[group - 1].includesev, ','))
        if (const serverNode* s = table.find(id)) servers.push_back(s);
    std::erase(serverList, nullptr);
    if (serverList.empty() || !serverGrid) return;
    for (std::size_t k = servers.size(); k < serverList.size(); ++k)
        serverList[k]->setActive(false);
    for (std::size_t k = 0; k < servers.size(); ++k) {
        const serverNode& s = *servers[k];
        engine::Object* cell = nullptr;
        if (k < serverList.size()) {
            cell = serverList[k].get();
        } else {
            cell = &engine::Object::instantiate(*serverList.front(), &serverGrid->object());
            cell->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            cell->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            cell->setLayer(serverGrid->object().layer());
            serverList.emplace_back(cell);
        }
        cell->setActive(true);
        cell->setName(std::to_string(s.id));
        engine::Object* level = cell->findChild("level");
        engine::Object* head = cell->findChild("head");
        if (level) level->setActive(false);
        if (head) head->setActive(false);
        setLabel(*cell, "label", "[ffffff]" + s.name);
        if (auto* state = behaviourAt<toolkit::Sprite>(*cell, "state")) {
            state->setSpriteName(ServerController::getStateStr(s.state));
            state->makePixelPerfect();
        }
        if (engine::Object* signGo = cell->findChild("sign")) {
            if (auto* sign = signGo->getBehaviour<toolkit::Sprite>()) {
                sign->setSpriteName(ServerController::GetSign(s.sign));
                sign->makePixelPerfect();
            }
            signGo->setActive(s.sign != 0);
        }
        if (engine::Object* rec = cell->findChild("isRecommend"))
            rec->setActive(s.isRecommend == 1);
        if (!s.awakeTitleRefId.empty()) {
            if (level) level->setActive(true);
            if (head) head->setActive(true);
        }
        std::string levelText(WordsDefine::SERVER_VIEW_LEVELFORMAT);
        levelText.replace(levelText.find("{0}"), 3, std::to_string(s.level));
        setLabel(*cell, "level", levelText);
        auto& listener = ui::UIEventListenerEx::GetEx(*cell);
        listener.onClick = {};
        listener.onClick.add(ClickHandler::fromCallable(
            [self = engine::Ref<ServerView>(this)](engine::Object* clicked) {
                if (self && clicked) self->OnServerSelect(*clicked);
            }));
    }
    serverGrid->reposition();
}

void ServerView::OnServerSelect(engine::Object& cell) {
    if (currentServer) currentServer->setActive(true);
    if (showServer) showServer->setActive(false);
    const serverNode* s = Res::server().find(cell.name());
    if (s == nullptr) return;
    showCurrent(*s);
    if (s->state == 1) notice(WordsDefine::SERVER_2);
}

void ServerView::OnCloseList() {
    if (currentServer) currentServer->setActive(true);
    if (showServer) showServer->setActive(false);
}

void ServerView::OnStartClick() {
    step("ClickLoginViewStartGameBtn");
    if (Res::server().empty()) {
        foundation::TimeManager::startRoutine(ServerController::Instance().RequestServerInfo());
        return;
    }
    const serverNode* s = current();
    if (s == nullptr) return;
    engine::Preferences::current().setInt(kLastServerKey, s->id);
    if (s->state == 1) {
        engine::Log::info("OnStartClick state = {}", s->state);
        net::HttpMaker& http = net::HttpMaker::GetInstance();
        net::HttpMaker::RequestHttpAsync(
            http.buildRequestUrl("ipBlankAccess", ServerController::getBlockParamsDic()),
            std::string("GET"), "",
            [self = engine::Ref<ServerView>(this)](const std::string& state,
                                                   const std::string& body) {
                engine::Log::info("ipblack stateCode = {} josnStr = {}", state, body);
                if (body == "Fail") {
                    notice(WordsDefine::SERVER_2);
                } else if (body == "IpFail" || body == "UuidFail") {
                    notice(WordsDefine::SERVER_4);
                } else if (self) {
                    self->clickStart();
                }
            });
        return;
    }
    if (s->state == 0) {
        engine::Log::info("OnStartClick 2 state = {}", s->state);
        notice(WordsDefine::SERVER_5);
        return;
    }
    clickStart();
}

void ServerView::clickStart() {
    const serverNode* s = current();
    if (s == nullptr) return;
    foundation::Global& global = foundation::Global::Instance();
    auto start = [] { ServerController::Instance().StartEnterGame(); };
    if (s->testVersion.empty()) {
        global.inTestServer = false;
        start();
        return;
    }
    global.inTestServer = s->isTestServer;
    const std::vector<std::string> fields = split(s->testVersion, '.');
    // A missing field reads as 0.
    const std::string appVersion = fields[0] + "." + (fields.size() > 1 ? fields[1] : "0");
    const std::optional<VersionInfo>& local = VersionManager::localVersion();
    const std::string appCheck = local ? local->appCheckVersion : std::string();
    const int okCancel = static_cast<int>(ui::DialogShowType::OK_Cancel);
    if (VersionManager::CompareVersion(appCheck, appVersion) < 0) {
        dialog(okCancel, "提示", WordsDefine::SERVERVIEW_1, [appVersion] {
            if (auto downloads = PackageDownload::Implement())
                downloads->RequestUpdateExtraApp(appVersion);
        });
        return;
    }
    const int c = toInt(local ? local->curVersion : std::string());
    const int d = toInt(fields.back());
    if (c < d)
        dialog(okCancel, "提示", WordsDefine::SERVERVIEW_1, start);
    else if (c == d)
        start();
    else
        dialog(okCancel, "알림", kNewerClientText, start);
}

void ServerView::OnStartEnterGame() {
    if (currentServerAlphaTween && !currentServerAlphaTween->enabled()) {
        currentServerAlphaTween->from = 1.0f;
        currentServerAlphaTween->to = 0.0f;
        currentServerAlphaTween->resetToBeginning();
        currentServerAlphaTween->playForward();
    }
    setMonsters(1);
    if (fireEffectGO) fireEffectGO->setActive(true);
}

void ServerView::RequestNotices() {
    net::HttpMaker& http = net::HttpMaker::GetInstance();
    http.CleanGameNotice();
    http.RequestGameNoticeList("all", [](const std::string& body) {
        engine::Preferences::current().setString(
            kNoticeStrKey, LoginView::shortDate(std::chrono::system_clock::now()) + body);
        engine::Log::info("jsonStr = {}", body);
        net::HttpMaker::GetInstance().RequestGameNotice([](const std::string&) {
            GameNoticeView::OpenView(net::HttpMaker::GetInstance().gameNoticeList);
        });
    });
}
