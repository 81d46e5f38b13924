/*
 * Builds scene actors from value records: GetVoUpdator picks a static builder by the record's
 * type, and the caller hands that builder the record. Guards, flags and collectables run through
 * build, while monsters, players, pets and fairies call create and addActor themselves to fit
 * their own steps around the two; NPCs have their own factory call and enter through the scene. A
 * null result means either that the key already had an actor or that the factory gave none. No
 * state is kept here between calls; what outlives a builder is its load callback and the property
 * observers.
 */
#include "actor/ActorVoUpdator.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "actor/CountingComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/FightStateEventDefine.h"
#include "combat/ICombatUIManager.h"
#include "control/IActorCtrl.h"
#include "control/IAiManager.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/StringUtils.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/QVDramaComponent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneBase.h"

namespace actor {

namespace {

using foundation::PropertyAccessor;
using foundation::PropertyDefine;
using foundation::StringUtils;

constexpr glm::vec3 kDown{0, -1, 0};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Null both when there is no scene and when the scene is not a SceneBase, since dynamic_cast gives
// null in either case; callers test the result.
scene::SceneBase* currentScene() {
    return dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
}
bool inCopy() {
    const scene::SceneBase* scene = currentScene();
    return scene != nullptr && scene->IsInCopy();
}
// False also without a SceneBase; UpdatePlayer then takes its title branch, which wants this
// answer to be false.
bool needShowInfo() {
    const scene::SceneBase* scene = currentScene();
    return scene != nullptr && scene->IsNeedShowInfo();
}

// The ground under the position the server reported.
glm::vec3 groundOf(const ActorVo& vo) {
    return control::PathFindingHelper::getRealPos(vo.cachePos, kDown);
}

void fadeIn(Actor* actor) {
    if (actor) actor->setCloakFade(1, 1, 0, kWhite, Actor::MODEL_BODY, true);
}

Actor* create(std::shared_ptr<ActorVo> vo, QVActorFactory::LoadComplete callback) {
    // The ground is read before the record is moved into the factory call, because after the move
    // vo is empty and can't be dereferenced.
    const glm::vec3 at = groundOf(*vo);
    return QVActorFactory::instRemoteRole(std::move(vo), at.x, at.y, at.z, true,
                                          std::move(callback));
}

// Turns to the reported facing; 0 means none was given.
void faceReported(Actor& actor, const ActorVo& vo) {
    if (vo.cacheAngle != 0 && actor.ActCtrl)
        actor.ActCtrl->setDesRotationHAngle(vo.cacheAngle, 0, 0);
}

void seekPath(Actor& actor) {
    if (actor.ActCtrl) actor.ActCtrl->isSeekPath = true;
}

// Call it after the actor has entered the scene, since entering shows the actor again.
void hideInDrama(Actor& actor) {
    if (scene::QVDramaComponent::dramaMode()) actor.hide(0, true);
}

std::vector<int32_t> titleIds(const std::string& text) {
    return StringUtils::splitToInt(text, StringUtils::SEP_line);
}

// A property without text reads as an empty string, so callers need no case of their own for it.
std::string text(const foundation::PropertyText& value) {
    return value.value_or(std::string());
}

// The common steps: the duplicate check, the ground, the factory, entering the scene and the
// facing.
Actor* build(std::shared_ptr<ActorVo> vo, QVActorFactory::LoadComplete callback) {
    // A duplicate and a failed factory call both end in null, so builders that log duplicates make
    // the same check themselves before they call build.
    if (AOIComponent::getActor(vo->instId) != nullptr) return nullptr;
    // The shared pointer is copied, not moved, because faceReported still reads the record below.
    Actor* actor = create(vo, std::move(callback));
    if (actor == nullptr) return nullptr;
    ActorHelper::addActor(actor);
    faceReported(*actor, *vo);
    return actor;
}

// Calls the work with the actor while it lives, when the property changes.
template <class Work>
void observe(Actor& actor, int16_t id, Work work) {
    if (!actor.PropertyDictionary()) return;
    // The closure stays in the dictionary after this function returns, so it holds a Ref and a
    // copy of the work instead of the reference parameter, which could dangle.
    engine::Ref<Actor> ref(&actor);
    actor.PropertyDictionary()->RegisterValueChangeEvent(id, [ref, work](int16_t) {
        // Everything is looked up anew at each change: by then the actor may be gone, or its
        // dictionary or record missing. The work can therefore use both without testing them.
        Actor* live = ref.get();
        if (live != nullptr && live->PropertyDictionary() && live->actorVo)
            work(*live, *live->PropertyDictionary());
    });
}

}  // namespace

// The result is a plain pointer to a static function; test it for null before calling it.
ActorVoUpdator::Updator ActorVoUpdator::GetVoUpdator(const ActorVo& actorVo) {
    switch (actorVo.type) {
        case ActorVo::TYPE_MONSTER:
            return &UpdateMonster;
        case ActorVo::TYPE_PLAYER:
            return &UpdatePlayer;
        case ActorVo::TYPE_NPC:
            return &UpdateNpc;
        case ActorVo::TYPE_PET:
            return &UpdatePet;
        case ActorVo::TYPE_GUARD:
            return &UpdateGuard;
        case ActorVo::TYPE_FLAG:
            return &Update3V3Flag;
        case ActorVo::TYPE_COLLECT:
            return &UpdateCollect;
        case ActorVo::TYPE_FAIRY:
            return &UpdateFairy;
        default:
            return nullptr;
    }
}

Actor* ActorVoUpdator::Update3V3Flag(std::shared_ptr<ActorVo> vo) {
    // build makes this check too, but silently; it comes first here so that a duplicate leaves a
    // log entry.
    if (AOIComponent::getActor(vo->instId) != nullptr) {
        engine::Log::error("Repeat Add Same Monster!{}", vo->instId);
        return nullptr;
    }
    Actor* actor = build(vo, nullptr);
    if (actor) seekPath(*actor);
    return actor;
}

Actor* ActorVoUpdator::UpdateGuard(std::shared_ptr<ActorVo> vo) {
    Actor* actor = build(vo, nullptr);
    if (actor == nullptr) return nullptr;
    if (inCopy())
        if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) proxy->showNamePad(true);
    seekPath(*actor);
    return actor;
}

Actor* ActorVoUpdator::UpdateCollect(std::shared_ptr<ActorVo> vo) {
    if (AOIComponent::getActor(vo->instId) != nullptr) {
        engine::Log::warn("Repeat Add Same collection!{}", vo->instId);
        return nullptr;
    }
    Actor* actor = build(vo, &fadeIn);
    if (actor == nullptr) return nullptr;
    // Shown in every scene, unlike a guard's name pad, which needs inCopy.
    if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) proxy->showNamePad(true);
    if (control::IAiManager* ai = actor->AiMgr()) ai->addAI(3003);
    return actor;
}

Actor* ActorVoUpdator::UpdateNpc(std::shared_ptr<ActorVo> vo) {
    if (AOIComponent::getActor(vo->instId) != nullptr) return nullptr;
    // instNpc takes no position, so the ground is set by hand below, before the NPC joins the
    // scene. Without a SceneBase the NPC is still returned but is added to no scene here.
    Actor* actor = QVActorFactory::instNpc(vo);
    if (actor == nullptr) return nullptr;
    if (vo->pd) actor->setPropertyDictionary(vo->pd);
    actor->transform().setPosition(groundOf(*vo));
    if (scene::SceneBase* scene = currentScene()) scene->addNpc(actor);
    faceReported(*actor, *vo);
    if (vo->pd && PropertyAccessor::GetRefreshtime(*vo->pd) > 0) {
        if (actor->CombatUIMgr) actor->CombatUIMgr->SetColor(kRed);
        auto counting = std::make_shared<CountingComponent>();
        // The raw pointer is kept because the move below empties the shared one. It is
        // dereferenced only after the tag lookup shows that the actor holds this very component;
        // otherwise it is merely compared.
        CountingComponent* added = counting.get();
        actor->addComponentWithTag(std::move(counting), CountingComponent::kTag);
        if (actor->getComponent(CountingComponent::kTag) == added) added->ready();
    }
    return actor;
}

Actor* ActorVoUpdator::UpdateFairy(std::shared_ptr<ActorVo> vo) {
    if (AOIComponent::getActor(vo->instId) != nullptr) return nullptr;
    // This uses create and not build, since the owner must be linked before the fairy enters the
    // scene.
    Actor* actor = create(vo, [](Actor*) {});
    if (actor == nullptr) return nullptr;
    // Actors are looked up by a text key while masterId is a number, so 42 is looked up as "42".
    // If no owner is found, the fairy is still built, without a master.
    Actor* owner = AOIComponent::getActor(std::to_string(vo->masterId));
    if (owner != nullptr) {
        actor->master(owner);
        owner->shenqi(actor);
        if (owner->isHide) actor->hide(0, false);
    }
    ActorHelper::addActor(actor);
    // Entering shows the actor: the fairy of a hidden owner hides again.
    if (owner != nullptr && owner->isHide) actor->hide(0, false);
    actor->aiActive = true;
    // The current AI is asked for after addAI, so that it can be the one just added. It gets the
    // record's weaponStr only if setPartnerMoveDistance returns true.
    if (control::IAiManager* ai = actor->AiMgr()) {
        ai->addAI(vo->aiType);
        ai->cancelAutoFind();
        if (control::IAiBase* current = ai->getCurrentAi())
            if (current->setPartnerMoveDistance(2.0f)) current->setData(vo->weaponStr);
    }
    faceReported(*actor, *vo);
    seekPath(*actor);
    return actor;
}

Actor* ActorVoUpdator::UpdatePet(std::shared_ptr<ActorVo> vo) {
    // For a pet already present nothing is built, but its visibility is brought in line with its
    // owner's: hidden with a hidden owner, shown otherwise. A pet without a master stays as it is,
    // and the caller gets null in each case.
    if (Actor* present = AOIComponent::getActor(vo->instId)) {
        if (Actor* owner = present->master()) {
            if (owner->isHide) {
                present->hide(0, false);
            } else {
                present->show(false);
            }
        }
        return nullptr;
    }
    Actor* pet = create(vo, &fadeIn);
    if (pet == nullptr) return nullptr;
    Actor* owner = AOIComponent::getActor(std::to_string(vo->masterId));
    if (QVActorProxy3DComponent* proxy = pet->Proxy3DComponent()) proxy->showNamePad(false);
    // The link runs both ways, master on the pet and partner on the owner, and is made before
    // addActor.
    if (owner != nullptr) {
        pet->master(owner);
        owner->addPartner(pet);
        if (owner->isMain && pet->CombatUIMgr) pet->CombatUIMgr->setAlwaysNotShowBloodBar(true);
        if (owner->isHide) pet->hide(0, false);
    }
    ActorHelper::addActor(pet);
    faceReported(*pet, *vo);
    seekPath(*pet);
    // An id of 0 is ignored and keeps the old look. Otherwise the record is refilled first,
    // because the two update calls are not given the new id themselves.
    observe(*pet, PropertyDefine::Modelid, [](Actor& live, foundation::QVPropertyDictionary& pd) {
        const int32_t id = ActorVo::toInt(text(PropertyAccessor::GetModelid(pd)));
        if (id == 0) return;
        live.actorVo->fillNativeDataPet(id);
        live.updateWeaponByEquip();
        live.updateModelByCloth();
    });
    return pet;
}

Actor* ActorVoUpdator::UpdatePlayer(std::shared_ptr<ActorVo> vo) {
    if (AOIComponent::getActor(vo->instId) != nullptr) return nullptr;
    // A leftover of the same player (a corpse) leaves first.
    scene::SceneActorLeaveSceneActionEvent leave;
    // The event goes out after the duplicate check, so it is not sent for a key with a live actor,
    // and before create, so it is not aimed at the newcomer.
    leave.ActorId = vo->instId;
    net::QVGameContext::Instance()->lookupActionEvent(leave);
    Actor* actor = create(vo, &fadeIn);
    if (actor == nullptr) return nullptr;
    ActorHelper::addActor(actor);
    faceReported(*actor, *vo);
    // Any hp below 1 counts as dead; the player is still built and goes through all the steps
    // below.
    if (vo->hp < 1) actor->setDead(false, 0, true);
    combat::ICombatUIManager* ui = actor->CombatUIMgr;
    if (ui != nullptr) {
        if (vo->factionName != data::GlobalData::Instance().playerVo.factionName)
            ui->changeBloodBarType(2, 1);
        if (needShowInfo()) ui->ShowTitle(true);
        ui->setUnionName(vo->factionName);
        ui->SetSpouseName(vo->spouseName);
        ui->SetServerName(vo->serverName);
        ui->setBattleTitleLevel(vo->battleTitleLevel);
        ui->SetBattleTeamName(vo->crossServerTeamName);
    }
    RegisterPlayerPropertyEvent(actor);
    // Observers run on a change, so values already in the dictionary are pushed through by hand,
    // which only works after the registration above. Spouse, server and team names need no such
    // push: they were written from the record.
    if (const auto& pd = actor->PropertyDictionary()) {
        pd->TriggerObserver(PropertyDefine::Petmodleid);
        pd->TriggerObserver(PropertyDefine::Isbossownerflag);
    }
    hideInDrama(*actor);
    if (!needShowInfo() && !vo->GodEvilTitleStr.empty() && actor->CombatUIMgr)
        actor->CombatUIMgr->setTitle(titleIds(vo->GodEvilTitleStr), true);
    actor->ShowAllUIInfo(vo->bShowNameInfo);
    // Without a dictionary the id is 0, which stands for no pet: no follower is added and only the
    // last UpdateFollowers(true) runs.
    const int32_t petId =
        vo->pd ? ActorVo::toInt(text(PropertyAccessor::GetPetmodleid(*vo->pd))) : 0;
    if (petId != 0) {
        actor->UpdateFollowers(false);
        actor->AddFollower(petId);
    }
    actor->UpdateFollowers(true);
    return actor;
}

Actor* ActorVoUpdator::UpdateMonster(std::shared_ptr<ActorVo> vo) {
    Actor* hero = ActorHelper::getMainHero() ? ActorHelper::getMainHero()->asActor() : nullptr;
    if (AOIComponent::getActor(vo->instId) != nullptr) return nullptr;
    // Copied out so that the load callback holds a bool and not the whole record. The 80 it sets
    // equals AnimationCtrl::BORN_STATE.
    const bool newborn = vo->newborn;
    Actor* actor = create(vo, [newborn](Actor* loaded) {
        fadeIn(loaded);
        if (newborn && loaded) loaded->setAnimState(80);
    });
    if (actor == nullptr) return nullptr;
    ActorHelper::addActor(actor);
    // Waiting states are copied into one request after the actor has entered, then cleared, so
    // that a later use of this record doesn't apply them twice.
    if (!vo->stateList.empty()) {
        combat::Update_Composit_State_List states;
        states.list.insert(vo->stateList.begin(), vo->stateList.end());
        actor->RequestAction(states);
        vo->stateList.clear();
    }
    const data::TplMonster* row = vo->tplMonster.get();
    // There are three outcomes. With faceToHero set and a hero present, the monster turns to the
    // hero; with it set but no hero, it isn't turned at all; with it 0, or without a table row, it
    // takes the reported facing. Only in the last case does a row of type 2 show its name pad
    // here.
    if (hero != nullptr && row != nullptr && row->faceToHero != 0) {
        if (actor->ActCtrl)
            actor->ActCtrl->setDesRotationTarget(hero->transform().position(), 0, 0);
    } else if (row == nullptr || row->faceToHero == 0) {
        faceReported(*actor, *vo);
        if (row != nullptr && row->type == 2)
            if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent())
                proxy->showNamePad(true);
    }
    seekPath(*actor);
    hideInDrama(*actor);
    return actor;
}

// Each observer reads the new value from the actor's current dictionary, as the event passes on no
// value. Without a dictionary every observe call returns at once and nothing is registered.
void ActorVoUpdator::RegisterPlayerPropertyEvent(Actor* actor) {
    if (actor == nullptr) return;
    using Pd = foundation::QVPropertyDictionary;
    // The ten observers below, registered without growing the table on the way.
    if (actor->PropertyDictionary()) actor->PropertyDictionary()->ReserveValueChangeEvents(10);
    // Id 0 stands for no pet and removes the present one. UpdatePlayer fires this observer once
    // for the starting value.
    observe(*actor, PropertyDefine::Petmodleid, [](Actor& a, Pd& pd) {
        const int32_t id = ActorVo::toInt(text(PropertyAccessor::GetPetmodleid(pd)));
        if (id != 0) {
            a.AddPet(id);
        } else {
            a.RemovePet();
        }
    });
    observe(*actor, PropertyDefine::Isbossownerflag, [](Actor& a, Pd& pd) {
        if (a.CombatUIMgr)
            a.CombatUIMgr->setFlag(PropertyAccessor::GetIsbossownerflag(pd) ? 10 : 0);
    });
    // The record is written first, since updateLooksByLooksID takes no argument and is not told
    // the new id.
    observe(*actor, PropertyDefine::Changemodelid, [](Actor& a, Pd& pd) {
        a.actorVo->looks_ID = PropertyAccessor::GetChangemodelid(pd);
        a.updateLooksByLooksID();
    });
    observe(*actor, PropertyDefine::Footprintmodelid, [](Actor& a, Pd& pd) {
        a.actorVo->SetFootEffect(ActorVo::toInt(text(PropertyAccessor::GetFootprintmodelid(pd))));
        a.updateFootEffectShow();
    });
    observe(*actor, PropertyDefine::Spouse, [](Actor& a, Pd& pd) {
        if (a.CombatUIMgr) a.CombatUIMgr->SetSpouseName(text(PropertyAccessor::GetSpouse(pd)));
    });
    observe(*actor, PropertyDefine::Servername, [](Actor& a, Pd& pd) {
        if (a.CombatUIMgr) a.CombatUIMgr->SetServerName(text(PropertyAccessor::GetServername(pd)));
    });
    observe(*actor, PropertyDefine::Crossserverteamname, [](Actor& a, Pd& pd) {
        if (a.CombatUIMgr)
            a.CombatUIMgr->SetBattleTeamName(text(PropertyAccessor::GetCrossserverteamname(pd)));
    });
    // As with the looks, the record gets the new clan before the name colour is refreshed.
    observe(*actor, PropertyDefine::Pkcamp, [](Actor& a, Pd& pd) {
        a.actorVo->clan = PropertyAccessor::GetPkcamp(pd);
        if (QVActorProxy3DComponent* proxy = a.Proxy3DComponent()) proxy->updateNameColor();
    });
    observe(*actor, PropertyDefine::Godevilcamp,
            [](Actor&, Pd& pd) { PropertyAccessor::GetGodevilcamp(pd); });
    // The property holds the full list, so setTitle gets all ids again at each change, not just
    // the new ones.
    observe(*actor, PropertyDefine::Godeviltitle, [](Actor& a, Pd& pd) {
        if (a.CombatUIMgr)
            a.CombatUIMgr->setTitle(titleIds(text(PropertyAccessor::GetGodeviltitle(pd))), true);
    });
}

}  // namespace actor
