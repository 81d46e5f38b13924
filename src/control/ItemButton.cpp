#include "control/ItemButton.h"

#include <fmt/format.h>

#include <cmath>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "combat/SkillVo.h"
#include "control/ControlPanel.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplLearnSkill.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/TimeManager.h"
#include "script/CSHelper.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/AbstractUIManager.h"
#include "ui/ButtonEx.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIEventListenerEx.h"

namespace control {

namespace {

// The interface effects of the skill buttons: the press (the attack button's is the next id)
// and the ready flash.
constexpr int32_t kPressEffect = 310002;
constexpr int32_t kReadyEffect = 310004;
// A count-down label is rewritten only for a change above this.
constexpr float kCdLabelStep = 0.1f;

std::string professionIcon() {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    const auto& pd = hero ? hero->PropertyDictionary() : nullptr;
    switch (pd ? foundation::PropertyAccessor::GetProfessionid(*pd) : 0) {
        case 1:
            return "btn_ptjn_2";
        case 2:
            return "btn_ptjn_4";
        case 3:
            return "btn_ptjn_3";
        default:
            return {};
    }
}

// The count-down as the label shows it: one decimal below a second, whole seconds (rounded
// half away from zero) above.
std::string cdText(float seconds) {
    if (seconds < 1) return fmt::format("{:.1f}", std::round(seconds * 10) / 10);
    return fmt::format("{:.0f}", std::round(seconds));
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool anyPanelOpen() {
    ui::AbstractUIManager* views = ui::AbstractUIManager::current();
    return views && views->ThereIsAnyPanelOpened();
}

void announce(int32_t skillId, engine::Ref<engine::Object> button) {
    script::CSHelper::BrocastEvent2Lua(
        "SKILL_ACTIVE", script::ScriptArgs{script::ScriptValue{int64_t{skillId}},
                                           script::ScriptValue{script::ObjectRef(button)}});
}

engine::Routine announceWhenNoPanel(int32_t skillId, engine::Ref<engine::Object> button) {
    while (anyPanelOpen()) co_await engine::waitSeconds(0.1f);
    announce(skillId, button);
}

}  // namespace

ItemButton::ItemButton(engine::Object& button, float pressInterval) : _object(&button) {
    _btnItem = button.getBehaviour<toolkit::Sprite>();
    _originPos = button.transform().localPosition();
    _effect = button.findChild("effect");
    if (engine::Object* cd = button.findChild("cd")) {
        _cd = cd->getBehaviour<toolkit::Sprite>();
        if (engine::Object* value = cd->findChild("value"))
            _cdTime = value->getBehaviour<toolkit::Label>();
        if (_cd) _cd->setFillAmount(0);
        if (_cdTime) show(&_cdTime->object(), false);
    }
    if (engine::Object* mask = button.findChild("cd_bg")) {
        _cdMask = mask->getBehaviour<toolkit::Sprite>();
        if (_cdMask) show(&_cdMask->object(), false);
        if (engine::Object* label = button.findChild("level_lock/Label"))
            _text = label->getBehaviour<toolkit::Label>();
    }
    lockTrans = button.findChild("level_lock");
    auto& listener = ui::ToolkitEventListener::GetN(button);
    listener.pressedInterval = pressInterval;
    listener.onPressing.add(toolkit::EventListener::BoolHandlers::Handler::fromCallable(
        [this](engine::Object* o, bool hold) { onClick(o, hold); }));
    _cdHandler =
        foundation::HandlerList<void(combat::SkillVo&)>::Handler(this, &ItemButton::setSkillCD);
}

ItemButton::~ItemButton() {
    unsubscribe();
}

void ItemButton::unsubscribe() {
    if (_skillvo) _skillvo->CD_REFRESH.remove(_cdHandler);
}

void ItemButton::show(engine::Object* o, bool value) const {
    if (o == nullptr) return;
    o->transform().setLocalPosition(value ? glm::vec3(0.0f)
                                          : data::GlobalData::Instance().HIDE_POS);
}

void ItemButton::setLock(bool value) {
    show(lockTrans.get(), value);
}

void ItemButton::setIcon(const std::string& name) {
    if (_btnItem) _btnItem->setSpriteName(name);
}

void ItemButton::initSkill(combat::SkillVo* vo, bool cooldown, bool isBaseSkill) {
    if (!_btnItem) return;
    if (vo == nullptr || !vo->tpl) {
        unsubscribe();
        _skillvo = nullptr;
        setIcon({});
        setLock(true);
        return;
    }
    if (_object) _object->transform().setLocalPosition(_originPos);
    if (_skillvo.get() != vo) unsubscribe();
    _skillvo = vo->shared_from_this();
    _cooldown = cooldown;
    if (cooldown) {
        vo->CD_REFRESH.remove(_cdHandler);
        vo->CD_REFRESH.add(_cdHandler);
    }
    setIcon(isBaseSkill ? professionIcon() : vo->tpl->icon);
    setSkillCD(*vo);
    if (!_cdMask) return;
    engine::Object* lockParent = _text ? _text->object().parent() : nullptr;
    if (vo->enabled()) {
        show(&_cdMask->object(), false);
        show(lockParent, false);
        if (_object) ui::ButtonEx::SetBtnExEnble(*_object, true);
        setLock(false);
    } else {
        show(&_cdMask->object(), false);
        show(lockParent, true);
        std::string text;
        actor::Actor* registered = ControlPanel::getRegisterActor();
        if (registered && registered->actorVo)
            if (auto row = data::CTplLearnSkill::GetTpl(registered->actorVo->prof, vo->skillId()))
                text = row->level_limit;
        setIcon({});
        replaceAll(text, "\\n", "\n");
        if (_text) _text->setText(text);
        if (_object) ui::ButtonEx::SetBtnExEnble(*_object, false);
        setLock(true);
    }
    if (vo->unlock) {
        vo->unlock = false;
        if (anyPanelOpen())
            foundation::TimeManager::startRoutine(announceWhenNoPanel(vo->skillId(), _object));
        else
            announce(vo->skillId(), _object);
    }
}

void ItemButton::setSkillCD(combat::SkillVo& vo) {
    if (!_skillvo) return;
    if (vo.getCD() <= 0) {
        cdEnd();
        return;
    }
    cdBegin();
}

void ItemButton::cdBegin() {
    if (_inCD) return;
    _inCD = true;
    checkMask();
}

void ItemButton::cdEnd() {
    if (!_inCD || !_cd) return;
    _inCD = false;
    checkMask();
    _cd->setFillAmount(0);
    ui::UIEffectMgr::GetEffectById(0, kReadyEffect, _effect.get());
}

void ItemButton::update(float) {
    if (!_skillvo) return;
    actor::Actor* registered = ControlPanel::getRegisterActor();
    _outOfMana = registered && registered->actorVo && _skillvo->tpl &&
                 registered->actorVo->mp < _skillvo->tpl->mp;
    checkMask();
    if (_inCD && _cd) {
        _cd->setFillAmount(_skillvo->getCDPercent());
        ShowCD();
    } else if (_cdTime) {
        show(&_cdTime->object(), false);
    }
}

void ItemButton::checkMask() {
    if (!_skillvo || !_cdMask || !_skillvo->enabled()) return;
    show(&_cdMask->object(), _outOfMana || _inCD);
}

void ItemButton::ShowCD() {
    if (!_cdTime) return;
    show(&_cdTime->object(), true);
    const float c = _skillvo ? _skillvo->getCD() : 0;
    if (std::fabs(c - lastCD) <= kCdLabelStep) return;
    _cdTime->setText(cdText(c));
    lastCD = c;
}

void ItemButton::onClick(engine::Object* object, bool hold) {
    if (!_skillvo || !_skillvo->enabled()) return;
    if (_outOfMana) script::CSHelper::NoticeMsg("法力值不足");
    if (actor::Actor* registered = ControlPanel::getRegisterActor())
        if (auto* c = registered->ActCtrl)
            if (auto* m = dynamic_cast<ManualCtrl*>(c->manual))
                m->attackBySkillVo(_skillvo.get(), 0.25f);
    if (!hold && object) {
        const bool attack = object->name() == "Button_Attack";
        ui::UIEffectMgr::GetEffectById(0, attack ? kPressEffect + 1 : kPressEffect, _effect.get());
    }
}

}  // namespace control
