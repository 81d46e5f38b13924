/*
 * Finds the actors a skill strikes, applies the damage and plays what follows as delayed routines.
 * The area tests narrow the actors of the area of interest to candidates, then damage them at once
 * when offline or only list their object ids when online; hits the server reports enter through
 * applyRemote. Local hits in the normal skill mode and server hits both end in startSteps and
 * impactFeedback. The id list, the shared box and the routines' host live in one state object per
 * runtime, so the list describes the latest area test alone. The routines hold actors by
 * engine::Ref and resolve them after the wait, because an actor can be gone by then.
 */
#include "combat/SkillDamageManager.h"

#include <glm/geometric.hpp>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/AnimationCtrl.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/BoxTest.h"
#include "combat/CombatMath.h"
#include "combat/DamageProcesser.h"
#include "combat/ICombatUIManager.h"
#include "combat/MagicSkillProcesser.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillInfo.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "combat/SkillVo.h"
#include "control/IActorCtrl.h"
#include "data/GameSetting.h"
#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/MathUtils.h"
#include "fx/Effect.h"
#include "fx/EffectGenRipple.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "ui/AbstractControlFactory.h"

namespace combat {

namespace {

using actor::Actor;

// The behaviour on the program's persistent object that runs the delayed hit steps.
class SkillDamageHost : public engine::Behaviour {};

// objIdList is cleared at the start of each circle or front test and filled only online. bt is set
// anew by each front test. host stays null until the first hit has steps to run.
struct DamageState {
    std::vector<uint32_t> objIdList;
    BoxTest bt;
    engine::Ref<SkillDamageHost> host;
};

DamageState& state() {
    return engine::Runtime::current().singleton<DamageState>();
}

// Reuses the host while its Ref still resolves. On first use, or once the behaviour is gone, it
// adds a new one and remembers it.
SkillDamageHost& host() {
    DamageState& s = state();
    if (SkillDamageHost* live = s.host.get()) return *live;
    SkillDamageHost& made = foundation::Global::monoObject().addBehaviour<SkillDamageHost>();
    s.host = &made;
    return made;
}

// In this mode the damage is left to the server: area tests collect ids and single hits return an
// empty result.
bool online() {
    return actor::ActorInterpreter::mode() == 1;
}

// The runner's skill mode of the caster; the normal mode for a caster without a skill set.
int32_t skillModeOf(const Actor* caster) {
    // The cast gives null for a null skillMgr as well as for one of another type, so both fall
    // back to the normal mode.
    const auto* skills = caster ? dynamic_cast<const SkillManager*>(caster->skillMgr) : nullptr;
    return skills ? skills->executor.skillMode : SkillCommonData::SKILL_MODE_NORMAL;
}

// The main actor's effects are detailed whatever the setting; those of other actors follow
// otherEffectDetail, and a null actor gives false.
bool detailOf(const Actor* a) {
    return a != nullptr && (a->isMain || data::GameSetting::Instance().otherEffectDetail);
}

// --- the delayed steps ---

engine::Routine effectStep(float delay, engine::Ref<Actor> target, int32_t effectId,
                           glm::vec3 offset, bool detail) {
    co_await engine::waitSeconds(delay);
    Actor* t = target.get();
    if (t == nullptr) co_return;
    // The offset is a multiple of the target's original height: a y of 0.5 on an actor 2 high
    // places the effect 1 up.
    if (fx::Effect* effect = fx::Effect::getEffect(effectId, 2.0f, 0, true, detail, true))
        effect->mountEffect(t, false, false, offset * t->getOriginHeight());
}

// The records are taken by value because the routine resumes long after the caller's references
// have ended.
engine::Routine actionStep(float delay, DamageData dd, SkillActionData sad,
                           engine::Ref<Actor> target) {
    co_await engine::waitSeconds(delay);
    Actor* t = target.get();
    if (t == nullptr) co_return;
    // Death is checked before miss and immunity and ends the step, so a dead target is never
    // pushed. The animation state is set here only offline.
    if (dd.isDead) {
        if (!online()) t->setAnimState(30);
        co_return;
    }
    if (dd.isMiss || dd.imm != 0 || t->ActCtrl == nullptr) co_return;
    // The response takes the reverse of the push, that is, the side the hit came from: a push
    // along (1, 0, 0) is passed as (-1, 0, 0).
    t->ActCtrl->hitResponse(false, sad.hitRespon, -sad.hitBackDir, 0);
    // Type 4 drives the target to the fixed point hitBackPos and ignores the power. The other
    // types push along hitBackDir, and a power of 0 means no push.
    if (sad.hitBackDirType == 4)
        t->ActCtrl->hitBackTo(sad.hitBackPos, 0.2f, 1.2f);
    else if (sad.hitBackPower != 0)
        t->ActCtrl->hitBack(sad.hitBackDir, sad.hitBackPower, 0.2f, 1.2f);
}

engine::Routine soundStep(float delay, DamageData dd, std::string soundId,
                          engine::Ref<Actor> target) {
    co_await engine::waitSeconds(delay);
    Actor* t = target.get();
    if (t == nullptr || dd.isMiss || dd.imm != 0 || soundId.empty()) co_return;
    fx::SoundFxManager::doPlaySkillSoundIndeed(soundId, t->gameObject());
}

engine::Routine numberStep(float delay, DamageData dd, engine::Ref<Actor> caster,
                           engine::Ref<Actor> target) {
    co_await engine::waitSeconds(delay);
    Actor* t = target.get();
    Actor* c = caster.get();
    const actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    const bool casterIsHero = c != nullptr && c == hero;
    // A number is shown when the main hero is the target, the caster or the caster's master, and
    // also for guards and for a caster that is gone. The null test on the target matters: without
    // it a vanished target would equal an absent hero.
    const bool shown = (t != nullptr && t == hero) || c == nullptr || casterIsHero ||
                       (c->master() != nullptr && c->master() == hero) ||
                       (c->actorVo && c->actorVo->type == actor::ActorVo::TYPE_GUARD);
    if (!shown || t == nullptr || t->CombatUIMgr == nullptr) co_return;
    // dd is the routine's own copy, so the changed attack type of a pet's number does not reach
    // the caller's record.
    if (c != nullptr && c->actorVo && c->actorVo->type == actor::ActorVo::TYPE_PET)
        dd.attackType = 99;
    // Damage flies as a loss: 120 is shown as -120. A hit of 0 that is not a miss gets no number,
    // yet the blood bar below may still be refreshed.
    if (dd.damage != 0 || dd.isMiss)
        t->CombatUIMgr->addFly(-dd.damage, 0.2f, "", dd.attackType, 0, dd.isCrit, dd.isMiss,
                               casterIsHero, 0);
    const auto* scene = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    if (casterIsHero || (scene != nullptr && scene->IsInCopy())) {
        t->CombatUIMgr->showBloodBar(true);
        t->CombatUIMgr->refreshBloodBar();
    }
}

// The four delayed steps of a hit; the reaction only when asked.
void startSteps(const DamageData& dd, const SkillActionData& sad, Actor* caster, Actor* target,
                bool withAction) {
    // The steps are independent routines, so their own delays, not the order of starting, decide
    // what is seen first.
    SkillDamageHost& h = host();
    if (!dd.isMiss && sad.hitEffectId != 0 && caster != nullptr && caster->IsShowEffect())
        h.startRoutine(effectStep(sad.hitEffectDelay, target, sad.hitEffectId, sad.hitEffectPos,
                                  detailOf(caster)));
    if (withAction) h.startRoutine(actionStep(sad.actDelay, dd, sad, target));
    h.startRoutine(soundStep(sad.soundDelay, dd, sad.soundId, target));
    h.startRoutine(numberStep(sad.bloodDelay, dd, caster, target));
}

// The camera shake and hit freeze of an important caster's hit.
void impactFeedback(const DamageData& dd, const SkillActionData& sad, Actor* caster) {
    // The caster's isSkillImportant flag gates both the shake and the freeze.
    if (dd.isMiss || caster == nullptr || !caster->isSkillImportant) return;
    if (fx::ICameraCtrl* cam = gameCamera()) {
        // Type 2 fills the second shake vector from rShake and type 1 the first from vShake, each
        // scaled by shakePower; other values leave the camera still.
        if (sad.shakeType == 2)
            cam->startShake(glm::vec3(0.0f), cam->rShake() * sad.shakePower, sad.shakeTime, false,
                            sad.shakeFreq, sad.shakeDelay);
        else if (sad.shakeType == 1)
            cam->startShake(cam->vShake() * sad.shakePower, glm::vec3(0.0f), sad.shakeTime, false,
                            sad.shakeFreq, sad.shakeDelay);
    }
    // The freeze holds the caster's own animation, not the target's, and does not depend on there
    // being a camera.
    if (sad.timeScaleTime > 0) {
        actor::QVActorProxy3DComponent* proxy = caster->Proxy3DComponent();
        if (actor::AnimationCtrl* anim = proxy ? proxy->AnimCtrl() : nullptr)
            anim->freez(sad.timeScale, sad.timeScaleTime, sad.timeScaleDelay, true);
    }
}

// The hit reaction of a damage phase, for the server's hits.
std::optional<SkillHitReaction> reactionOf(int32_t configId, int32_t dmgPhase) {
    const SkillInfo* info = SkillResourcesManager::getInstance().getSkillConfig(configId);
    if (info == nullptr) return std::nullopt;
    SkillHitReaction reaction;
    // hasMagic alone picks the list to search. A phase missing from the magic events gives no
    // reaction, without falling back to the damage events.
    if (info->hasMagic) {
        auto it = info->magicEventList.find(dmgPhase);
        if (it == info->magicEventList.end() || it->second == nullptr) return std::nullopt;
        reaction.actionData = it->second->skillActionData;
        reaction.fromMagic = true;
        reaction.magicType = it->second->magicType;
        reaction.hitFxResId = it->second->hitFxResId;
        return reaction;
    }
    auto it = info->dmgEventList.find(dmgPhase);
    if (it == info->dmgEventList.end() || it->second == nullptr) return std::nullopt;
    // The magic fields keep their defaults here, which tells the receiver that the reaction came
    // from a damage event.
    reaction.actionData = SkillExecutor().genSkillActionData(*it->second);
    return reaction;
}

// Carries the virtual interface over to the static functions, turning abstract actors into Actor
// on the way. It holds no state of its own.
class DamageManager : public SkillDamageManagerImplement {
public:
    void interactScene(glm::vec3 pos, int power, float range) override {
        SkillDamageManager::interactSceneAt(pos, power, range);
    }
    void applySkillDamageRemote(const DamageData& dd, int64_t syncHp, actor::AbstractActor* caster,
                                actor::AbstractActor* target,
                                const SkillActionData& actData) override {
        SkillDamageManager::applyRemote(dd, syncHp, caster ? caster->asActor() : nullptr,
                                        target ? target->asActor() : nullptr, actData);
    }
    std::optional<SkillHitReaction> hitReaction(int32_t configId, int32_t dmgPhase) override {
        return reactionOf(configId, dmgPhase);
    }
};

// The area tests' common walk over the candidates, from the last to the first.
// The target list, with `near` (a pure test of the candidate's place) asked before the
// target rule: the cheaper filter first, the same list.
template <class Near>
std::vector<Actor*> targetsWhere(const SkillVo* vo, Actor* caster, float range, glm::vec3 center,
                                 bool includeSelf, int32_t flagType, Near near) {
    std::vector<Actor*> list;
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    // The loop below dereferences vo, the caster and its actorVo unchecked, so each missing piece
    // has to end in an empty list here.
    if (vo == nullptr || caster == nullptr || !caster->actorVo || aoi == nullptr) return list;
    const data::TplSkill* tpl = vo->tpl.get();
    const std::vector<Actor*>& actors = aoi->getActors();
    list.reserve(actors.size());
    for (Actor* a : actors) {
        if (a == nullptr || a->isDead || !a->actorVo) continue;
        if (a == caster && !includeSelf) continue;
        if (!a->canBeSelected) continue;
        // A range of 0 or less switches the distance test off; doAoeFront relies on this and
        // passes 0.
        if (range > 0 && glm::distance(a->transform().position() + a->attCenter, center) > range)
            continue;
        if (!near(*a)) continue;
        if (!DamageProcesser::canAttack(tpl, caster->actorVo.get(), a->actorVo.get(), flagType))
            continue;
        list.push_back(a);
    }
    return list;
}

// Candidates must come from targetsWhere, which ensures the actorVo that the id is read from. The
// caller clears the id list first, or ids of an earlier test would mix in and count as hits.
template <class Inside>
SkillHit areaHits(SkillVo* vo, Actor* caster, const std::vector<Actor*>& candidates,
                  const SkillActionData& sad, Inside inside,
                  const std::function<glm::vec3(Actor&)>& hitBackDir) {
    SkillHit hit;
    std::vector<uint32_t>& ids = state().objIdList;
    const bool isOnline = online();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        Actor* candidate = *it;
        if (!inside(*candidate)) continue;
        if (!isOnline) {
            // A fresh copy for each candidate keeps a push direction worked out for one target
            // from carrying over to the next. A direction already set in sad wins over the
            // computed one.
            SkillActionData record = sad;
            if (record.hitBackDir == glm::vec3(0.0f)) record.hitBackDir = hitBackDir(*candidate);
            const DamageData dd =
                SkillDamageManager::applySkillDamage(vo, caster, candidate, record);
            hit.isHit |= !dd.isMiss;
            hit.isCrit |= dd.isCrit;
        } else {
            const auto id = static_cast<uint32_t>(candidate->actorVo->obj_id);
            // The locked target goes to the front and the others are appended in reverse order.
            // With candidates A, B, C and B locked, the list grows as C, then B C, then B C A.
            const bool locked =
                caster->ActCtrl != nullptr && caster->ActCtrl->getLockTarget() == candidate;
            if (locked)
                ids.insert(ids.begin(), id);
            else
                ids.push_back(id);
        }
    }
    // Online no damage has been worked out yet, so the result only tells whether something was
    // listed, and the critical flag stays false.
    if (isOnline) return SkillHit{!ids.empty(), false, false};
    return hit;
}

}  // namespace

std::shared_ptr<SkillDamageManagerImplement> SkillDamageManager::create() {
    return std::make_shared<DamageManager>();
}

// The reference is to the live list, which the next area test clears; copy it to keep the ids.
const std::vector<uint32_t>& SkillDamageManager::objIdList() {
    return state().objIdList;
}

std::vector<Actor*> SkillDamageManager::getTargetList(const SkillVo* vo, Actor* caster, float range,
                                                      glm::vec3 center, bool includeSelf,
                                                      int32_t flagType) {
    return targetsWhere(vo, caster, range, center, includeSelf, flagType,
                        [](Actor&) { return true; });
}

// A missing actor or record, a target the flag rule forbids and online mode all give the same
// empty result, so the caller cannot tell them apart.
SkillHit SkillDamageManager::doSingleSkillDamage(SkillVo* vo, int32_t, Actor* caster, Actor* target,
                                                 const SkillActionData& sad, int32_t flagType) {
    if (target == nullptr || caster == nullptr || !caster->actorVo || !target->actorVo) return {};
    if (!DamageProcesser::canAttack(vo ? vo->tpl.get() : nullptr, caster->actorVo.get(),
                                    target->actorVo.get(), flagType))
        return {};
    if (online()) return {};
    const DamageData dd = applySkillDamage(vo, caster, target, sad);
    return SkillHit{!dd.isMiss, dd.isCrit, false};
}

SkillHit SkillDamageManager::doAoeCircle(SkillVo* vo, int32_t, Actor* caster, float radius,
                                         glm::vec3 center, const SkillActionData& sad,
                                         int32_t flag) {
    // Cleared before the candidates are gathered, so a test that finds none leaves an empty list
    // and not the previous result.
    state().objIdList.clear();
    interactSceneAt(center, 3, 2.0f);
    // The distance is measured to a point, while the real test uses the actor's rectangle, hence
    // the wider limit. With radius 3, an actor whose attack centre is 4 away stays a candidate
    // (limit 6) and is hit if its rectangle reaches the circle.
    const std::vector<Actor*> candidates =
        getTargetList(vo, caster, 2 * radius, center, false, flag);
    // Without a preset direction, targets are pushed outward from the centre of the circle.
    return areaHits(
        vo, caster, candidates, sad,
        [&](Actor& a) {
            return foundation::MathUtils::circleIntersects(a.getAttRect(), center, radius);
        },
        [&](Actor& a) { return unitOrZero(a.transform().position() - center); });
}

SkillHit SkillDamageManager::doAoeFront(SkillVo* vo, int32_t, Actor* caster, float width,
                                        float length, float, glm::vec3 center, glm::vec3 dir,
                                        const SkillActionData& sad, int32_t flag) {
    state().objIdList.clear();
    interactSceneAt(center, 3, 2.0f);
    BoxTest& box = state().bt;
    // The box is shared state and must be set before targetsWhere runs, since the lambda below
    // reads it for each candidate.
    box.init(dir, center, width, length);
    // The target list with the box asked first; every candidate left is inside.
    const std::vector<Actor*> candidates =
        targetsWhere(vo, caster, 0, center, false, flag,
                     [&](Actor& a) { return box.intersect(a.getAttRect()); });
    // Targets without a preset push direction all go along dir, whichever side of the box they
    // stand on.
    return areaHits(
        vo, caster, candidates, sad, [](Actor&) { return true; }, [&](Actor&) { return dir; });
}

DamageData SkillDamageManager::applySkillDamage(SkillVo* vo, Actor* caster, Actor* target,
                                                const SkillActionData& actData) {
    // Applying the damage can end the target's life as an object, so it is read back through the
    // Ref. If it is gone, the damage is still returned, but timers and steps are skipped.
    const engine::Ref<Actor> keepTarget(target);
    const DamageData dd =
        DamageProcesser::applySkillDamage(vo ? vo->tpl.get() : nullptr, caster, target);
    target = keepTarget.get();
    if (target == nullptr) return dd;
    if (caster != nullptr) caster->setCombatTimer(5);
    target->setCombatTimer(5);
    // In other modes the damage and the combat timers stand, but no step or feedback is started.
    if (skillModeOf(caster) != SkillCommonData::SKILL_MODE_NORMAL) return dd;
    startSteps(dd, actData, caster, target, true);
    impactFeedback(dd, actData, caster);
    return dd;
}

DamageData SkillDamageManager::applyRemote(const DamageData& dd, int64_t syncHp, Actor* caster,
                                           Actor* target, const SkillActionData& actData) {
    if (target == nullptr) return dd;
    const engine::Ref<Actor> keepTarget(target);
    DamageProcesser::targetReact(caster, target, dd);
    if (caster != nullptr) caster->setCombatTimer(5);
    target->setCombatTimer(5);
    // Only a player's hit moves that caster's lock to the target; other kinds of caster keep
    // theirs.
    if (caster != nullptr && caster->actorVo &&
        caster->actorVo->type == actor::ActorVo::TYPE_PLAYER && caster->ActCtrl != nullptr)
        caster->ActCtrl->setLockTarget(target);
    // The damage goes in as a negative change beside the server's hit points. This call can remove
    // the target, so the Ref is resolved again before the steps start.
    target->setHpVar(caster, -dd.damage, syncHp, dd.absorbs, dd.isCrit);
    if ((target = keepTarget.get()) == nullptr) return dd;
    startSteps(dd, actData, caster, target, !dd.notAction);
    impactFeedback(dd, actData, caster);
    return dd;
}

void SkillDamageManager::interactSceneAt(glm::vec3 pos, int power, float range) {
    const data::GameSetting& settings = data::GameSetting::Instance();
    if (!settings.sceneInteract) return;
    engine::RaycastHit hit;
    // The ray starts 5 above pos and runs 10 down, so it covers 5 to either side: for a height of
    // 2, from 7 to -3. Scenery outside that span does not react.
    if (!engine::Physics::raycast(pos + glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), hit, 10.0f,
                                  foundation::LayerTypeDefine::get().sceneInteractLayerMask))
        return;
    engine::Object* object = hit.object();
    if (object == nullptr) return;
    // Water ripples at every graphics level, while grass bends only at level 3. An object with the
    // tag but without the matching behaviour is passed over.
    if (object->tag() == "Water") {
        if (auto* ripple = object->getBehaviour<fx::EffectGenRipple>()) ripple->setDrop(hit.point);
    } else if (object->tag() == scene::InteractGrassUtils::kTag && settings.GraphicLevel == 3) {
        // The grass takes the range as its force and the power as its reach.
        if (auto* grass = object->getBehaviour<scene::InteractGrassUtils>())
            grass->addForce(hit.point, range, power, 10.0f);
    }
}

}  // namespace combat
