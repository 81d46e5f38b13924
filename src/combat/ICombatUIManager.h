#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace combat {

// An actor's overhead display: the operations the global game data calls.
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

    // What the scene controllers call; the defaults do nothing.
    virtual void showBloodBar(bool show) {}
    virtual void changeBloodBarType(int32_t type, float scale) {}
    virtual void showNamePad(bool show) {}
    // Ally colouring of the blood bar.
    virtual void setAllyBlood(bool value) {}
    virtual void ShowAllUIInfo(bool bShow) {}
};

}  // namespace combat
