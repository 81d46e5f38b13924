// The property-change list of the area-of-interest message: each entry carries only the
// properties of one actor that changed; they are merged into the actor's dictionary and what
// depends on them follows.

#include <fmt/format.h>

#include <string>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/PvPInfoManager.h"
#include "control/IActorCtrl.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/StringUtils.h"

namespace actor {

namespace {

using foundation::PropertyAccessor;
using foundation::PropertyDefine;
using foundation::QVPropertyDictionary;

// An absent property and an empty one both come out as an empty string, so the comparisons below
// see no change between the two.
std::string text(const foundation::PropertyText& value) {
    return value.value_or(std::string());
}

// What the rules compare against: the actor's values before the merge.
struct Previous {
    // Everything is copied by value, because the merge overwrites the dictionary these values come
    // from. The cloth is taken from the ActorVo instead, since the armour rule compares numbers,
    // not text.
    explicit Previous(const QVPropertyDictionary& pd, const ActorVo& vo)
        : name(text(PropertyAccessor::GetName(pd))),
          mount(text(PropertyAccessor::GetMountmodleid(pd))),
          title(text(PropertyAccessor::GetTitle(pd))),
          honour(PropertyAccessor::GetHonour(pd)),
          fightTitle(PropertyAccessor::GetFighttitle(pd)),
          shenqi(text(PropertyAccessor::GetShenqimodelid(pd))),
          footprint(text(PropertyAccessor::GetFootprintmodelid(pd))),
          weapon(text(PropertyAccessor::GetWeaponmodleid(pd))),
          unionName(text(PropertyAccessor::GetUnionname(pd))),
          teamId(PropertyAccessor::GetTeamid(pd)),
          pkValue(PropertyAccessor::GetPkvalue(pd)),
          level(PropertyAccessor::GetLevel(pd)),
          hideNameInfo(PropertyAccessor::GetHidenameinfo(pd)),
          cloth(vo.cloth) {}

    std::string name, mount, title;
    int32_t honour, fightTitle;
    std::string shenqi, footprint, weapon, unionName;
    int64_t teamId;
    int32_t pkValue, level;
    uint8_t hideNameInfo;
    int32_t cloth;
};

// A changed text property of the entry: present there and different from before.
bool changedText(const QVPropertyDictionary& entry, int16_t id, const std::string& before,
                 foundation::PropertyText (*get)(const QVPropertyDictionary&)) {
    // A property resent with its old text counts as unchanged. Some callers pass the merged
    // dictionary as the entry; a property that was not sent then still equals its earlier text and
    // gives false.
    return entry.Contains(id) && text(get(entry)) != before;
}

// The sprite is chosen from the ActorVo, so a union name or team stored there beforehand takes
// part in the choice.
void hpBarColour(Actor& actor) {
    if (!actor.CombatUIMgr || !actor.actorVo) return;
    actor.CombatUIMgr->setHpBarSprite(combat::PvPInfoManager::getOtherHpBarSprite(*actor.actorVo));
    actor.CombatUIMgr->updateHpBarColor();
}

}  // namespace

// Exceptions are caught per entry, so one bad entry does not cost the rest of the list. Whatever
// that entry had already merged or applied before the throw stays in place.
void AOIComponent::applyPropertyChanges(const std::vector<net::SpriteDetailInfo>& list) {
    for (const net::SpriteDetailInfo& entry : list) {
        try {
            applyPropertyChange(entry);
        } catch (const std::exception& e) {
            engine::Log::error("AOI property change {} skipped: {}", entry.info.spriteId, e.what());
        }
    }
}

// Works in a fixed order: snapshot the old values, merge the entry, then run one rule per
// property. An entry without an actor, an ActorVo or a dictionary of its own is dropped.
void AOIComponent::applyPropertyChange(const net::SpriteDetailInfo& entry) {
    const std::string id = std::to_string(entry.info.spriteId);
    Actor* actor = getActor(id, true);
    if (actor == nullptr || !actor->actorVo || !entry.pd) return;
    // The ActorVo's dictionary is tried first and a new empty one is the fallback, which is what
    // allows the dereference below.
    if (!actor->PropertyDictionary()) actor->setPropertyDictionary(actor->actorVo->pd);
    if (!actor->PropertyDictionary())
        actor->setPropertyDictionary(std::make_shared<QVPropertyDictionary>());
    QVPropertyDictionary& pd = *actor->PropertyDictionary();
    const QVPropertyDictionary& e = *entry.pd;
    ActorVo& vo = *actor->actorVo;
    // Has to come before the merge; taken afterwards, old and new values would be equal and the
    // rules would find no change.
    const Previous before(pd, vo);
    // The observers of the merged properties run here (pet, flag, looks...).
    pd.Update(e);
    // May be null. The rules still update the ActorVo in that case and skip just the display call.
    combat::ICombatUIManager* ui = actor->CombatUIMgr;

    // Hit points arriving for a dead actor revive it.
    if (e.Contains(PropertyDefine::Hp_crt) && PropertyAccessor::GetHp_crt(pd) != 0 &&
        actor->isDead) {
        // The entry itself must carry the hit points. Reading the merged value alone would revive
        // a dead actor on an unrelated update whenever its stored value was not zero.
        ActorInterpreter::receiveRevive2(entry.info.spriteId, actor->transform().position(),
                                         PropertyAccessor::GetHp_crt(pd));
    }
    // Read from the merged dictionary without a change test, so it is applied again on entries
    // that carry no speed. A value below 1 leaves the current speed alone.
    if (const int32_t speed = PropertyAccessor::GetMove_speed(pd); speed >= 1) {
        vo.speed = speed;
        if (actor->ActCtrl)
            actor->ActCtrl->updateMoveSpeed(static_cast<float>(speed) / 1000.0f, true);
    }
    if (changedText(e, PropertyDefine::Mountmodleid, before.mount,
                    &PropertyAccessor::GetMountmodleid)) {
        const auto mount =
            data::CTplMonster::GetTpl(ActorVo::toInt(text(PropertyAccessor::GetMountmodleid(e))));
        // A model id without a template row gives resource 0. The id is stored before the update
        // call, which takes no id itself.
        vo.montResID = mount ? mount->res : 0;
        actor->updateMountByMountResID(true);
    }
    if (changedText(e, PropertyDefine::Footprintmodelid, before.footprint,
                    &PropertyAccessor::GetFootprintmodelid)) {
        vo.SetFootEffect(ActorVo::toInt(text(PropertyAccessor::GetFootprintmodelid(e))));
        actor->updateFootEffectShow();
    }
    if (changedText(e, PropertyDefine::Title, before.title, &PropertyAccessor::GetTitle) && ui) {
        ui->setTitle(foundation::StringUtils::splitToInt(text(PropertyAccessor::GetTitle(e)),
                                                         foundation::StringUtils::SEP_line),
                     false);
    }
    // No test for presence is needed: if the entry lacks the property, the merged value still
    // equals the snapshot.
    if (const int32_t honour = PropertyAccessor::GetHonour(pd); honour != before.honour) {
        vo.titleLevel = honour;
        if (ui) ui->setTitleLevel(honour);
    }
    if (const int32_t fight = PropertyAccessor::GetFighttitle(pd); fight != before.fightTitle) {
        vo.battleTitleLevel = fight;
        if (ui) ui->setBattleTitleLevel(fight);
    }
    if (changedText(e, PropertyDefine::Weaponmodleid, before.weapon,
                    &PropertyAccessor::GetWeaponmodleid)) {
        vo.updateWeapon(text(PropertyAccessor::GetWeaponmodleid(e)));
        actor->updateWeaponByEquip();
    }
    if (e.Contains(PropertyDefine::Armormodleid)) {
        const int32_t cloth = ActorVo::toInt(text(PropertyAccessor::GetArmormodleid(e)));
        // Compared as a number with the cloth the ActorVo held before the merge, so the model is
        // not updated for an armour it already wears.
        if (cloth != before.cloth) {
            vo.cloth = cloth;
            actor->updateModelByCloth();
        }
    }
    if (changedText(e, PropertyDefine::Shenqimodelid, before.shenqi,
                    &PropertyAccessor::GetShenqimodelid)) {
        vo.setShenqiEquip(text(PropertyAccessor::GetShenqimodelid(e)));
        actor->updateEquip();
        actor->UpdateFollowers(true);
    }
    if (changedText(pd, PropertyDefine::Unionname, before.unionName,
                    &PropertyAccessor::GetUnionname)) {
        vo.factionName = text(PropertyAccessor::GetUnionname(pd));
        if (ui) ui->setUnionName(vo.factionName);
        hpBarColour(*actor);
    }
    if (changedText(pd, PropertyDefine::Name, before.name, &PropertyAccessor::GetName)) {
        vo.name = text(PropertyAccessor::GetName(pd));
        if (ui) ui->setName(vo.name);
    }
    // Read from the entry, with 0 and -1 not accepted as levels.
    if (const int32_t level = PropertyAccessor::GetLevel(e);
        level != 0 && level != -1 && level != before.level) {
        vo.level = level;
        if (vo.type == ActorVo::TYPE_MONSTER) {
            // A level 12 monster called Wolf becomes 【12】Wolf. This runs after the name rule, so
            // when both change in one entry the prefixed name is the one that remains.
            vo.name = fmt::format("【{}】{}", level, text(PropertyAccessor::GetName(pd)));
            if (ui) ui->setName(vo.name);
        }
    }
    if (const int64_t team = PropertyAccessor::GetTeamid(pd); team != before.teamId) {
        vo.teamID = team;
        hpBarColour(*actor);
    }
    if (const int32_t pk = PropertyAccessor::GetPkvalue(pd); pk != before.pkValue) {
        hpBarColour(*actor);
        // The red name starts at 10: a value of 9 leaves it off. The flag is stored before the
        // name colour is refreshed.
        vo.red_name = pk > 9;
        if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) proxy->updateNameColor();
    }
    if (const uint8_t hide = PropertyAccessor::GetHidenameinfo(pd); hide != before.hideNameInfo) {
        // The property is a hide flag and the field a show flag, so the sense is inverted: 0 shows
        // the information, any other value hides it.
        vo.bShowNameInfo = hide == 0;
        actor->ShowAllUIInfo(vo.bShowNameInfo);
    }
}

}  // namespace actor
