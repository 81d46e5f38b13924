#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace combat {

class CombatSprite;

// The bar types and the cells they use.
struct HpBarDefine {
    static constexpr int HP_BAR_TYPE_FRIEND = 1;
    static constexpr int HP_BAR_TYPE_ENIMY = 2;
    static constexpr int HP_BAR_TYPE_MAIN = 3;
    static constexpr int HP_BAR_TYPE_HERO_FRIEND = 4;
    static constexpr int HP_BAR_TYPE_HERO_ENIMY = 5;
    static constexpr int HP_BAR_TYPE_HERO_MAIN = 6;
    static constexpr int HP_BAR_TYPE_HERO_OTHER = 7;
};

// One actor's overhead hit-point bar: a background, the current fraction shown at once, and
// a white trailing bar behind it that follows the fraction with damping, so that a loss
// shows as a white stretch shrinking away. Three bar records of the combat mesh centred on
// the followed point projected into the user-interface camera's space. When the value
// becomes 0 the trailing bar flashes and the bar vanishes on the next step.
class HpBar {
public:
    static const glm::vec4 _defaultColor;
    static const glm::vec4 _brightColor;

    HpBar() = default;
    HpBar(const HpBar&) = delete;
    HpBar& operator=(const HpBar&) = delete;
    ~HpBar() = default;

    // A type outside 1..7 gives a bar without records, on which every operation is harmless.
    void init(int type, glm::vec2 scale, engine::Object* tar, glm::vec3 offset);
    void setValue(float value);
    // The cell of the current and the trailing bar.
    void changeTex(const std::string& str);
    void changeScale(glm::vec2 value);
    void setVisible(bool value);
    // As setVisible, and the bar may show again after it vanished at 0.
    void resetVisible(bool value);
    void getOriginPos();
    void update(float elapse);
    void dispose();

    float _hpPercent = 1;
    float _curHpPercent = 1;
    float _delayTimer = 0;
    bool _deadHide = false;
    float _damping = 10;
    CombatSprite* _bg = nullptr;
    CombatSprite* _hpBar = nullptr;
    CombatSprite* _hpDelayBar = nullptr;
    engine::Ref<engine::Object> _tar;
    glm::vec3 _oriPos{0.0f};
    glm::vec3 _offset{0.0f};
    glm::vec2 _bloodScale{1.0f};
    bool visible = true;
};

}  // namespace combat
