/*
 * Drives a three-layer hit-point bar over a followed object through sprites owned by the shared
 * sprite renderer. init creates the sprites, setValue only stores a target fraction and arms the
 * death state, and update does the visible work by reprojecting the position, easing the trailing
 * fraction and pushing both into the sprites. Sprite pointers may be null, so each use checks them
 * first. dispose hands the sprites back and clears the pointers.
 */
#include "combat/HpBar.h"

#include <algorithm>
#include <glm/common.hpp>

#include "combat/CombatSpriteUtils.h"
#include "engine/Object.h"

namespace combat {
namespace {

struct Cells {
    const char* bg;
    const char* bar;
};

// The cells of types 1..7.
constexpr Cells kCells[] = {{"bb_bg", "bb_hp_g"},   {"bb_bg", "bb_hp"}, {"bb_bg", "bb_hp_g"},
                            {"bb_bg", "bb_hp_g"},   {"bb_bg", "bb_hp"}, {"bb_bg", "bb_hp_g"},
                            {"god_hp_bg", "god_hp"}};

constexpr const char* kTrailCell = "bb_hp_w";
const glm::vec3 kFarAway{10000, 10000, 0};

}  // namespace

const glm::vec4 HpBar::_defaultColor{0, 0, 0, 1};
const glm::vec4 HpBar::_brightColor{1, 1, 1, 1};

void HpBar::init(int type, glm::vec2 scale, engine::Object* tar, glm::vec3 offset) {
    _offset = offset;
    _tar = tar;
    // The position must be computed before the sprites are added, because they are created at
    // _oriPos.
    getOriginPos();
    _bloodScale = {scale.x * 0.97f, scale.y * 0.76f};
    if (type < 1 || type > 7) return;
    if (type == HpBarDefine::HP_BAR_TYPE_HERO_OTHER) {
        // Type 7 is half as high: with scale.y 1 the background gets 0.5 and the fills 0.38.
        _bloodScale.y *= 0.5f;
        scale.y *= 0.5f;
    }
    CombatSpriteUtils* renderer = CombatSpriteUtils::Instance();
    if (renderer == nullptr) return;
    const Cells& cells = kCells[type - 1];
    const glm::vec4 white(1.0f);
    auto add = [&](const char* cell, glm::vec2 size) {
        CombatSprite* sp =
            renderer->addSprite(cell, _oriPos, size, white, CombatSprite::SLICE_MODE, false);
        sp->color = _defaultColor;
        return sp;
    };
    _bg = add(cells.bg, scale);
    _hpDelayBar = add(kTrailCell, _bloodScale);
    _hpBar = add(cells.bar, _bloodScale);
}

void HpBar::setValue(float value) {
    _hpPercent = value;
    if (value == 0) {
        // The trailing fraction drops to 0 at once, so a later refill eases up from empty.
        _curHpPercent = 0;
        _delayTimer = 0.35f;
        _deadHide = true;
    } else {
        _deadHide = false;
    }
}

void HpBar::changeTex(const std::string& str) {
    if (_hpBar) _hpBar->changeTex(str);
    if (_hpDelayBar) _hpDelayBar->changeTex(str);
}

void HpBar::changeScale(glm::vec2 value) {
    _bloodScale = {value.x * 0.97f, value.y * 0.76f};
    if (_hpBar) _hpBar->scale = _bloodScale;
    if (_hpDelayBar) _hpDelayBar->scale = _bloodScale;
    if (_bg) _bg->scale = value;
}

void HpBar::setVisible(bool value) {
    visible = value;
    for (CombatSprite* sp : {_bg, _hpBar, _hpDelayBar})
        if (sp) sp->visible = value;
}

void HpBar::resetVisible(bool value) {
    setVisible(value);
    _deadHide = false;
}

void HpBar::getOriginPos() {
    glm::vec3 point;
    engine::Object* target = _tar.get();
    const glm::vec3 world = target ? target->transform().position() : glm::vec3(0.0f);
    switch (CombatSpriteUtils::toUISpace(world, point)) {
        case CombatSpriteUtils::Projection::Missing:
            // Without a projection the last position stays in use.
            return;
        case CombatSpriteUtils::Projection::Behind:
            _oriPos = kFarAway;
            return;
        case CombatSpriteUtils::Projection::Done:
            _oriPos = point + _offset;
            // Drops the depth left by the projection and the offset, keeping the bar in the plane
            // z = 0.
            _oriPos.z = 0;
            return;
    }
}

void HpBar::update(float elapse) {
    if (!visible) return;
    getOriginPos();
    if (_deadHide) {
        _delayTimer -= elapse;
    } else if (_hpPercent > 0) {
        // The clamp keeps a long step from overshooting: with damping 10, 0.02 s covers a fifth of
        // the gap and anything from 0.1 s lands on the target.
        _curHpPercent =
            glm::mix(_curHpPercent, _hpPercent, std::clamp(_damping * elapse, 0.0f, 1.0f));
    }
    if (_bg) _bg->pos = _oriPos;
    if (_hpBar) {
        _hpBar->pos = _oriPos;
        _hpBar->horizontalOffset = _hpPercent;
    }
    if (_hpDelayBar) {
        _hpDelayBar->pos = _oriPos;
        if (_hpPercent != 0) {
            _hpDelayBar->horizontalOffset = _curHpPercent;
        } else {
            _hpDelayBar->horizontalOffset = 1;
            // Adding elapse back undoes this step's subtraction, so the first step after death
            // gives 0.35 * 4 = 1.4 per channel.
            _hpDelayBar->color = _brightColor * 4.0f * std::max(0.0f, _delayTimer + elapse);
        }
    }
    // Hiding makes later updates return early. _deadHide stays set, so after a plain
    // setVisible(true) the next update hides the bar again; resetVisible or a nonzero setValue
    // clears it.
    if (_deadHide && _hpPercent == 0) setVisible(false);
}

void HpBar::dispose() {
    if (CombatSpriteUtils* renderer = CombatSpriteUtils::Instance()) {
        renderer->removeSprite(_bg);
        renderer->removeSprite(_hpBar);
        renderer->removeSprite(_hpDelayBar);
    }
    _bg = _hpBar = _hpDelayBar = nullptr;
}

}  // namespace combat
