#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "combat/TitleInfo.h"

namespace actor {
class AbstractActor;
}

namespace combat {

// The name pad above an actor's head as the overhead display drives it: the name, the
// information rows, the titles, the title-level emblem, the battle title, the flag, the buff
// animation, the message bubble and the level-up button. The UI locator hands pads out
// (CreateNamePad); they are pooled: dispose parks one and a later request hands it out again.
class INamePad {
public:
    virtual ~INamePad() = default;

    virtual bool IsDispose() const = 0;
    virtual void setOffset(const glm::vec3& offsetIn) = 0;
    virtual void switchRoot(bool is_ui) = 0;
    virtual void setName(const std::string& name) = 0;
    virtual void setUnionName(const std::string& name) = 0;
    virtual void SetSpouseName(const std::string& name) = 0;
    virtual void SetServerName(const std::string& name) = 0;
    virtual void SetBattleTeamName(const std::string& name) = 0;
    virtual void setTeamFlag(bool state) = 0;
    virtual void setTitleLevel(int32_t level) = 0;
    virtual void setLevelUpFlag(bool state) = 0;
    virtual void setColor(const glm::vec4& color) = 0;
    virtual void updatePos(const glm::vec3& targetPos) = 0;
    virtual void setVisible(bool value) = 0;
    virtual void setDramaRelevant(bool value) = 0;
    virtual void SetBackground(bool state) = 0;
    virtual void setFlag(int32_t state) = 0;
    virtual void setBuffAnim(const std::string& namePrefix) = 0;
    virtual void SetNameTextState(bool state) = 0;
    virtual void SetBattleTitleLevel(int32_t level) = 0;
    virtual void SetTitle(std::vector<TitleInfo> titles) = 0;
    virtual void SetTitleVisible(bool visible) = 0;
    virtual void ShowTitleMsg(const std::string& msg, const glm::vec3& offset) = 0;
    virtual void HideTitleMsg() = 0;
    virtual void update(float time) = 0;
    virtual void dispose() = 0;
};

}  // namespace combat
