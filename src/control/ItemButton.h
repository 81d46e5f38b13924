#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "foundation/HandlerList.h"

namespace combat {
class SkillVo;
}
namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
}  // namespace toolkit

namespace control {

// One skill button of the battle panel (the attack button or a numbered one): the skill's
// icon, a cool-down sweep with its count-down, a dark mask while the skill cools down or
// the hero lacks mana, and a level lock for skills not yet learnt. A press casts the skill
// through the hero's manual control. The panel makes, fills and steps the buttons.
class ItemButton {
public:
    // The button object and the repeat interval of a held press, in seconds.
    ItemButton(engine::Object& button, float pressInterval);
    ~ItemButton();
    ItemButton(const ItemButton&) = delete;
    ItemButton& operator=(const ItemButton&) = delete;

    void initSkill(combat::SkillVo* vo, bool cooldown, bool isBaseSkill);
    void setLock(bool value);
    void setIcon(const std::string& name);
    // The skill's cool-down report.
    void setSkillCD(combat::SkillVo& vo);
    void cdBegin();
    void cdEnd();
    void update(float deltaTime);
    void checkMask();
    void ShowCD();
    void onClick(engine::Object* object, bool hold);

    combat::SkillVo* skill() const { return _skillvo.get(); }
    engine::Object* object() const { return _object.get(); }
    bool inCD() const { return _inCD; }
    bool outOfMana() const { return _outOfMana; }

private:
    void show(engine::Object* o, bool value) const;
    void unsubscribe();

    engine::Ref<engine::Object> _object;
    engine::Ref<toolkit::Sprite> _btnItem;
    engine::Ref<toolkit::Sprite> _cd;
    engine::Ref<toolkit::Sprite> _cdMask;
    engine::Ref<toolkit::Label> _text;
    engine::Ref<engine::Object> lockTrans;
    engine::Ref<engine::Object> _effect;
    engine::Ref<toolkit::Label> _cdTime;
    glm::vec3 _originPos{0.0f};
    bool _cooldown = false;
    bool _inCD = false;
    bool _outOfMana = false;
    float lastCD = 0;

    // The skill held while it is on the button (the skill list may replace it).
    std::shared_ptr<combat::SkillVo> _skillvo;
    foundation::HandlerList<void(combat::SkillVo&)>::Handler _cdHandler;
};

}  // namespace control
