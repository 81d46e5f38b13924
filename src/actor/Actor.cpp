/*
 * Runs one actor through its life: it builds the actor's components, loads its model parts, steps
 * its timers each frame, applies damage, and takes it through death, revival and disposal. The
 * visible work goes to the 3D proxy component, while the data sits in the shared record actorVo,
 * so methods check both before acting. init() must come before stepping, because step() does
 * nothing without a record. Model parts arrive through callbacks: the body ends in onFinishLoad(),
 * which then requests the weapon, wing, mount and equipment. Actors of a run also share a limit on
 * displayed other players, with a waiting queue, and a pool of quad shadows. dispose() starts the
 * ending and destroyAll() completes it, at once or when the timer in step() runs out.
 */
#include "actor/Actor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <typeinfo>

#include "actor/ActorGameEventDefine.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorMsg.h"
#include "actor/Actor_Dead_GE.h"
#include "actor/AnimationCtrl.h"
#include "actor/ModelObject.h"
#include "actor/QVAOIComponent.h"
#include "actor/QVActorAIComponent.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorProxy3DComponent.h"
#include "actor/QVActorSkillComponent.h"
#include "actor/ShowRangeComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "control/IControlPanel.h"
#include "control/MoveComponent.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramas.h"
#include "data/tpl/CTplSkill.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "fx/ShadowHelper.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

using foundation::StringUtils;

// What all actors of a run share: the other players waiting to be shown and how many are
// counted as shown, and the idle quad shadows.
struct ActorStatics {
    // Waiting players in order of arrival; DequeueHidePlayer() takes from the front. Entries are
    // weak references, so a destroyed player leaves an empty one that readers must skip.
    std::vector<engine::Ref<Actor>> hidePlayerQueue;
    // Goes up only in show() and down only in uncount(), each guarded by the player's own mark, so
    // one player cannot take two places. Hiding a counted player does not give its place back.
    int32_t playerShowCount = 0;
    // Counting marks of an earlier generation no longer count (the queue was cleared).
    uint64_t epoch = 1;
    // Shadows handed back by disposeShadow(), reused oldest first. An entry can be empty or
    // already marked for destruction, which getShadow() checks before handing it out.
    std::deque<engine::Ref<engine::Object>> shadowPool;
    // Parent of the idle shadows. It exists only after the first getShadow() call of the run, and
    // disposeShadow() relies on it.
    engine::Ref<engine::Object> shadowPoolObj;
};

ActorStatics& statics() {
    return engine::perRun<ActorStatics>();
}

// Parents the object and resets its whole local transform. A pooled shadow comes from another
// parent, so without the reset it would keep the scale, rotation and offset it had there.
void place(engine::Object& object, engine::Object* parent, const glm::vec3& localPosition) {
    object.setParent(parent, false);
    object.transform().setLocalPosition(localPosition);
    object.transform().setLocalScale(glm::vec3(1));
    object.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

constexpr glm::vec3 kUp{0, 1, 0};

// The component's fight interface. The cast across its two bases searches the class's bases
// by name, the same search for every actor: it is made once for each class of component and
// then taken as the offset it found.
combat::IFightStateMachine* fightInterfaceOf(foundation::QVComponent* component) {
    if (component == nullptr) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool implements = false;
    };
    // One entry shared by all calls: it remembers the last component class seen. A component of
    // another class replaces it after a fresh cast, so a run of actors with the same class pays
    // for a single search.
    static Known known;
    const std::type_info& type = typeid(*component);
    // The dynamic type is compared, not the static one, because the offset between the two bases
    // holds only for objects of exactly the same class.
    if (known.type != &type) {
        auto* found = dynamic_cast<combat::IFightStateMachine*>(component);
        known.type = &type;
        known.implements = found != nullptr;
        known.offset = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(component)
                             : 0;
        return found;
    }
    // A class known not to implement the interface is remembered too, so the failed cast is not
    // repeated.
    if (!known.implements) return nullptr;
    return reinterpret_cast<combat::IFightStateMachine*>(reinterpret_cast<char*>(component) +
                                                         known.offset);
}

}  // namespace

// --- construction ---

Actor* Actor::getInstance(bool forceCreate) {
    // Without forceCreate the actor is made from the loaded template. When no template is
    // available, control falls through to a bare object, so the caller gets an actor either way.
    if (!forceCreate) {
        if (auto tpl = ResourceManager::instance().GetOriginalActorTemplate()) {
            engine::Object& made = engine::instantiateTemplate(*tpl);
            Actor* actor = made.getBehaviour<Actor>();
            if (actor == nullptr) actor = &made.addBehaviour<Actor>();
            // The constructor runs InitActor() as well. The initialised_ flag makes this second
            // call harmless, so components are not added twice.
            actor->InitActor();
            return actor;
        }
    }
    return &engine::Object::create("Actor").addBehaviour<Actor>();
}

Actor::Actor() {
    InitActor();
}

Actor::~Actor() = default;

// Adds the components that each actor has from the start. The skill component comes later, from
// initSkill(), and the fight state machine is picked up by attachStateMachine().
void Actor::InitActor() {
    if (initialised_) return;
    initialised_ = true;
    if (auto move = control::MoveComponent::Create())
        addComponentWithTag(std::move(move), TAG_MOVE);
    auto proxy = std::make_shared<QVActorProxy3DComponent>();
    // The raw pointer is taken before the shared pointer is moved away on the next line;
    // afterwards the local one is empty. The ai and buff blocks depend on the same order.
    proxy_ = proxy.get();
    addComponentWithTag(std::move(proxy), TAG_PROXY);
    auto ai = std::make_shared<QVActorAIComponent>();
    ai_ = ai.get();
    addComponentWithTag(std::move(ai), TAG_AI);
    auto buff = std::make_shared<QVActorBuffComponent>();
    buff_ = buff.get();
    BuffComponent = buff_;
    addComponentWithTag(std::move(buff), TAG_BUFF);
}

// Returns the cached pointer, looking the component up by tag while the cache is empty. The result
// can still be null, so callers test it. The buff and AI getters work the same way.
QVActorProxy3DComponent* Actor::Proxy3DComponent() {
    if (proxy_ == nullptr) proxy_ = getComponentT<QVActorProxy3DComponent>(TAG_PROXY);
    return proxy_;
}

QVActorBuffComponent* Actor::buffComponent() {
    if (buff_ == nullptr) buff_ = getComponentT<QVActorBuffComponent>(TAG_BUFF);
    return buff_;
}

QVActorAIComponent* Actor::AIComponent() {
    if (ai_ == nullptr) ai_ = getComponentT<QVActorAIComponent>(TAG_AI);
    return ai_;
}

// Caches the fight interface of whatever component carries the fight-state tag now. It must be
// called again when that component is replaced; with no component or another kind, stateMachine_
// becomes null and callers skip it.
void Actor::attachStateMachine() {
    stateMachine_ = fightInterfaceOf(getComponent(TAG_FIGHT_STATE));
}

control::IAiManager* Actor::AiMgr() {
    QVActorAIComponent* ai = AIComponent();
    return ai ? ai->AiMgr() : nullptr;
}

// Binds the actor to a record and sets it up for use. The order matters: the layer is stored
// before any model can load, the proxy is initialised before ActCtrl and CombatUIMgr are read from
// it, and the model is requested last because its callback uses all of these.
void Actor::init(std::shared_ptr<ActorVo> vo, std::string name, int ctrlType, bool initCombatUI,
                 int layerValue, std::string shader, int light, bool attachToUI,
                 bool doNotShowModel) {
    actorVo = std::move(vo);
    defaultShader = std::move(shader);
    lightModel = light;
    // May be null when the record is missing or has no character row. The uses below test it, and
    // setAttackArea() makes its own check.
    const data::TplChaRes* row = actorVo && actorVo->tplRes ? actorVo->tplRes.get() : nullptr;
    if (row && !row->walk_multi.empty()) {
        float parsed = 0;
        // Text that is not a number gives 0, which setWalkAnimSpeed() treats as no multiplier. An
        // empty text leaves walkSpeed as it was.
        walkSpeed = StringUtils::parseFloat(row->walk_multi, parsed) ? parsed : 0;
    }
    object().setName(std::move(name));
    canBeSelected = true;
    setAttackArea();
    setLayer(layerValue);
    if (ctrlType == control::IActorCtrl::CTRL_LOCAL ||
        ctrlType == control::IActorCtrl::CTRL_REMOTE) {
        // A quad shadow stands in when dynamic shadows are off. Bosses and characters whose row
        // has isFollow 2 get none, and neither do actors with a control type other than local or
        // remote.
        if (!fx::ShadowHelper::isEnableShadow() && actorVo && !actorVo->isBoss &&
            !(row && row->isFollow == 2))
            initQuadShadow();
    }
    initSkill();
    if (QVActorAIComponent* ai = AIComponent()) ai->init(this);
    if (QVActorBuffComponent* buff = buffComponent()) buff->init(this);
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) {
        proxy->init(this, ctrlType, initCombatUI, attachToUI, &transform());
        ActCtrl = proxy->ActCtrl();
        CombatUIMgr = proxy->CombatUIMgr();
    }
    // Clears the death state and the burn, disposal and explosion timers, so that a reused actor
    // does not carry an earlier countdown into its new life.
    isDead = false;
    timeToBurn = timeToDes = timeToExplode = 0;
    if (!doNotShowModel && actorVo)
        changeModel(actorVo->looks_ID != 0 ? actorVo->looks_ID : actorVo->cloth, defaultShader,
                    lightModel);
    checkDrama(1);
    if (actorVo && PropertyDictionary()) {
        foundation::PropertyAccessor::SetMountmodleid(*PropertyDictionary(),
                                                      std::to_string(actorVo->montResID));
    }
}

// Reads the attack area from the character row, in thousandths of a unit. Values 500, 2000, 3000
// and 4000 give a centre height of 0.5, a height of 2 and a ground rectangle 3 wide and 4 deep.
void Actor::setAttackArea() {
    if (!actorVo || !actorVo->tplRes || actorVo->tplRes->center.empty()) return;
    // The first four numbers, read in place: every actor of a character reads the same text.
    std::array<std::int32_t, 4> values{};
    std::size_t count = 0;
    StringUtils::forEachPiece(
        actorVo->tplRes->center, StringUtils::SEP_line, [&](std::string_view piece) {
            std::int32_t value = 0;
            // Pieces after the fourth are counted but not stored, and a piece that is not a number
            // becomes 0. Only a text with fewer than four pieces is rejected, which leaves the
            // previous area in place.
            if (count < values.size())
                values[count] = StringUtils::parseInt32(piece, value) ? value : 0;
            ++count;
        });
    if (count < 4) {
        engine::Log::warn("attack area of character {} needs four values: {}", actorVo->tplRes->id,
                          actorVo->tplRes->center);
        return;
    }
    // The rectangle is stored with its corner at the origin; getAttRect() moves it to the actor's
    // position on demand.
    attCenter = {0, static_cast<float>(values[0]) / 1000.0f, 0};
    attHeight = static_cast<float>(values[1]) / 1000.0f;
    attRect = {0, 0, static_cast<float>(values[2]) / 1000.0f,
               static_cast<float>(values[3]) / 1000.0f};
}

// --- layers ---

void Actor::setLayer(int value) {
    // Remembers the layer as the actor's own. setLayerOrigin() and ignoreMonBlock(false, ...)
    // return to this value, and parts that finish loading later are put on it.
    layer = value;
    object().setLayer(value);
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setLayer(value);
}

// Changes only the actor's object. The stored layer and the proxy's models stay as they are, so
// setLayerOrigin() can undo it.
void Actor::setLayerTemp(int value) {
    object().setLayer(value);
}

void Actor::setLayerOrigin() {
    object().setLayer(layer);
}

// Switches to the layer that ignores monsters, or back to the stored one. The stored layer is not
// overwritten, which is how revive() can undo what setDead() did.
void Actor::ignoreMonBlock(bool value, bool applyToChildren) {
    const int target = value ? foundation::LayerTypeDefine::get().IGNOR_MON : layer;
    object().setLayer(target);
    if (applyToChildren)
        if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setLayer(target);
}

// --- display and the other-player limit ---

bool Actor::settingShows(const ActorVo& vo) {
    const data::GameSetting& setting = data::GameSetting::Instance();
    switch (vo.type) {
        case ActorVo::TYPE_MONSTER:
            // A boss is shown even when monsters are switched off.
            return setting.monsterShow || vo.isBoss;
        // Pets follow the partner setting and companions the artefact one
        // ("System_Setting_maskOthersPartner", "System_Setting_maskOthersShenqi"), in every
        // show and in the settings' refreshes alike.
        case ActorVo::TYPE_PET:
            return setting.partnerShow;
        case ActorVo::TYPE_COMPANION:
            return setting.equipShow;
        default:
            return true;
    }
}

bool Actor::isOtherPlayer() const {
    return actorVo && actorVo->type == ActorVo::TYPE_PLAYER && !isMain;
}

// A mark counts only while it equals the shared epoch. The epoch starts at 1 and uncount() writes
// 0, so a cleared mark can never match.
bool Actor::countedAsShown() const {
    return countedEpoch_ == statics().epoch;
}

// The queue holds each player at most once; the player's own mark says whether it is in it,
// so that queueing a crowd does not search the queue for every player.
bool Actor::inHideQueue() const {
    return queuedEpoch_ == statics().epoch;
}

// Appends the player unless its mark says it is already waiting. The queue entry and the mark must
// change together, or a player could be queued twice or never again.
void Actor::enqueueHide() {
    if (inHideQueue()) return;
    ActorStatics& s = statics();
    s.hidePlayerQueue.emplace_back(this);
    queuedEpoch_ = s.epoch;
}

// Also drops the entries of players that are gone.
void Actor::leaveHideQueue() {
    queuedEpoch_ = 0;
    std::erase_if(statics().hidePlayerQueue, [this](const engine::Ref<Actor>& ref) {
        return ref.get() == this || ref.get() == nullptr;
    });
}

// Gives the player's place back if it holds one. Repeated calls are harmless because the mark is
// cleared first, so dispose() and destroyAll() can both call it.
void Actor::uncount() {
    if (!countedAsShown()) return;
    countedEpoch_ = 0;
    ActorStatics& s = statics();
    if (s.playerShowCount > 0) --s.playerShowCount;
}

// Shows the actor if the settings, its master and the player limit allow it. The first block
// reveals a hidden actor; the rest also runs for an actor that was visible already, so calling it
// again applies changed settings. Without a record nothing happens.
void Actor::show(bool showUI) {
    if (!actorVo) return;
    ActorStatics& s = statics();
    const int32_t maxShown = data::GameSetting::Instance().max_player_display;
    const int32_t kind = actorVo->type;
    Actor* masterActor = master();
    const bool followsOther = masterActor != nullptr && !masterActor->isMain;
    // A follower of another actor is also refused while its master is hidden.
    const bool refused = (kind == ActorVo::TYPE_MONSTER && !settingShows(*actorVo)) ||
                         ((kind == ActorVo::TYPE_PET || kind == ActorVo::TYPE_COMPANION) &&
                          followsOther && (!settingShows(*actorVo) || masterActor->isHide));
    if (isHide) {
        // The limit is checked before anything becomes visible. A hidden player that still holds
        // its place passes even when the limit is full, since it is already part of the count.
        if (isOtherPlayer() && !countedAsShown() && s.playerShowCount >= maxShown) {
            enqueueHide();
            return;
        }
        if (refused) return;
        isHide = false;
        if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->show(showUI);
        if (engine::Object* own = shadow()) own->setActive(true);
        // Partners and the fairy are shown through their own show(), after isHide is cleared. A
        // follower of another player is refused while its master is hidden, so the order is
        // needed.
        for (Actor* pet : partners()) pet->show(false);
        if (Actor* fairy = shenqi()) fairy->show(false);
        if (kind == ActorVo::TYPE_COMPANION && followsOther) aiActive = true;
    }
    // Applies the limit to a player now visible. With a limit of 10 and 9 counted, it becomes the
    // tenth; with 10 counted, a player that was visible but uncounted is queued and hidden again.
    if (isOtherPlayer()) {
        // Each other player is counted at most once, however often it is shown.
        if (countedAsShown()) return;
        if (s.playerShowCount < maxShown) {
            ++s.playerShowCount;
            countedEpoch_ = s.epoch;
            return;
        }
        enqueueHide();
        hide(0, true);
        return;
    }
    // Reached for an actor that was already visible when a setting or its master's state turned
    // against it.
    if (refused) hide(0, true);
}

// A nonzero time only starts the countdown, and step() calls back with 0 when it runs out. A call
// with 0 also cancels a pending countdown, even when the actor is already hidden.
void Actor::hide(float time, bool hideUI) {
    timeToHide = time;
    if (time != 0 || isHide) return;
    isHide = true;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->hide(hideUI);
    if (engine::Object* own = shadow()) own->setActive(false);
    // A companion of another player stops thinking while hidden; show() switches its AI on again.
    if (actorVo && actorVo->type == ActorVo::TYPE_COMPANION) {
        if (Actor* masterActor = master(); masterActor && !masterActor->isMain) aiActive = false;
    }
}

// Empties the queue and the count for all players at once. Raising the epoch makes every queue
// mark and counting mark stale, so no actor has to be visited.
void Actor::ClearHidePlayerQueue() {
    ActorStatics& s = statics();
    s.hidePlayerQueue.clear();
    s.playerShowCount = 0;
    ++s.epoch;
}

void Actor::RemoveHideQueue() {
    if (isOtherPlayer()) leaveHideQueue();
}

// Called when this player goes away. If it was only waiting, it just leaves the queue and no place
// becomes free; otherwise its place is released and the next waiting player is shown.
void Actor::DequeueHidePlayer() {
    ActorStatics& s = statics();
    if (inHideQueue()) {
        leaveHideQueue();
        return;
    }
    uncount();
    while (!s.hidePlayerQueue.empty()) {
        Actor* next = s.hidePlayerQueue.front().get();
        // The entry and the mark are removed before show() is called. show() may find the limit
        // still full and queue the player again, which needs both to be clear.
        s.hidePlayerQueue.erase(s.hidePlayerQueue.begin());
        if (next != nullptr) next->queuedEpoch_ = 0;
        // Destroyed or disposed players are skipped until a live one is found. With a limit of 10,
        // one leaving drops the count to 9 and the next brings it back to 10.
        if (next != nullptr && !next->disposed) {
            next->show(true);
            break;
        }
    }
}

int32_t Actor::playerShowCount() {
    return statics().playerShowCount;
}

std::vector<Actor*> Actor::hidePlayerQueue() {
    std::vector<Actor*> out;
    for (const auto& ref : statics().hidePlayerQueue)
        if (Actor* actor = ref.get()) out.push_back(actor);
    return out;
}

// --- life cycle ---

Actor::KeepAlive::~KeepAlive() {
    // Runs the delayed destruction when the outermost guard ends. Guards nest, as when checkHp()
    // calls setDead() and that calls dispose(), so the object must outlive all of them.
    if (--actor_.busy_ > 0 || !actor_.pendingObjectDestroy_) return;
    actor_.pendingObjectDestroy_ = false;
    engine::Object& own = actor_.object();
    if (!own.destroyRequested()) engine::Object::destroy(&own);
}

// Takes the actor into death. isdeadDes also disposes it, fxType picks the death effect and how
// long the body stays, and anim plays the death animation. The guard is needed because dispose()
// with no delay destroys the actor while the lines after it still use it.
void Actor::setDead(bool isdeadDes, int fxType, bool anim) {
    const KeepAlive alive(*this);
    checkDrama(2);
    if (stateMachine_) stateMachine_->ChangeState(combat::IFightStateMachine::MOUNT_OFF, 0);
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setDead(anim);
    aiActive = false;
    isDead = true;
    ignoreMonBlock(true, true);
    if (QVActorBuffComponent* buff = buffComponent()) buff->removeAllBuff_dead();
    if (actorVo && actorVo->tplRes && !actorVo->tplRes->dead_sound.empty()) {
        fx::SoundFxManager::doPlaySound("NPC_sound/" + actorVo->tplRes->dead_sound, false,
                                        fx::SoundFxManager::AUDIO_CHANNEL_FX, &object(), "");
    }
    float delay = 0;
    // The hero gets no death effect and no delay, so disposing it here would happen at once.
    if (!isMain) {
        switch (fxType) {
            case 1:
                // The burn starts after 1.2 seconds and the disposal follows at 3, which leaves
                // 1.8 seconds of burning. Both are counted down in step().
                timeToBurn = 1.2f;
                delay = 3;
                break;
            case 2: {
                // Without a known attacker the body is thrown backwards, against its own facing.
                glm::vec3 dir = -transform().forward();
                if (Actor* attacker = lastHurtActor()) {
                    const glm::vec3 away =
                        transform().position() - attacker->transform().position();
                    // When both stand on the same point the difference is zero and normalising it
                    // would give invalid numbers, so the backward direction is kept.
                    if (away != glm::vec3(0)) dir = glm::normalize(away);
                }
                if (ActCtrl) ActCtrl->hitBack(dir, 3.5f, 0.15f, 1.2f);
                delay = 2;
                break;
            }
            case 3:
                // step() hides the body when this short time is over, while the disposal waits the
                // full 2 seconds.
                timeToExplode = 0.05f;
                delay = 2;
                break;
            case 6:
                delay = 2;
                break;
            default:
                break;
        }
    }
    // With a delay of 0 the actor is already disposed when the animation, the leave event and the
    // death events below run. Listeners can therefore meet an actor whose disposed flag is set.
    if (isdeadDes) dispose(delay);
    if (anim) setAnimState(30);
    const std::string instId = actorVo ? actorVo->instId : std::string();
    scene::SceneActorLeaveSceneActionEvent leave;
    leave.ActorId = instId;
    // Tells the context that the actor left by dying, not by being disposed; the flag isDispose
    // stays false even when dispose() was called above.
    leave.isIncludeDead = false;
    leave.isDispose = false;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(leave);
    Actor_Dead_GE dead;
    dead.isDispose(isdeadDes);
    foundation::QVGameEventManager::Instance().fireEvent(this, dead);
    DEAD.fire(this);
}

// Brings a dead actor back. Only the hero gets its AI and idle state here. The hit points are
// taken as given, without a limit, and are written before the blood bar is refreshed so that it
// draws the new value.
void Actor::revive(int64_t hp) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->revive(isMain);
    if (isMain) {
        aiActive = true;
        if (stateMachine_) stateMachine_->ChangeState(combat::IFightStateMachine::IDLE, 0);
    }
    isDead = false;
    timeToBurn = timeToDes = timeToExplode = timeToHide = 0;
    // A pending timed disposal is called off with its timer.
    disposing_ = false;
    ignoreMonBlock(false, true);
    ActorHelper::addActor(this);
    foundation::QVGameEventManager::Instance().fireEvent(this,
                                                         ActorGameEventDefine::Actor_RoleRevive_GE);
    if (actorVo) actorVo->hp = hp;
    if (CombatUIMgr) CombatUIMgr->refreshBloodBar();
}

void Actor::resetRole() {
    isDead = false;
    timeToBurn = timeToDes = timeToExplode = 0;
}

// Stores pairs of skill id and remaining cooldown in milliseconds, one pair per slot. A skill 101
// with 1.5 seconds left gives 101, 1500; an empty slot gives 0, 0, so the positions stay aligned
// with the slots.
void Actor::storeHeroSkillCD() {
    if (skillMgr == nullptr) return;
    const int32_t count = skillMgr->getSkillLength();
    std::vector<int32_t> cds;
    cds.reserve(static_cast<std::size_t>(count) * 2);
    for (int32_t i = 0; i < count; ++i) {
        combat::ISkillVo* skill = skillMgr->getSkillAt(i);
        cds.push_back(skill ? skill->skillId() : 0);
        cds.push_back(skill ? static_cast<int32_t>(skill->getCD() * 1000) : 0);
    }
    data::GlobalData::storePlayerSkillCD(cds);
}

// Starts the ending once. The first call cleans up skills, buffs and the display queue straight
// away, even when the destruction itself is timed; time 0 or less also destroys at once.
void Actor::dispose(float time) {
    if (disposed || destroying_) return;
    const KeepAlive alive(*this);
    if (disposing_) {
        // Already ending: a later call only brings the destruction forward.
        if (time <= 0) {
            // With 2 seconds left, a call with 5 changes nothing, one with 1 shortens the wait,
            // and one with 0 ends the actor now.
            destroyAll();
        } else if (timeToDes <= 0 || time < timeToDes) {
            timeToDes = time;
        }
        return;
    }
    disposing_ = true;
    // Must come before skillMgr->dispose(), since the cooldowns are read from the skill manager.
    if (isMain) storeHeroSkillCD();
    restoreRim();
    RemoveHideQueue();
    uncount();
    if (skillMgr) skillMgr->dispose();
    if (QVActorBuffComponent* buff = buffComponent()) buff->Dispose();
    timeToDes = time;
    if (time <= 0) destroyAll();
}

// Completes the ending. destroying_ blocks a second entry from listeners or components during the
// tear-down, while disposed is set near the end. The dispose event fires first, so its listeners
// still find the components and the record.
void Actor::destroyAll() {
    if (disposed || destroying_) return;
    destroying_ = true;
    foundation::QVGameEventManager::Instance().fireEvent(
        this, ActorGameEventDefine::Actor_RoleDispose_GE);
    partner_.clear();
    disposeShadow();
    // A copy is walked because disposing an effect may call removeMagicFX(), which changes magic_
    // during the loop.
    const std::vector<engine::Ref<fx::Effect>> effects = magic_;
    for (std::size_t i = effects.size(); i-- > 0;)
        if (fx::Effect* effect = effects[i].get()) effect->dispose(0);
    magic_.clear();
    if (QVActorBuffComponent* buff = buffComponent()) buff->destroy();
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->destroyAll();
    // Both pointers came from the proxy, so they are cleared once it has been destroyed.
    ActCtrl = nullptr;
    CombatUIMgr = nullptr;
    RemoveAllFollowers();
    QVSimulationObject::destroy();
    // Repeated from dispose(), because show() can queue or count the player again while a timed
    // disposal is running.
    leaveHideQueue();
    uncount();
    disposed = true;
    // Under a KeepAlive guard the engine object is only marked; the guard's destructor requests
    // the destruction. Otherwise it is requested here, unless somebody already did.
    if (busy_ > 0)
        pendingObjectDestroy_ = true;
    else if (!object().destroyRequested())
        engine::Object::destroy(&object());
}

// Covers an engine object destroyed without going through destroyAll(), as the disposed flag
// shows. It gives back the display place and queue entry, which would otherwise stay taken.
void Actor::onDestroyed() {
    if (!disposed) {
        disposed = true;
        leaveHideQueue();
        uncount();
        QVSimulationObject::destroy();
    }
}

void Actor::setPVPMode(int32_t mode) {
    if (actorVo) actorVo->pvpMode = mode;
}

int32_t Actor::getPVPMode() const {
    return actorVo ? actorVo->pvpMode : 0;
}

// Starts the combat and the ready timer with the same value. Only a value of 0 goes on to
// setReadyTimer(), which switches the movement animation back.
void Actor::setCombatTimer(float value) {
    inCombatTimer = value;
    readyTimer = value;
    if (value == 0) setReadyTimer(0);
}

// While the timer runs, movement uses animation index 1, otherwise 0. On a mount the index is left
// alone, though the timer is still set.
void Actor::setReadyTimer(float value) {
    readyTimer = value;
    if (!onMount)
        if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
            proxy->setMoveAnimIndex(value > 0 ? 1 : 0);
}

// Plays the monster's drama if its text names this state. The text holds the state and then the
// drama id: with "2,205" nothing happens at state 1 from init(), and setDead() with state 2 plays
// template 205.
void Actor::checkDrama(int state) {
    if (!actorVo || !actorVo->tplMonster || actorVo->tplMonster->drama.empty()) return;
    const auto values = StringUtils::splitToInt(actorVo->tplMonster->drama, StringUtils::SEP_comma);
    if (values.size() < 2 || values[0] != state || (state != 1 && state != 2)) return;
    const auto drama = data::CTplDramas::GetTpl(values[1]);
    if (!drama) return;
    scene::ScenePlayDramaActionEvent event;
    event.DramaId = drama->editor_id;
    event.TriggerActor = this;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

void Actor::SetPos(float x, float y, float z) {
    transform().setPosition({x, y, z});
    if (const auto& pd = PropertyDictionary()) {
        // The property record describes the ground plane, so its y receives the world's z; the
        // height is not stored there.
        foundation::PropertyAccessor::SetPositionx(*pd, x);
        foundation::PropertyAccessor::SetPositiony(*pd, z);
    }
}

// --- per-frame step ---

void Actor::onUpdate() {
    step(world().time().deltaTime());
}

void Actor::onLateUpdate() {
    if (disposed) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->lateUpdate(world().time().deltaTime());
}

void Actor::onStarted() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->onStart();
}

// Advances the actor by one frame. The proxy and the state machine come first, then timers, buffs,
// skills and AI, and the death, disposal and hide countdowns last, because they can end or hide
// the actor.
void Actor::step(float dt) {
    if (disposed || !actorVo) return;
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    if (proxy) proxy->update(dt);
    if (stateMachine_) stateMachine_->update(dt);
    updateModel(dt);
    if (inCombatTimer > 0) {
        inCombatTimer -= dt;
        // When combat ends, the ready timer is zeroed along with it, so the block below is skipped
        // and the movement animation is reset only once.
        if (inCombatTimer <= 0) {
            inCombatTimer = 0;
            readyTimer = 0;
            setReadyTimer(0);
        }
    }
    if (readyTimer > 0) {
        readyTimer -= dt;
        if (readyTimer <= 0) setReadyTimer(0);
    }
    // Buffs stop with death, but skills keep being updated.
    if (!isDead)
        if (QVActorBuffComponent* buff = buffComponent()) buff->updateBuff(dt);
    if (skillMgr) skillMgr->update(dt);
    if (aiActive)
        if (QVActorAIComponent* ai = AIComponent()) ai->update(dt);
    updateModel(dt);
    if (timeToBurn > 0) {
        timeToBurn -= dt;
        if (timeToBurn <= 0) startBurn();
    }
    if (timeToExplode > 0) {
        timeToExplode -= dt;
        if (timeToExplode <= 0) hide(0, false);
    }
    if (timeToDes > 0) {
        timeToDes -= dt;
        if (timeToDes <= 0) destroyAll();
    }
    // destroyAll() just above, or a callback earlier in the frame, may have ended the actor. The
    // hide countdown and the base tick must not run on it.
    if (disposed) return;
    if (timeToHide > 0) {
        timeToHide -= dt;
        if (timeToHide <= 0) hide(0, true);
    }
    QVSimulationObject::tick();
}

// Removes the overhead display and the shadow before the body fades, since neither takes part in
// the fade.
void Actor::startBurn() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) {
        proxy->showBloodBar(false);
        proxy->showNamePad(false);
    }
    setBurnFade(2.5f, 0, 1, {0, 0.352f, 0.527f, 1});
    if (fx::Effect* effect = fx::Effect::getEffect(10011, 3, 0, true, true, false))
        effect->mountEffect(this, false, true, kUp * 0.1f);
    disposeShadow();
}

// --- forwarders ---

void Actor::setAnimState(int state) {
    // Each state change also resets the playback speed to 1, so a walking speed from
    // setWalkAnimSpeed() does not carry over into the next animation.
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) {
        proxy->setAnimState(isDead, state);
        proxy->setAnimSpeed(1);
    }
}

void Actor::setAnimSpeed(float speed) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setAnimSpeed(speed);
}

void Actor::playAnim(const std::string& state) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->playAnim(state);
}

void Actor::applyRootMotion(bool value) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->applyRootMotion(value);
}

bool Actor::getRootMotion() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy && proxy->RootAnimMotion();
}

void Actor::applyAlwaysAnimate(bool value) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->ApplyAlwaysAnim(value);
}

void Actor::updateModel(float deltaTime) {
    if (proxy_) proxy_->updateModel(deltaTime);
}

float Actor::getOriginHeight() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->getOriginHeight() : 0;
}

// Matches the walking animation to the movement speed. With walkSpeed 1.5 and a maximum speed of 6
// the factor is 1.5 * 6 / 5 = 1.8; at a speed of 5 it is walkSpeed itself. Mounted actors, other
// states and a missing multiplier use 1.
void Actor::setWalkAnimSpeed(int state) {
    float speed = 1;
    if (!onMount && state == 1 && walkSpeed > 0 && ActCtrl)
        speed = walkSpeed * ActCtrl->maxMoveSpeedValue() / 5;
    setAnimSpeed(speed);
}

bool Actor::isInAnimState(const std::string& fullName) const {
    // This method is const, so it reads the cached pointer instead of the getter, which may fill
    // the cache.
    AnimationCtrl* animation = proxy_ ? proxy_->AnimCtrl() : nullptr;
    return animation && animation->getStateInfo().IsName(fullName);
}

engine::Object* Actor::HeadMountPoint() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->HeadMountPoint() : nullptr;
}

engine::Object* Actor::BuffMountPoint() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->BuffMountPoint() : nullptr;
}

// --- appearance ---

void Actor::changeModel(int32_t tplResId, const std::string& changeShader, int lightMode) {
    finishLoad = false;
    if (!actorVo) return;
    if (tplResId != 0)
        if (auto row = data::CTplChaRes::GetTpl(tplResId)) actorVo->tplRes = std::move(row);
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->changeModel(
            MODEL_BODY, *actorVo,
            [ref = engine::Ref<Actor>(this)](ModelObject* mo) {
                if (Actor* actor = ref.get()) actor->onFinishLoad(mo);
            },
            changeShader, lightMode);
}

// Rebuilds the body if it is not loaded, or in any case with forceInit. With a looks id of 0 the
// character row already in the record decides the model.
void Actor::ShowInitModel(bool forceInit) {
    if ((!finishLoad || forceInit) && actorVo)
        changeModel(actorVo->looks_ID, defaultShader, lightModel);
}

void Actor::DestroyRootObject() {
    if (!finishLoad) return;
    // Clearing the flag lets ShowInitModel() build the body again without being forced.
    finishLoad = false;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->DestroyRootObject();
}

// Picks the first usable id: the god cloth if it is set and switched on, then the normal cloth,
// then the default. With god cloth 30 switched off, cloth 0 and default 5, the result is 5.
// Special looks take precedence, so nothing happens while they are set.
void Actor::updateModelByCloth() {
    if (!actorVo || actorVo->looks_ID != 0) return;
    int32_t id =
        actorVo->god_cloth != 0 && actorVo->bShowGod_Colth ? actorVo->god_cloth : actorVo->cloth;
    if (id == 0) id = actorVo->default_clothRes;
    changeModel(id, "", -1);
}

namespace {

// A part-load callback that reaches the actor only while it lives.
template <void (Actor::*Method)(ModelObject*)>
QVActorProxy3DComponent::ModelCallBack partCallback(Actor* actor) {
    // The method is a template argument, so the callback captures nothing but the weak reference.
    // A load that ends after the actor's destruction does nothing.
    return [ref = engine::Ref<Actor>(actor)](ModelObject* mo) {
        if (Actor* live = ref.get()) (live->*Method)(mo);
    };
}

}  // namespace

void Actor::updateWeaponByEquip() {
    // Skipping before the body is ready loses nothing, because onFinishLoad() requests the weapon
    // itself.
    if (!actorVo || !finishLoad) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->changeModel(MODEL_WEAPON, *actorVo, partCallback<&Actor::onFinishLoadWeapon>(this),
                           "", -1);
}

void Actor::updateEquip(const std::string& partKey) {
    if (!actorVo || actorVo->looks_ID != 0) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->changeModel(partKey, *actorVo, partCallback<&Actor::onFinishLoadEquip>(this), "",
                           -1);
}

void Actor::updateEquip() {
    if (actorVo) {
        // A copy of the list is walked, so that a part that loads immediately and changes the
        // record cannot invalidate the loop.
        const std::vector<ActorVo::EquipPart> parts = actorVo->equipList;
        for (const ActorVo::EquipPart& part : parts) updateEquip(part.key);
    }
    updateWeaponByEquip();
}

void Actor::updateWingByWingItem() {
    if (!actorVo || actorVo->looks_ID != 0 || !finishLoad) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->changeModel(MODEL_WING, *actorVo, partCallback<&Actor::onFinishLoadWing>(this), "",
                           -1);
}

void Actor::updateLooksByLooksID() {
    if (actorVo) changeLooks(actorVo->looks_ID);
}

// Special looks replace the body and hide the fairy; 0 returns to the clothes, the weapon and the
// fairy. updateModelByCloth() clears finishLoad, so when the body is still loading the weapon call
// here does nothing and onFinishLoad() fetches the weapon.
void Actor::changeLooks(int32_t looksId) {
    if (looksId != 0) {
        changeModel(looksId, "", -1);
        if (Actor* fairy = shenqi()) fairy->hide(0, true);
        return;
    }
    updateModelByCloth();
    updateWeaponByEquip();
    if (Actor* fairy = shenqi()) fairy->show(false);
}

// Waits a moment before changing the mount, so the record is read after the delay and not at the
// time of the call.
void Actor::updateMountByMountResID(bool useAnimation) {
    // The values are passed as parameters, not captured. The lambda object is gone when this
    // method returns, while parameters are kept in the coroutine's own frame across the wait.
    auto routine = [](engine::Ref<Actor> ref, bool animation) -> engine::Routine {
        co_await engine::waitSeconds(0.01f);
        Actor* actor = ref.get();
        // All conditions are tested after the wait, because the actor may have been destroyed,
        // transformed or started reloading its body in between.
        if (actor == nullptr || !actor->actorVo || actor->actorVo->looks_ID != 0 ||
            !actor->finishLoad)
            co_return;
        actor->useAnim = animation;
        actor->changeMount();
    };
    startRoutine(routine(engine::Ref<Actor>(this), useAnimation));
}

void Actor::changeMount() {
    if (!actorVo) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->changeModel(MODEL_MOUNT, *actorVo, partCallback<&Actor::onFinishLoadMount>(this), "",
                           -1);
    // Set at once, before the mount model has loaded, so animation choices that depend on riding
    // follow the record.
    onMount = actorVo->montResID != 0;
    // Dismounting is announced here. For a real mount the event waits until onFinishLoadMount()
    // has attached the model.
    if (actorVo->montResID == 0) MOUNT.fire(this);
}

void Actor::SetEquipDetailVisible(bool visible) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent(); proxy && actorVo)
        proxy->setEquipVisible(visible, *actorVo);
}

// Switches the models and the shadow without touching isHide, so show() and hide() still see the
// former state.
void Actor::setModelDisplay(bool value) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setModelDisplay(value);
    if (engine::Object* own = shadow()) own->setActive(value);
}

ModelObject* Actor::MetaModelObject() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->getModel(MODEL_BODY) : nullptr;
}

ModelObject* Actor::WeaponModelObj() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->getModel(MODEL_WEAPON) : nullptr;
}

ModelObject* Actor::WingModelObj() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->getModel(MODEL_WING) : nullptr;
}

ModelObject* Actor::MountModelObj() {
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    return proxy ? proxy->getModel(MODEL_MOUNT) : nullptr;
}

glm::vec3 Actor::GetOffsetPos() {
    ModelObject* body = MetaModelObject();
    return body ? body->offsetPos : glm::vec3(0);
}

// Falls back to the actor's own transform for an unknown name or a missing proxy. The result is
// null only once destruction has been requested, and callers must allow for that.
engine::Transform* Actor::getMount(const std::string& name) {
    if (object().destroyRequested()) return nullptr;
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    engine::Transform* mount = proxy ? proxy->getMount(name) : nullptr;
    return mount ? mount : &transform();
}

engine::Transform* Actor::GetMasterMount(const std::string& name) {
    Actor* masterActor = master();
    if (masterActor == nullptr) return nullptr;
    if (engine::Object* cached = masterMount_.get()) return &cached->transform();
    engine::Transform* mount = masterActor->getMount(name);
    if (mount) masterMount_ = &mount->object();
    return mount;
}

// Accepts any object: an actor is asked for the named mount, while another object simply gives its
// own transform.
engine::Transform* Actor::findMountTarget(engine::Object* go, const std::string& name) {
    if (go == nullptr) return nullptr;
    if (Actor* actor = go->getBehaviour<Actor>()) return actor->getMount(name);
    return &go->transform();
}

void Actor::updateFootEffectShow() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->updateFootEffectShow();
}

// --- material looks ---

void Actor::setCloakFade(float fadeTime, float startValue, float endValue, const glm::vec4& color,
                         const std::string& targetModel, bool autoDel) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->setCloakFade(fadeTime, startValue, endValue, color, targetModel, autoDel);
}
void Actor::endCloakFade() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->endCloakFade();
}
void Actor::setAlphaFade(float fadeTime, float startValue, float endValue) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->setAlphaFade(fadeTime, startValue, endValue);
}
void Actor::setBurnFade(float fadeTime, float startValue, float endValue, const glm::vec4& color) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->setBurnFade(fadeTime, startValue, endValue, color);
}
void Actor::setFlashFade(float fadeTime, const glm::vec4& color, float power) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->setFlashFade(fadeTime, color, power);
}
void Actor::setFreeze() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setFreeze();
}
void Actor::endFreeze() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->endFreeze();
}
void Actor::setFlow() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setFlow();
}
void Actor::endFlow() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->endFlow();
}
void Actor::setRimFade(float fadeTime, const glm::vec4& color, float intensity) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->setRimFade(fadeTime, color, intensity);
}
void Actor::setRim(const glm::vec4& color, float intensity, float sharp) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->setRim(color, intensity, sharp);
}
void Actor::restoreRim() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->restoreRim();
}
void Actor::resetMtConst() {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->resetMtConst();
}
void Actor::updateShaderFeature(int value) {
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->updateShaderFeature(value);
}

// --- mounted effects ---

void Actor::addMagicFX(fx::Effect* effect) {
    if (effect == nullptr) return;
    magic_.emplace_back(effect);
    effect->mount = this;
}

// Also sweeps out entries of effects that are already gone; with a null argument that sweep is all
// it does.
void Actor::removeMagicFX(fx::Effect* effect) {
    const engine::Ref<fx::Effect> gone(effect);
    std::erase_if(magic_,
                  [&gone](const engine::Ref<fx::Effect>& ref) { return ref == gone || !ref; });
}

std::vector<fx::Effect*> Actor::getMagicFX() const {
    std::vector<fx::Effect*> out;
    for (const auto& ref : magic_)
        if (fx::Effect* effect = ref.get()) out.push_back(effect);
    return out;
}

void Actor::displayFX(bool value) {
    for (const auto& ref : magic_)
        if (fx::Effect* effect = ref.get()) effect->object().setActive(value);
}

// --- shadow, click box, attack area ---

engine::Object* Actor::getShadow() {
    ActorStatics& s = statics();
    if (!s.shadowPoolObj) {
        engine::Object& holder = engine::Object::create("shadowPool");
        // The holder outlives scene changes so that the idle shadows under it can be used in the
        // next scene. It stands at the hiding position, which keeps them out of view without
        // switching them off.
        holder.setSurvivesSceneChange(true);
        holder.transform().setPosition(data::GlobalData::Instance().HIDE_POS);
        s.shadowPoolObj = &holder;
    }
    while (!s.shadowPool.empty()) {
        engine::Object* shadow = s.shadowPool.front().get();
        s.shadowPool.pop_front();
        if (shadow != nullptr && !shadow->destroyRequested()) return shadow;
    }
    return nullptr;
}

void Actor::placeShadow(engine::Object& shadowObject) {
    shadow_ = &shadowObject;
    place(shadowObject, &object(), kUp * 0.1f);
    // The shadow may arrive long after it was requested, so its visibility follows the actor's
    // present state.
    shadowObject.setActive(!isHide);
}

void Actor::initQuadShadow() {
    // One shadow per actor: neither a second one nor a second load is started while the first is
    // pending.
    if (shadow_ || shadowLoading_) return;
    if (engine::Object* pooled = getShadow()) {
        placeShadow(*pooled);
        return;
    }
    initShadow();
}

void Actor::initShadow() {
    shadowLoading_ = true;
    ResourceManager::loadAssetWithCallback<engine::ObjectTemplate>(
        SHADOW_PATH, [ref = engine::Ref<Actor>(this)](engine::AssetPtr asset) {
            Actor* actor = ref.get();
            // Cleared before the failure check, so that a failed load can be tried again.
            if (actor) actor->shadowLoading_ = false;
            const auto tpl = std::dynamic_pointer_cast<const engine::ObjectTemplate>(asset);
            if (!tpl) {
                engine::Log::warn("{} not found", SHADOW_PATH);
                return;
            }
            // While loading, the actor may have ended or got a shadow by another way. No instance
            // is made then, so nothing has to be cleaned up.
            if (actor == nullptr || actor->disposed || actor->shadow_) return;
            actor->placeShadow(engine::instantiateTemplate(*tpl));
        });
}

// Returns the shadow to the pool instead of destroying it. The reference is cleared last, which
// lets initQuadShadow() fetch a shadow again.
void Actor::disposeShadow() {
    engine::Object* own = shadow_.get();
    ActorStatics& s = statics();
    engine::Object* holder = s.shadowPoolObj.get();
    if (own == nullptr || holder == nullptr) {
        // A shadow without the pool's holder stays where it is.
        if (own == nullptr) shadow_.reset();
        return;
    }
    place(*own, holder, glm::vec3(0));
    s.shadowPool.emplace_back(own);
    shadow_.reset();
}

void Actor::addBoxCollider(float radius, float height) {
    engine::Object& box = engine::Object::create("Click_Box", &object());
    box.setLayer(foundation::LayerTypeDefine::get().SCENE_OBJECT);
    box.transform().setLocalPosition(glm::vec3(0));
    auto& collider = box.addBehaviour<engine::BoxCollider>();
    collider.size = {radius, height, radius};
    // The box is lifted so that it starts just above the ground. Radius 0.5 and height 2 give a
    // centre at 1.05 and a lower edge at 0.05. When the height is at most twice the radius, the
    // radius sets the centre instead.
    collider.center = kUp * (height > 2 * radius ? height * 0.5f + 0.05f : radius + 0.05f);
    clickBox_ = &box;
}

// Returns the attack area centred on the actor, on the ground plane where the rectangle's y is the
// world's z. At x 10 and z 20, an area 3 wide and 4 deep begins at 8.5 and 18. The stored
// rectangle is not changed.
foundation::Rect Actor::getAttRect() {
    const glm::vec3 position = transform().position();
    foundation::Rect rect = attRect;
    rect.x = position.x + attCenter.x - rect.width * 0.5f;
    rect.y = position.z + attCenter.z - rect.height * 0.5f;
    return rect;
}

// --- vitals ---

bool Actor::setHpVar(Actor* attacker, int64_t hpVar, int64_t syncHp, int64_t absorb,
                     bool isCritical) {
    const KeepAlive alive(*this);
    // A dead actor, or one without a record, reports dead without any event, so one death cannot
    // be triggered twice by late hits.
    if (isDead || !actorVo || actorVo->hp < 1) return true;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent(); proxy && proxy->onHurt()) return false;
    HURT.fire(attacker);
    if (actorVo->type == ActorVo::TYPE_MONSTER) setFlashFade(0.5f, {0.7f, 0.7f, 0.7f, 1}, 1);
    // Must be set before checkHp(), because setDead() may read the attacker there to find the
    // direction of the knock-back.
    lastHurtActor_ = attacker;
    if (hpVar < 0 && actorVo->god_hp > 0 && hpVar + actorVo->god_hp < 0) hpVar += actorVo->god_hp;
    return checkHp(hpVar, syncHp, true);
}

// Needs a record; the caller has checked it.
void Actor::setHpProperty() {
    if (const auto& pd = PropertyDictionary())
        foundation::PropertyAccessor::SetHp_crt(*pd, actorVo->hp);
}

// Reports the locked target's points to the scripts, the god points with god set. The caller makes
// sure that a record exists and that this actor is the locked one. Other monster kinds than 2 and
// 4 send nothing.
void Actor::sendTargetBar(bool god) {
    const ActorVo& vo = *actorVo;
    // Both values are sent as decimal text, and the list order is the argument order the script
    // handler receives.
    const int64_t hp = god ? vo.god_hp : vo.hp;
    const int64_t hpMax = god ? vo.god_hp_max : vo.hp_max;
    using script::ScriptValue;
    if (vo.type == ActorVo::TYPE_MONSTER && vo.tplMonster &&
        (vo.tplMonster->kind == 2 || vo.tplMonster->kind == 4)) {
        script::CSHelper::BrocastEvent2Lua(
            god ? "UpdateTargetGodHPBar" : "UpdateTargetHPBar",
            {ScriptValue{vo.name}, ScriptValue{std::to_string(hp)},
             ScriptValue{std::to_string(hpMax)}, ScriptValue{int64_t{vo.level}},
             ScriptValue{int64_t{vo.tplMonster->hpBar}}, ScriptValue{vo.instId},
             ScriptValue{int64_t{vo.tplMonster->id}}, ScriptValue{int64_t{vo.sex}},
             ScriptValue{int64_t{vo.tplMonster->kind}}});
    } else if (vo.type == ActorVo::TYPE_PLAYER) {
        script::CSHelper::BrocastEvent2Lua(
            god ? "UpdatePlayerTargetGod" : "UpdatePlayerTarget",
            {ScriptValue{vo.name}, ScriptValue{std::to_string(hp)},
             ScriptValue{std::to_string(hpMax)}, ScriptValue{int64_t{vo.level}},
             ScriptValue{vo.instId}, ScriptValue{int64_t{vo.prof}}, ScriptValue{vo.factionName},
             ScriptValue{vo.awakeTitleRefId}, ScriptValue{vo.FrameFacadeRefId}});
    }
}

// Applies a change of hit points and handles death. The guard keeps the object alive, because
// setDead() may dispose the actor before the lines below have finished with it.
bool Actor::checkHp(int64_t hpVar, int64_t syncHp, bool fly) {
    const KeepAlive alive(*this);
    if (!actorVo) return isDead;
    ActorVo& vo = *actorVo;
    const int64_t old = vo.hp;
    // The change is capped at the maximum, and a server value of 0 or more then replaces the
    // result. With 80 of 100 points, a change of 50 gives 100, but a server value of 90 makes it
    // 90.
    vo.hp = std::min(vo.hp + hpVar, vo.hp_max);
    if (syncHp >= 0) vo.hp = syncHp;
    if (vo.hp < 1) vo.hp = 0;
    setHpProperty();
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->refreshBloodBar();
    if (vo.hp == 0) {
        // In mode 0 the death is decided here. In other modes only the hero dies here; another
        // actor stays at 0 points with isDead unchanged until setDead() is called elsewhere.
        if (ActorInterpreter::mode() == 0) setDead(true, 1, false);
        if (isMain && !isDead) {
            // Set before setDead(), so that a nested call from its events does not start the
            // hero's death again.
            isDead = true;
            setDead(false, 0, true);
            if (stateMachine_) stateMachine_->ChangeState(combat::IFightStateMachine::DEATH, 0);
        }
    }
    if (vo.hp != old) {
        // Only the hero's gains float up as a number, and it shows the points really gained: 80
        // plus 50 with a maximum of 100 shows 20.
        if (isMain && fly && vo.hp > old)
            if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
                proxy->addFly(vo.hp - old, 0.2f, "", 0, 0, false, false, true, 0);
        if (ActorHelper::getLockTarget() == this) sendTargetBar(false);
    }
    return isDead;
}

// Works like checkHp() on the god points, but reaching 0 here does not kill. The result only tells
// whether the actor was dead already.
bool Actor::checkGodHp(int64_t hpVar, int64_t syncHp, bool fly) {
    if (!actorVo) return isDead;
    ActorVo& vo = *actorVo;
    const int64_t old = vo.god_hp;
    vo.god_hp = std::min(vo.god_hp + hpVar, vo.god_hp_max);
    if (syncHp >= 0) vo.god_hp = syncHp;
    if (vo.god_hp < 1) vo.god_hp = 0;
    if (const auto& pd = PropertyDictionary())
        foundation::PropertyAccessor::SetGodhp_crt(*pd, vo.god_hp);
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->refreshGodBloodBar();
    if (vo.god_hp != old) {
        if (isMain && fly && vo.god_hp > old)
            if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
                proxy->addFly(vo.god_hp - old, 0.2f, "", 0, 0, false, false, true, 0);
        if (ActorHelper::getLockTarget() == this) sendTargetBar(true);
    }
    return isDead;
}

void Actor::setMpVar(int32_t mpVar, int32_t syncMp) {
    if (!actorVo) return;
    actorVo->mp = std::min(actorVo->mp + mpVar, actorVo->mp_max);
    // The server's value replaces the capped sum and is not capped itself; a negative one means
    // there is none.
    if (syncMp >= 0) actorVo->mp = syncMp;
    if (const auto& pd = PropertyDictionary())
        foundation::PropertyAccessor::SetMp_crt(*pd, actorVo->mp);
}

void Actor::ShowAllUIInfo(bool bShow) {
    if (CombatUIMgr) CombatUIMgr->ShowAllUIInfo(bShow);
}

void Actor::ShowClickInfo(bool bShow) {
    showAllClickInfo = bShow;
    ShowAllUIInfo(bShow);
    if (engine::Object* box = clickBox()) box->setActive(bShow);
    if (ActorHelper::getLockTarget() == this) ActorHelper::setLockTarget(nullptr);
}

void Actor::updateRedName() {
    if (!actorVo || (actorVo->type != ActorVo::TYPE_HERO && actorVo->type != ActorVo::TYPE_PLAYER))
        return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) {
        proxy->checkBloodBarVisible();
        proxy->updateNameColor();
    }
}

// --- skills ---

void Actor::initSkill() {
    if (skillMgr) {
        skillMgr->clearSkillList();
        return;
    }
    ownedSkillMgr_ = combat::ISkillManager::create();
    // ownedSkillMgr_ holds the ownership; skillMgr is the plain pointer that other code uses.
    skillMgr = ownedSkillMgr_.get();
    if (!skillMgr) return;
    skillMgr->init(this);
    auto component = std::make_shared<QVActorSkillComponent>();
    QVActorSkillComponent& added = *component;
    addComponentWithTag(std::move(component), TAG_SKILL);
    // The component is started only if it really is the one registered under the tag.
    if (getComponent(TAG_SKILL) == &added) added.ready();
}

// Takes pairs of skill id and flag, each for one slot. The list 101, 1, 102, 0 enables skill 101
// in slot 0 and disables 102 in slot 1. An odd number at the end is ignored.
void Actor::updateSkill(const std::vector<int32_t>& list) {
    if (skillMgr == nullptr) return;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const int32_t id = list[i];
        const bool enabled = list[i + 1] == 1;
        const auto slot = static_cast<int32_t>(i / 2);
        auto row = data::CTplSkill::GetTpl(id);
        combat::ISkillVo* present = skillMgr->getSkillAt(slot);
        // An empty slot gets the skill added, the same skill only changes its flag, which keeps
        // its running state, and a different one is replaced.
        if (present == nullptr || present->skillId() == 0) {
            skillMgr->addSkill(std::move(row), enabled);
        } else if (present->skillId() == id) {
            present->enabled(enabled);
        } else if (combat::ISkillVo* replaced = skillMgr->replaceSkill(std::move(row), slot)) {
            replaced->enabled(enabled);
        }
    }
    if (isMain) data::GlobalData::updatePlayerSkillCD();
}

// Gives the actor a temporary set of skills, or with an id below 1 returns to the default slots.
// Only the hero has slots in use, stored cooldowns and a control panel to bring up to date.
void Actor::switchTempSkill(int32_t changeID, const std::vector<int32_t>& list) {
    tempSkillChangeId = changeID;
    if (skillMgr == nullptr) return;
    if (changeID < 1) {
        if (isMain)
            skillMgr->setInUseIndex({combat::ISkillManager::defaultIndex.begin(),
                                     combat::ISkillManager::defaultIndex.end()});
    } else {
        std::vector<int32_t> slots;
        for (int32_t id : list) {
            auto row = data::CTplSkill::GetTpl(id);
            // The slot number is read before the row is moved into addSkill(). An unknown id
            // contributes no slot.
            if (row) slots.push_back(row->slot_num);
            skillMgr->addSkill(std::move(row), true);
        }
        if (isMain) skillMgr->setInUseIndex(std::move(slots));
    }
    if (!isMain) return;
    data::GlobalData::updatePlayerSkillCD();
    if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
        if (control::IControlPanel* panel = factory->GetControlPanel()) panel->initSkills(this);
}

// --- followers ---

void Actor::addPartner(Actor* pet) {
    if (pet == nullptr) return;
    const engine::Ref<Actor> ref(pet);
    if (std::find(partner_.begin(), partner_.end(), ref) == partner_.end()) partner_.push_back(ref);
}

void Actor::removePartner(Actor* pet) {
    const engine::Ref<Actor> ref(pet);
    std::erase_if(partner_, [&ref](const engine::Ref<Actor>& p) { return p == ref || !p; });
}

// Returns a fresh list of the live partners, so callers may add or remove partners while walking
// it.
std::vector<Actor*> Actor::partners() const {
    std::vector<Actor*> out;
    for (const auto& ref : partner_)
        if (Actor* pet = ref.get()) out.push_back(pet);
    return out;
}

void Actor::setPartnerVisible(bool isShow) {
    for (Actor* pet : partners()) {
        if (isShow)
            pet->show(false);
        else
            pet->hide(0, true);
    }
}

// Builds the follower's instance key from the owner's: owner "a7" with pet 12 gives "a7_pet_12".
// Adding, finding and removing followers all depend on this same form.
std::string Actor::GetFollowerId(int32_t pet) const {
    return (actorVo ? actorVo->instId : std::string()) + "_pet_" + std::to_string(pet);
}

// True for the pet named in the property record or for an id in the actor's follower list.
// UpdateFollowers() removes those for which this is false.
bool Actor::IsFollower(int32_t id) const {
    if (!actorVo) return false;
    const auto& pd = PropertyDictionary();
    const foundation::PropertyText pet =
        pd ? foundation::PropertyAccessor::GetPetmodleid(*pd) : foundation::PropertyText();
    return id == ActorVo::toInt(pet.value_or(std::string())) || actorVo->hasFollower(id);
}

// Creates the record of a companion and hands it to the interpreter. It returns false without a
// record of its own or when the scene already has that follower; a scene without the lookup
// component skips this check.
bool Actor::AddFollower(int32_t id) {
    if (!actorVo) return false;
    const std::string followerId = GetFollowerId(id);
    if (auto* aoi = scene::LevelManager::Instance().curScene().getComponentT<QVAOIComponent>(
            QVAOIComponent::kTag)) {
        if (aoi->getActor(ActorVo::TYPE_COMPANION, followerId) != nullptr) return false;
    }
    auto vo = std::make_shared<ActorVo>();
    vo->fillNativeDataNonCombatPet(id, followerId, ActorVo::TYPE_COMPANION);
    // The companion gets its owner's speed and id, so it can keep pace and find its master.
    vo->speed = actorVo->speed;
    vo->masterId = actorVo->long_id;
    ActorInterpreter::cacheRemoteActor(std::move(vo));
    actorVo->addAIPet(id);
    return true;
}

// Removes followers that no longer belong to the actor, and with reAddFollower adds those in its
// list. AddFollower() refuses the ones already present, so repeating it makes no doubles.
void Actor::UpdateFollowers(bool reAddFollower) {
    if (!actorVo) return;
    if (actorVo->aiPetList) {
        auto& pets = *actorVo->aiPetList;
        for (std::size_t i = pets.size(); i-- > 0;) {
            // The loop runs backwards, so erasing does not shift entries still to be visited. The
            // size is tested again because removing an actor may have shortened the list
            // meanwhile.
            if (i >= pets.size() || IsFollower(pets[i])) continue;
            const int32_t id = pets[i];
            pets.erase(pets.begin() + static_cast<std::ptrdiff_t>(i));
            ActorInterpreter::removeActor(GetFollowerId(id));
        }
    }
    if (reAddFollower) {
        const std::vector<int32_t> followers = actorVo->followerList;
        for (int32_t id : followers) AddFollower(id);
    }
}

void Actor::AddPet(int32_t id) {
    UpdateFollowers(false);
    AddFollower(id);
}

void Actor::RemovePet() {
    UpdateFollowers(false);
}

void Actor::RemoveAllFollowers() {
    if (!actorVo || !actorVo->aiPetList) return;
    // The ids are taken out and the list emptied before the first removal, so code called by
    // removeActor() already finds no followers. The explicit clear() gives the moved-from vector a
    // defined state.
    const std::vector<int32_t> pets = std::move(*actorVo->aiPetList);
    actorVo->aiPetList->clear();
    for (int32_t id : pets) ActorInterpreter::removeActor(GetFollowerId(id));
}

void Actor::ShowRange(float range) {
    if (auto* component = getComponentT<ShowRangeComponent>(TAG_SHOW_RANGE))
        component->showRange(range);
}

// --- model-load callbacks ---

void Actor::onFinishLoad(ModelObject* mo) {
    if (disposed || object().destroyRequested()) return;
    finishLoad = true;
    QVActorProxy3DComponent* proxy = Proxy3DComponent();
    if (proxy && actorVo) proxy->onFinishLoad(layer, &transform(), !isHide, isDead, this, *actorVo);
    if (proxy && actorVo)
        proxy->changeModel(MODEL_WEAPON, *actorVo, partCallback<&Actor::onFinishLoadWeapon>(this),
                           "", -1);
    if (actorVo && actorVo->looks_ID == 0 && proxy) {
        proxy->changeModel(MODEL_WING, *actorVo, partCallback<&Actor::onFinishLoadWing>(this), "",
                           -1);
        proxy->changeModel(MODEL_MOUNT, *actorVo, partCallback<&Actor::onFinishLoadMount>(this), "",
                           -1);
        if (QVActorBuffComponent* buff = buffComponent()) buff->PlayAllDisplay();
        proxy->updateFootEffectShow();
        const std::vector<ActorVo::EquipPart> parts = actorVo->equipList;
        for (const ActorVo::EquipPart& part : parts)
            proxy->changeModel(part.key, *actorVo, partCallback<&Actor::onFinishLoadEquip>(this),
                               "", -1);
    }
    onMount = actorVo && actorVo->montResID != 0;
    if (complete) {
        // The callback is moved out and cleared before the call, so it runs once and may itself
        // set a new one for the next load.
        LoadComplete done = std::move(complete);
        complete = nullptr;
        done(this);
    }
    if (proxy) proxy->CheckTrigger(ActorMsg::TRIGGER_BORN, this);
}

void Actor::onFinishLoadWeapon(ModelObject* mo) {
    if (disposed || object().destroyRequested()) return;
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->onFinishLoadWeapon(mo, layer, this);
}

void Actor::onFinishLoadEquip(ModelObject* mo) {
    if (disposed || object().destroyRequested() || mo == nullptr) return;
    // Attaches the part at its anchor, or at the actor's own transform when the body has no such
    // mount point. The position offset is applied after attaching, since it is meant relative to
    // that parent.
    mo->attachModel(getMount(mo->attachTargetAnchor));
    mo->applyChildrenLayer(layer);
    mo->setModelPos(mo->offsetPos);
}

void Actor::onFinishLoadWing(ModelObject* mo) {
    if (disposed || object().destroyRequested()) return;
    // The record may have changed during the load. A wing that is still wanted is attached;
    // otherwise the wing is updated again from the present values.
    if (actorVo && actorVo->wingResID != 0) {
        if (QVActorProxy3DComponent* proxy = Proxy3DComponent()) proxy->onFinishLoadWing(mo, this);
    } else {
        updateWingByWingItem();
    }
}

void Actor::onFinishLoadMount(ModelObject* mo) {
    if (disposed || object().destroyRequested()) return;
    if (!actorVo || actorVo->montResID == 0) {
        updateMountByMountResID(true);
        return;
    }
    if (QVActorProxy3DComponent* proxy = Proxy3DComponent())
        proxy->onFinishLoadMount(mo, this, &transform(), layer);
    // Fired after the model is attached, so listeners can already use the mount.
    MOUNT.fire(this);
    if (useAnim) {
        // The flag serves one mounting only; later mount loads appear without the animation and
        // the fade.
        useAnim = false;
        setAnimState(100);
        setCloakFade(1, 1, 0, glm::vec4(1), MODEL_MOUNT, true);
    }
}

}  // namespace actor
