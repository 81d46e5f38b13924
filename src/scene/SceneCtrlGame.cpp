#include "scene/SceneCtrlGame.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "actor/AbstractActor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "control/ActorCtrl.h"
#include "control/IControlPanel.h"
#include "control/PathFindingHelper.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/StringUtils.h"
#include "fx/ShadowHelper.h"
#include "net/QVGameContext.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace scene {
namespace {

using foundation::PropertyAccessor;

double realtime() {
    return engine::Runtime::current().time().realtimeSinceStartup();
}

// The whole number at the start of a property text; 0 for none or no number.
int32_t parseId(const foundation::PropertyText& text) {
    int32_t value = 0;
    if (!text || text->empty()) return 0;
    const char* end = text->data() + text->size();
    if (std::from_chars(text->data(), end, value).ptr != end) return 0;
    return value;
}

control::IControlPanel* controlPanel() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetControlPanel() : nullptr;
}

// Where an offline hero appears without a rebirth point.
constexpr glm::vec3 kOfflineStart{104, 0, 60};

}  // namespace

void SceneCtrlGame::start() {
    if (fx::ShadowHelper::isEnableShadow()) fx::ShadowHelper::simpleInit(8, 20);
    ChangePlayer();
    m_FpsNextPeriod = realtime() + fpsMeasurePeriod;
}

void SceneCtrlGame::ChangePlayer() {
    data::GlobalData& global = data::GlobalData::Instance();
    actor::PlayerVo& playerVo = global.playerVo;
    playerVo.currentRoleHp = 10000000;
    playerVo.currentRoleHpMax = 10000000;
    playerVo.currentRoleMp = 10000000;
    playerVo.currentRoleMpMax = 10000000;

    foundation::QVPropertyDictionary& pd = data::GlobalData::getHeroPD();
    const int32_t mountId = parseId(PropertyAccessor::GetMountmodleid(pd));
    const auto mount = data::CTplMonster::GetTpl(mountId);
    playerVo.montResID = mount ? mount->res : 0;
    playerVo.wingResID = parseId(PropertyAccessor::GetWingmodleid(pd));
    playerVo.cloth = parseId(PropertyAccessor::GetArmormodleid(pd));
    playerVo.equip = parseId(PropertyAccessor::GetWeaponmodleid(pd));
    playerVo.titleLevel = PropertyAccessor::GetHonour(pd);
    initHero(playerVo);

    actor::AbstractActor* hero = net::QVGameContext::Instance()->getHero();
    if (hero == nullptr) return;
    // The hero shares the dictionary of the game data, which outlives it.
    std::shared_ptr<foundation::QVPropertyDictionary> shared(std::shared_ptr<void>(), &pd);
    hero->setPropertyDictionary(shared);
    std::shared_ptr<actor::ActorVo> vo = hero->actorVo;
    if (vo) vo->pd = shared;
    hero->updateSkill(playerVo.skillList);
    if (control::IControlPanel* panel = controlPanel()) panel->initSkills(hero);

    glm::vec3 position = kOfflineStart;
    if (actor::ActorInterpreter::mode() == 1) {
        if (vo) {
            vo->hp_max = PropertyAccessor::GetHp(pd);
            vo->hp = PropertyAccessor::GetHp_crt(pd);
            vo->god_hp_max = PropertyAccessor::GetGodhp_max(pd);
            vo->god_hp = PropertyAccessor::GetGodhp_crt(pd);
            vo->mp_max = PropertyAccessor::GetMp(pd);
            vo->mp = PropertyAccessor::GetMp_crt(pd);
            vo->speed = PropertyAccessor::GetMove_speed(pd);
            vo->factionName = PropertyAccessor::GetUnionname(pd).value_or("");
            vo->pvpMode = PropertyAccessor::GetPkmodel(pd);
            vo->setTitle(foundation::StringUtils::splitToInt(
                PropertyAccessor::GetTitle(pd).value_or(""), foundation::StringUtils::SEP_line));
            vo->setShenqiEquip(PropertyAccessor::GetShenqimodelid(pd).value_or(""));
            vo->titleLevel = PropertyAccessor::GetHonour(pd);
            vo->battleTitleLevel = PropertyAccessor::GetFighttitle(pd);
            vo->SetFootEffect(parseId(PropertyAccessor::GetFootprintmodelid(pd)));
            if (hero->ActCtrl)
                hero->ActCtrl->updateMoveSpeed(static_cast<float>(vo->speed / 1000), true);
        }
        position = {PropertyAccessor::GetPositionx(pd), 0, PropertyAccessor::GetPositiony(pd)};
        pd.TriggerObserver(10156);
        pd.TriggerObserver(10352);
        hero->UpdateFollowers(false);
    } else {
        if (vo) vo->speed = 5000;
        if (SceneObject* rebirth =
                SceneObjectManager::GetObject(SceneObjectData::TYPE_REBIRTH_POINT, 0)) {
            if (rebirth->data) position = rebirth->data->pos;
        }
    }
    if (engine::Object* heroObject = hero->gameObject()) {
        heroObject->transform().setPosition(
            control::PathFindingHelper::getRealPos(position, {0, -1, 0}));
    }
    data::GlobalData::restoreBuff(hero);
}

void SceneCtrlGame::update(float deltaTime) {
    data::GameSetting& setting = data::GameSetting::Instance();
    if (setting.GraphicLevel < 2 || !setting.AutoSettingGL) {
        m_FpsNextPeriod = realtime() + fpsMeasurePeriod;
        return;
    }
    ++m_FpsAccumulator;
    if (realtime() > m_FpsNextPeriod) {
        m_CurrentFps += m_FpsAccumulator;
        m_FpsAccumulator = 0;
        m_FpsNextPeriod += fpsMeasurePeriod;
    }
    _dynimicHideTimer += deltaTime;
    if (_dynimicHideTimer > setting.AutoSettingInterval) {
        // An interval under a second would divide by zero: a window counts at least one
        // second.
        const int seconds = std::max(1, static_cast<int>(setting.AutoSettingInterval));
        m_CurrentFps = m_CurrentFps / seconds;
        _dynimicHideTimer = 0;
        if (m_CurrentFps < setting.AutoSettingMinFps) {
            setting.AutoSettingGL = false;
            script::CSHelper::BrocastEvent2Lua(
                "AutoSettingGl", script::ScriptArgs{static_cast<int64_t>(m_CurrentFps)});
        }
    }
}

}  // namespace scene
