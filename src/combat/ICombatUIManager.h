#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/TitleInfo.h"

namespace actor {
class AbstractActor;
}

namespace combat {

// An actor's overhead display (name pad, hit-point bars, floating numbers) as the simulation
// code reaches it. The UI service locator makes one per actor. The operations below the first
// group have harmless defaults.
class ICombatUIManager {
public:
    virtual ~ICombatUIManager() = default;
    virtual void refreshBloodBar() = 0;
    virtual void setUnionName(const std::string& text) = 0;
    virtual void SetSpouseName(const std::string& text) = 0;
    virtual void SetServerName(const std::string& text) = 0;
    virtual void SetBattleTeamName(const std::string& text) = 0;
    virtual void setName(const std::string& text) = 0;
    virtual void updateNameColor() = 0;
    // PowerSet: false for ordinary titles, true for power titles.
    virtual void setTitle(const std::vector<int32_t>& titles, bool PowerSet) = 0;
    virtual void setTitleLevel(int32_t level) = 0;
    virtual void setBattleTitleLevel(int32_t level) = 0;
    // 10 shows the boss-owner flag, 0 hides it.
    virtual void setFlag(int32_t state) = 0;
    virtual void setHpBarSprite(const std::string& spriteName) = 0;
    virtual void updateHpBarColor() = 0;

    // What the scene controllers and the actors call; the defaults do nothing.
    virtual void showBloodBar(bool show) {}
    virtual void changeBloodBarType(int32_t type, float scale) {}
    virtual void showNamePad(bool show) {}
    // Ally colouring of the blood bar.
    virtual void setAllyBlood(bool value) {}
    virtual void ShowAllUIInfo(bool bShow) {}

    // Binds the display to its actor; with initUI the name pad is made.
    virtual void init(actor::AbstractActor* actor, bool initUI) {}
    virtual void start() {}
    virtual void update(float deltaTime) {}
    virtual void dispose() {}
    virtual void checkBloodBarVisible() {}
    virtual void refreshGodBloodBar() {}
    virtual void ShowTitle(bool show) {}
    virtual void destroyAllFly() {}
    // One floating number.
    virtual void addFly(int64_t value, float waitTime, const std::string& data, int32_t type,
                        int32_t fontSize, bool isCritical, bool isMiss, bool self, float offsetY) {}
    virtual void setAlwaysNotShowBloodBar(bool value) {}
    // The UI layer the pad and bars hang from (1: the drama layer).
    virtual void switchLayerType(int32_t layerType) {}
    virtual void SetColor(const glm::vec4& color) {}
    // The title-record form of setTitle: the titles to show, as records.
    virtual void setTitleList(const std::vector<TitleInfo>& titles, bool PowerSet) {}
    // Marks the display as taking part in a drama.
    virtual void setDramaRelevant(bool drama) {}
    // The buff animation of that frame prefix on the name pad; the empty text ends it.
    virtual void ShowBuffAnim(const std::string& namePrefix) {}
    // A message shown in the name pad for `time` seconds after `delayTime`; queued behind the
    // one showing unless instant.
    virtual void addTitleMsg(const std::string& msg, float time, float delayTime,
                             const glm::vec3& offset, bool instant) {}
    virtual void clearTitleMsg() {}
    virtual void setLevelUpState(bool state) {}
    virtual void updateCampInfo() {}
};

}  // namespace combat
