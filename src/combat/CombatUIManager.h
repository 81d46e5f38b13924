#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/ICombatUIManager.h"
#include "engine/Ref.h"

namespace actor {
class AbstractActor;
class Actor;
}  // namespace actor
namespace engine {
class Object;
}

namespace combat {

class FlyProcess;
class FlyProcessToolkit;
class HpBar;
class INamePad;

// One floating number waiting in a queue of the display.
struct FlyQueueItem {
    int64_t value = 0;
    int type = 0;
    int fontSize = 0;
    bool isCrit = false;
    bool isMiss = false;
    bool isAlly = false;
    bool selfFire = false;
    std::string data;
    float offsetY = 0;
    // Seconds to wait after this item before the next of its queue.
    float time = 0;
};

// A timed message shown in the name pad.
struct ActorTitleMsg {
    std::string msg;
    float time = 0;
    float delayTime = 0;
    double endTime = 0;
    double startTime = 0;
    bool isPlay = false;
    glm::vec3 offset{0.0f};
};

// Everything drawn above one actor's head: its name pad, its hit-point bar and the thinner
// bar of its protective pool, the queues of floating numbers (hit-point changes at most 11
// waiting, each queue releasing one number per its item's wait) and the queue of timed title
// messages. The actor's 3D proxy makes it through the UI service locator, then calls init,
// start, update once a frame and dispose. Main thread only.
class CombatUIManager : public ICombatUIManager {
public:
    static const glm::vec4 normalColor, killerColor, teamColor, campRedColor, campBlueColor,
        monsterColor, npcColor;
    static const glm::vec2 bloodBarRatio;
    // The global switch of the floating numbers.
    static bool& showBloodFly();

    CombatUIManager();
    ~CombatUIManager() override;

    // --- ICombatUIManager ---
    void addFly(int64_t value, float waitTime, const std::string& data, int32_t type,
                int32_t fontSize, bool isCritical, bool isMiss, bool self, float offsetY) override;
    void addTitleMsg(const std::string& msg, float time, float delayTime, const glm::vec3& offset,
                     bool instant) override;
    void changeBloodBarType(int32_t type, float scale) override;
    void checkBloodBarVisible() override;
    void clearTitleMsg() override;
    void destroyAllFly() override;
    void dispose() override;
    void init(actor::AbstractActor* actor, bool initUI) override;
    void refreshBloodBar() override;
    void refreshGodBloodBar() override;
    void setAllyBlood(bool value) override { isAllyBlood = value; }
    void setAlwaysNotShowBloodBar(bool value) override { alwaysNotShowBloodBar = value; }
    void setDramaRelevant(bool drama) override;
    void setFlag(int32_t state) override;
    void setLevelUpState(bool state) override;
    void setName(const std::string& name) override;
    void setTitleList(const std::vector<TitleInfo>& titles, bool PowerSet) override;
    void setTitle(const std::vector<int32_t>& titleArr, bool PowerSet) override;
    void setTitleLevel(int32_t level) override;
    void showBloodBar(bool show) override;
    void showNamePad(bool show) override;
    void ShowBuffAnim(const std::string& namePrefix) override;
    void ShowTitle(bool show) override;
    void start() override;
    void switchLayerType(int32_t _UI) override;
    void update(float deltaTime) override;
    void updateCampInfo() override;
    void updateNameColor() override;
    void setUnionName(const std::string& name) override;
    void SetSpouseName(const std::string& name) override;
    void SetServerName(const std::string& name) override;
    void SetBattleTeamName(const std::string& name) override;
    void updateHpBarColor() override;
    void setHpBarSprite(const std::string& sprite) override { hpBarSprite = sprite; }
    void SetColor(const glm::vec4& color) override;
    void setBattleTitleLevel(int32_t level) override;
    void ShowAllUIInfo(bool bShow) override;

    // --- the rest ---
    void initNamepad();
    void setNameColor(int type);
    void updatePVPInfo();
    void updateFlyQueue(float deltaTime);
    void flyValue(int64_t value, const std::string& strData, int type, int fontSize,
                  bool isCritical, bool isMiss, bool isAlly, bool self, float offsetY);
    void updateTitleMsg();

    actor::AbstractActor* actor() const { return actor_.get(); }
    std::shared_ptr<INamePad> namePad;
    bool finishCreateNamepad = false;
    bool showNamePad_ = false;
    bool controlShowNamePad = true;
    std::unique_ptr<HpBar> bloodBar;
    std::unique_ptr<HpBar> otherBloodBar;
    int bloodBarType = 2;
    glm::vec2 bloodBarScale;
    std::string hpBarSprite;
    std::string otherBarSprite;
    bool showBloodBar_ = false;
    bool alwaysNotShowBloodBar = false;
    bool showOtherBar = false;
    std::deque<FlyQueueItem> flyBloodQueue;
    std::deque<FlyQueueItem> flyOtherQueue;
    float flyBloodTimer = 0;
    float flyOtherTimer = 0;
    std::vector<FlyProcess*> fpList;
    std::vector<FlyProcessToolkit*> fp_NGUIList;
    bool isAllyBlood = false;
    int nameColorType = 0;
    int lastNameColorType = 0;
    std::deque<ActorTitleMsg> titleMsgQueue;
    ActorTitleMsg curTitleMsg;
    bool isShowTitleMsg = false;

private:
    actor::Actor* realActor() const;
    engine::Object* head() const;
    void applyPadVisibility();
    void createPad();
    bool sceneShowsInfo() const;
    void showTitleMsg(ActorTitleMsg msg);

    engine::Ref<actor::AbstractActor> actor_;
};

}  // namespace combat
