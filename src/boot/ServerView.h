#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"

struct serverNode;
namespace foundation {
class QVSimulationObject;
}
namespace toolkit {
class Grid;
class Label;
class ScrollView;
class Sprite;
class TweenAlpha;
}  // namespace toolkit

// The screen of the "ChooseServer" state: the current server with its state, a list of
// servers under group tabs, and the start button with its three gates (the server's state,
// the block check of servers under maintenance, the versions against the server's test
// version) before the game starts through the server controller.
class ServerView : public engine::Cloneable<ServerView> {
public:
    static constexpr const char* kTemplatePath = "external_res/ui/prefab/Server/Server";
    static constexpr const char* kLastServerKey = "LastServer";
    static constexpr const char* kUserProtocolKey = "UserProtocolView";
    static constexpr const char* kNoticeStrKey = "NoticeStr";
    static constexpr int kOpenEffect = 310401;
    static constexpr const char* kNewerClientText =
        "현재 서버 버전보다 게임 버전이 더 높습니다. 다른 서버를 선택하세요. 현재 서버에 입장할 "
        "경우 "
        "게임에 이상이 생길 수 있습니다. 입장하겠습니까?";

    // The current server's id ("" for none).
    std::string serverInfo;
    int currentGroup = 0;
    std::vector<engine::Ref<engine::Object>> serverList;
    engine::Ref<engine::Object> fireEffectGO;
    engine::Ref<toolkit::TweenAlpha> currentServerAlphaTween;

    engine::Ref<engine::Object> currentServer;
    engine::Ref<toolkit::Label> serverName;
    engine::Ref<toolkit::Sprite> serverState;
    engine::Ref<engine::Object> serverNameBg;
    engine::Ref<engine::Object> startButton;
    engine::Ref<toolkit::Label> versionLabel;
    engine::Ref<toolkit::Label> tipsLabel;
    engine::Ref<engine::Object> linkBtn;
    engine::Ref<engine::Object> showServer;
    engine::Ref<toolkit::ScrollView> tabScrollView;
    engine::Ref<toolkit::Grid> tabGrid;
    engine::Ref<toolkit::Grid> serverGrid;
    engine::Ref<engine::Object> listReturn;
    engine::Ref<toolkit::Sprite> listBg;
    engine::Ref<engine::Object> noticeBtn;
    engine::Ref<engine::Object> userCenterBtn;

    // The current server record (none when there is none or it left the table).
    const serverNode* current() const;

    void UpdateCurServer();
    void OnChangeServer();
    void OnSelectGroup(engine::Object& tab);
    void ShowServerList(int group);
    void OnServerSelect(engine::Object& cell);
    void OnCloseList();
    void OnStartClick();
    // The version gate on the current server.
    void clickStart();
    void RequestNotices();

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    void initUI();
    void initBgState();
    void AddOnClickEvent();
    void AfterOpenView();
    void BeforeCloseView();
    void OnStartEnterGame();
    void showCurrent(const serverNode& server);
    void onUpdateServerList(foundation::QVSimulationObject* sender,
                            const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void onConnectFail(foundation::QVSimulationObject* sender,
                       const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    bool listening_ = false;
};
