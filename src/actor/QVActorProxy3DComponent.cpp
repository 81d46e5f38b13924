/*
 * Gives an actor its visible side: models by part, mount points, effects, animation, movement
 * control, overhead display and material looks. init comes first and builds the mount points and
 * the controller; changeModel then fetches a model for a part and starts its loading, and the
 * onFinishLoad methods attach the result and register its animator. The body is held twice, as a
 * part in modelObjectDict_ and as _rootObject, and the other parts hang on its mounts. An
 * animation state asked for too early is kept and replayed once the body is there. The controller
 * and the overhead display are optional and are tested before use.
 */
#include "actor/QVActorProxy3DComponent.h"

#include <algorithm>

#include "actor/Actor.h"
#include "actor/ActorAddEffectActionEvent.h"
#include "actor/ActorEffectObject.h"
#include "actor/ActorMsg.h"
#include "actor/AnimationCtrl.h"
#include "actor/ModelObject.h"
#include "combat/ICombatUIManager.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SkinningPlayer.h"
#include "engine/Transform.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

using foundation::StringUtils;

// Without a camera the result is 0, which pins the head point to the actor's origin in
// placeHeadMount.
float cameraMaxDistance() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    fx::ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    return camera ? camera->cam_max_dis() : 0.0f;
}

// enlarge counts in thousandths: 1000 keeps the size and 1250 gives 1.25. The cast comes before
// the division, so the fraction is not lost.
float scaleOf(const data::TplChaRes& row) {
    return static_cast<float>(row.enlarge) / 1000.0f;
}

}  // namespace

QVActorProxy3DComponent::QVActorProxy3DComponent() = default;

QVActorProxy3DComponent::~QVActorProxy3DComponent() {
    // The models are shared and may outlive this object, yet they were given the address of its
    // fadesMayRun_. That address is withdrawn here; releasing the models is left to destroyAll.
    for (const Part& part : modelObjectDict_) part.model->watchFades(nullptr);
}

void QVActorProxy3DComponent::clearModels() {
    // Disposing may run callbacks that look at the map; it is empty by then.
    const engine::SmallVector<Part, 1> parts = std::move(modelObjectDict_);
    // Makes the container empty whatever state the move left it in.
    modelObjectDict_.clear();
    for (const Part& part : parts) {
        part.model->watchFades(nullptr);
        part.model->dispose();
    }
}

template <class F>
void QVActorProxy3DComponent::eachLoaded(F&& f) {
    // Parts still loading are left out, so a look applied through here does not reach them. The
    // loop walks the live container, hence f must not add or remove parts.
    for (const Part& part : modelObjectDict_)
        if (part.model->isLoaded) f(*part.model);
}

// --- set-up and tear-down ---

void QVActorProxy3DComponent::init(Actor* actor, int actorCtrlType, bool initCombatUI,
                                   bool attachToUI, engine::Transform* pointTransform) {
    actor_ = actor;
    _attachToUI = attachToUI;
    // Without a pointTransform the three points are created with no parent.
    engine::Object* parent = pointTransform ? &pointTransform->object() : nullptr;
    auto point = [parent](const char* name) {
        engine::Object& made = engine::Object::create(name, parent);
        made.transform().setLocalPosition(glm::vec3(0));
        return &made;
    };
    headMountPoint_ = point("headMountPoint");
    buffMountPoint_ = point("buffMountPoint");
    // No member keeps this point; later code reaches it by name through its effect mount.
    engine::Object* foot = point("footMountPoint");
    ActorEffectObject& buffEffects = addEffectMount("buffMountPoint", buffMountPoint_.get());
    buffEffects.Name("buffMountPoint");
    ActorEffectObject& footEffects = addEffectMount("footMountPoint", foot);
    footEffects.Name("footMountPoint");
    footEffects.Offset({0, 0.2f, 0});
    footEffects.Scale(glm::vec3(0.5f));
    // Another kind keeps the present controller (none for a new proxy).
    if (actorCtrlType >= control::IActorCtrl::CTRL_LOCAL &&
        actorCtrlType <= control::IActorCtrl::CTRL_NPC) {
        // The old controller is ended before the new one is made, so two never drive the actor at
        // once.
        if (ctrl_) ctrl_->dispose();
        ctrl_ = control::IActorCtrl::create(actorCtrlType);
    }
    // Also runs for a controller that was kept, which binds it to the actor of this call.
    if (ctrl_) ctrl_->initCtrl(actor);
    initCombatUIMgr(actor, initCombatUI);
}

ActorEffectObject& QVActorProxy3DComponent::addEffectMount(const char* name,
                                                           engine::Object* point) {
    // The first mounts are built in place in effectRoom_ and their entry owns nothing. When the
    // rooms are taken, a mount goes on the heap and its entry owns it. In both cases the entry's
    // pointer is the one to use.
    for (std::optional<ActorEffectObject>& room : effectRoom_) {
        if (room) continue;
        actorEffectObjectDict_.push_back({name, &room.emplace(point), nullptr});
        return room.value();
    }
    auto own = std::make_unique<ActorEffectObject>(point);
    // Taken before own is moved away. The object itself stays where it is, so the reference
    // survives growth of the list.
    ActorEffectObject& made = *own;
    actorEffectObjectDict_.push_back({name, &made, std::move(own)});
    return made;
}

void QVActorProxy3DComponent::initCombatUIMgr(Actor* actor, bool initUI) {
    // The first call that gets a manager decides about initUI; later calls change nothing. If
    // there was no factory at the time, a later call tries again.
    if (combatUIMgr_) return;
    if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
        combatUIMgr_ = factory->CreateCombatUIManager();
    if (combatUIMgr_) combatUIMgr_->init(actor, initUI);
}

void QVActorProxy3DComponent::ready() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    // Effects created elsewhere are announced through these events. They end up in effectList_,
    // which lets show and hide switch them together with the actor.
    addActionEventListener(ActorAddEffectActionEvent::kId,
                           Handler(this, &QVActorProxy3DComponent::onAddEffect));
    addActionEventListener(ActorRemoveEffectActionEvent::kId,
                           Handler(this, &QVActorProxy3DComponent::onRemoveEffect));
}

void QVActorProxy3DComponent::destroyAll() {
    // onFinishLoad may have hung this point under the body model, so it is destroyed before
    // clearModels gives that model up.
    if (engine::Object* point = buffMountPoint_.get()) engine::Object::destroy(point);
    buffMountPoint_.reset();
    if (combatUIMgr_) {
        combatUIMgr_->dispose();
        combatUIMgr_.reset();
    }
    if (ctrl_) {
        ctrl_->dispose();
        ctrl_.reset();
    }
    clearModels();
    if (fx::Effect* effect = _mountFX.get()) effect->dispose();
    _mountFX.reset();
    // Moved out first, so a callback during dispose finds no mount by name any more.
    const engine::SmallVector<EffectMount, 2> mounts = std::move(actorEffectObjectDict_);
    actorEffectObjectDict_.clear();
    for (const EffectMount& mount : mounts) mount.mount->dispose();
    // Announced effects are only switched off here, not disposed.
    for (const auto& ref : effectList_)
        if (fx::Effect* effect = ref.get()) effect->object().setActive(false);
    effectList_.clear();
    // Comes last, because the mounts disposed above may live in these rooms.
    for (std::optional<ActorEffectObject>& room : effectRoom_) room.reset();
}

void QVActorProxy3DComponent::DestroyRootObject() {
    clearModels();
    if (_rootObject) _rootObject->dispose();
}

// --- models ---

void QVActorProxy3DComponent::changeModel(const std::string& partKey, const ActorVo& actorVo,
                                          ModelCallBack callback, const std::string& changeShader,
                                          int lightMode) {
    // A key that matches none of the four names is treated as an equipment part. Only the body
    // takes changeShader and lightMode; the other parts load with the values the body stored.
    if (partKey == Actor::MODEL_WEAPON) {
        changeWeapon(partKey, actorVo, std::move(callback));
    } else if (partKey == Actor::MODEL_WING) {
        changeWing(partKey, actorVo, std::move(callback));
    } else if (partKey == Actor::MODEL_MOUNT) {
        changeMount(partKey, actorVo, std::move(callback));
    } else if (partKey == Actor::MODEL_BODY) {
        changeBody(partKey, actorVo, std::move(callback), changeShader, lightMode);
    } else {
        changeEquip(partKey, actorVo, std::move(callback));
    }
}

// The pointer is borrowed: replacing the part or clearing the models may end the object.
ModelObject* QVActorProxy3DComponent::getModel(const std::string& key) const {
    for (const Part& part : modelObjectDict_)
        if (part.key == key) return part.model.get();
    return nullptr;
}

void QVActorProxy3DComponent::setModel(const std::string& key, std::shared_ptr<ModelObject> model) {
    for (auto it = modelObjectDict_.begin(); it != modelObjectDict_.end(); ++it) {
        if (it->key != key) continue;
        // The old model is kept aside and disposed last, so code that runs during its disposal
        // already finds the new model under the key, or none.
        std::shared_ptr<ModelObject> old = std::move(it->model);
        old->watchFades(nullptr);
        if (model) {
            model->watchFades(&fadesMayRun_);
            it->model = std::move(model);
        } else {
            modelObjectDict_.erase(it);
        }
        old->dispose();
        return;
    }
    // A null model for an unknown key changes nothing.
    if (model) {
        model->watchFades(&fadesMayRun_);
        modelObjectDict_.push_back({key, std::move(model)});
    }
}

ModelObject& QVActorProxy3DComponent::takeModel(const std::string& partKey,
                                                const std::string& poolKey) {
    std::shared_ptr<ModelObject> model = ModelObject::getInstance(poolKey, _attachToUI);
    // Stays valid after the move below, since the part list then holds the model, but only until
    // this part is replaced or cleared.
    ModelObject& made = *model;
    setModel(partKey, std::move(model));
    return made;
}

void QVActorProxy3DComponent::load(ModelObject& model,
                                   const std::shared_ptr<const data::TplChaRes>& row,
                                   ModelCallBack callback) {
    // Light model and shader are those kept from the latest changeBody that named them, so parts
    // loaded later match the body.
    model.loadResource(row, std::move(callback), _lightModel, _defaultShader, true);
}

void QVActorProxy3DComponent::changeBody(const std::string& partKey, const ActorVo& actorVo,
                                         ModelCallBack callback, const std::string& changeShader,
                                         int lightMode) {
    // An empty shader or a negative light mode means that the earlier value stays.
    if (!changeShader.empty()) _defaultShader = changeShader;
    if (lightMode >= 0) _lightModel = lightMode;
    // Takes away all parts and not just the body, as they hang on its mounts. After a body change
    // weapon, wing and equipment must be asked for again.
    clearModels();
    if (!actorVo.tplRes) return;
    const std::shared_ptr<const data::TplChaRes> row = actorVo.tplRes;
    std::shared_ptr<ModelObject> body =
        ModelObject::getInstance(row->cha_mod + row->anim_ctrl, _attachToUI);
    _rootObject = body;
    // Set before load, so that the values hold even if the callback runs at once.
    body->canCached = actorVo.canCached;
    body->scale = scaleOf(*row);
    setModel(partKey, body);
    // The animators of the former body go before onFinishLoad registers those of the new one.
    if (animCtrlMade_) animCtrl_.clearCtrl();
    if (ctrl_) ctrl_->refreshMoveAnim(row->move_anim);
    load(*body, row, std::move(callback));
}

void QVActorProxy3DComponent::changeWeapon(const std::string& partKey, const ActorVo& actorVo,
                                           ModelCallBack callback) {
    // The pieces are main weapon id, its anchor, second weapon id and its anchor. For example the
    // pieces 501, A, 502, B put row 501 on anchor A and row 502 on anchor B; a missing anchor is
    // passed on as an empty string.
    const auto items = StringUtils::splitToStr(actorVo.weaponStr, StringUtils::SEP_line);
    const int32_t first = items.empty() ? 0 : ActorVo::toInt(items[0]);
    // No pieces or a first id of 0 takes both weapons off, whatever the other pieces say.
    if (first == 0) {
        setModel(partKey, nullptr);
        setModel(Actor::MODEL_WEAPONSEC, nullptr);
        return;
    }
    const auto row = data::CTplChaRes::GetTpl(first);
    // An unknown row is logged and the present weapon stays in place.
    if (!row) {
        engine::ScriptLog::error("Not Found Weapon Tpl:{}", items[0]);
        return;
    }
    // With sex 2 both weapons shrink to nine tenths: an enlarge of 1500 gives 1.5 * 0.9 = 1.35.
    const float sexScale = actorVo.sex == 2 ? 0.9f : 1.0f;
    ModelObject& weapon = takeModel(partKey, row->cha_mod);
    weapon.canCached = actorVo.canCached;
    weapon.scale = scaleOf(*row) * sexScale;
    weapon.attachTargetAnchor = items.size() > 1 ? items[1] : std::string();
    // The callback is copied here because the second weapon may need it too; with two weapons each
    // load gets it.
    load(weapon, row, callback);
    if (items.size() < 3) return;
    const auto second = data::CTplChaRes::GetTpl(ActorVo::toInt(items[2]));
    if (!second) {
        engine::ScriptLog::error("Can't find second weapon:{}", items[2]);
        return;
    }
    ModelObject& weaponSec = takeModel(Actor::MODEL_WEAPONSEC, second->cha_mod);
    weaponSec.scale = scaleOf(*second) * sexScale;
    weaponSec.attachTargetAnchor = items.size() > 3 ? items[3] : std::string();
    load(weaponSec, second, std::move(callback));
}

void QVActorProxy3DComponent::changeWing(const std::string& partKey, const ActorVo& actorVo,
                                         ModelCallBack callback) {
    // 0 takes the wing off, whereas an id without a row keeps the present one and logs an error.
    if (actorVo.wingResID == 0) {
        setModel(partKey, nullptr);
        return;
    }
    const auto row = data::CTplChaRes::GetTpl(actorVo.wingResID);
    if (!row) {
        engine::ScriptLog::error("Can't find wing res:{}", actorVo.wingResID);
        return;
    }
    ModelObject& wing = takeModel(partKey, row->cha_mod);
    wing.scale = scaleOf(*row);
    wing.canCached = actorVo.canCached;
    load(wing, row, std::move(callback));
}

void QVActorProxy3DComponent::changeMount(const std::string& partKey, const ActorVo& actorVo,
                                          ModelCallBack callback) {
    if (ModelObject* mount = getModel(partKey)) {
        // The old mount's animator is unregistered while its object can still be reached, so
        // animCtrl_ does not go on driving a released model.
        if (engine::Object* o = mount->getModel(); o && animCtrlMade_)
            animCtrl_.delAnimator(o->getBehaviour<engine::Animator>());
        if (_rootObject) {
            // onFinishLoadMount put the body under the mount. It goes back under the actor before
            // the mount is disposed, or it would be left hanging on a released object.
            if (Actor* actor = actor_.get()) _rootObject->attachModel(&actor->transform());
        }
        setModel(partKey, nullptr);
    }
    if (fx::Effect* effect = _mountFX.get()) effect->dispose();
    _mountFX.reset();
    if (actorVo.montResID != 0) {
        // Index 2 goes with riding and 0 with being on foot; setModelDisplay sets 2 again when it
        // shows a mount.
        if (ctrl_) ctrl_->setMoveAnimIndex(2);
        if (actorVo.animal_soulID != 0) {
            if (fx::Effect* effect =
                    fx::Effect::getEffect(actorVo.animal_soulID, 0, 0, true, true, false)) {
                effect->mountEffect(actor_.get(), true, true, glm::vec3(0));
                _mountFX = effect;
            }
        }
        if (const auto row = data::CTplChaRes::GetTpl(actorVo.montResID)) {
            ModelObject& mount = takeModel(partKey, row->cha_mod + row->anim_ctrl);
            mount.scale = scaleOf(*row);
            mount.canCached = actorVo.canCached;
            load(mount, row, std::move(callback));
        }
        return;
    }
    if (ctrl_) ctrl_->setMoveAnimIndex(0);
    // Dismounting undoes what onFinishLoadMount moved: the head point returns to the body's height
    // and the buff point to zero.
    placeHeadMount(_rootObject ? _rootObject->originHeight : 0);
    if (engine::Object* buff = buffMountPoint_.get())
        buff->transform().setLocalPosition(glm::vec3(0));
}

void QVActorProxy3DComponent::changeEquip(const std::string& partKey, const ActorVo& actorVo,
                                          ModelCallBack callback) {
    const int32_t id = actorVo.getEquip(partKey);
    if (id == 0) {
        setModel(partKey, nullptr);
        return;
    }
    // The same piece is already there, so nothing is reloaded and the callback is not called.
    if (ModelObject* present = getModel(partKey); present && present->getModelId() == id) return;
    const auto row = data::CTplChaRes::GetTpl(id);
    if (!row) {
        engine::ScriptLog::error("Not Found Equip Tpl:{}", id);
        return;
    }
    ModelObject& equip = takeModel(partKey, row->cha_mod);
    // The second piece of row->weapon holds the anchor and, after SEP_pound, an offset whose
    // numbers are parted by SEP_underLine. An anchor A with the numbers 0, 0.1 and 0 gives
    // attachTargetAnchor A and offsetPos (0, 0.1, 0). The first piece is not read here.
    const auto items = StringUtils::splitToStr(row->weapon, StringUtils::SEP_line);
    if (items.size() > 1) {
        const auto pieces = StringUtils::splitToStr(items[1], StringUtils::SEP_pound);
        if (!pieces.empty()) equip.attachTargetAnchor = pieces[0];
        if (pieces.size() > 1) {
            const auto offsets = StringUtils::splitToFloat(pieces[1], StringUtils::SEP_underLine);
            // Fewer than three numbers leave offsetPos as it was and log an error; numbers after
            // the third are ignored.
            if (offsets.size() >= 3) {
                equip.offsetPos = {offsets[0], offsets[1], offsets[2]};
            } else {
                engine::ScriptLog::error("Equip Tpl:{} offset needs three numbers: {}", id,
                                         pieces[1]);
            }
        }
    }
    equip.scale = scaleOf(*row);
    equip.canCached = actorVo.canCached;
    // Equipment that arrives while details are switched off must start hidden, because
    // setEquipVisible acts only when the flag changes.
    equip.setModelVisible(actorVo.bShowEquipDetail);
    load(equip, row, std::move(callback));
}

engine::Transform* QVActorProxy3DComponent::getMount(const std::string& name) const {
    // _rootObject exists from the moment loading starts, but it has no mounts to offer until its
    // model object is there.
    if (!_rootObject || _rootObject->getModel() == nullptr) return nullptr;
    return _rootObject->getMount(name);
}

void QVActorProxy3DComponent::placeHeadMount(float height) {
    // The point sits 0.1 above the given height, capped at half the camera's greatest distance.
    // With a distance of 10, a height of 2 gives 2.1 and a height of 8 gives 5.
    if (engine::Object* head = headMountPoint_.get())
        head->transform().setLocalPosition(
            {0, std::min(cameraMaxDistance() * 0.5f, height + 0.1f), 0});
}

void QVActorProxy3DComponent::onFinishLoad(int layer, engine::Transform* transform, bool showModel,
                                           bool isDead, Actor* actor, const ActorVo&) {
    if (!_rootObject) return;
    // The order matters: the object is attached and its animator registered before the controller
    // is initialised and before a kept state is replayed.
    _rootObject->attachModel(transform);
    _rootObject->applyChildrenLayer(layer);
    addAnimator(_rootObject->getModel(), actor);
    placeHeadMount(_rootObject->originHeight);
    if (engine::Object* buff = buffMountPoint_.get()) {
        // Under this point the buff effects follow the model. A body without it leaves the buff
        // point where it was.
        if (engine::Transform* role = _rootObject->getMount("role")) {
            buff->setParent(&role->object(), false);
            buff->transform().setLocalPosition(glm::vec3(0));
        }
    }
    if (ctrl_) ctrl_->onInitialize();
    checkBloodBarVisible();
    setModelDisplay(showModel);
    // Replays the state that setAnimState kept while there was no animator; a negative value means
    // none was asked for. A dead actor gets only DEATH_STATE, so a kept walking state cannot raise
    // it. animCtrlMade_ is tested because addAnimator does nothing for a model without an object.
    if (_lastPlayedAnimState >= 0 &&
        (_lastPlayedAnimState == AnimationCtrl::DEATH_STATE || !isDead) && animCtrlMade_)
        animCtrl_.setState(_lastPlayedAnimState);
}

void QVActorProxy3DComponent::addAnimator(engine::Object* animObj, Actor* actor) {
    if (animObj == nullptr) return;
    // Set even if the object has neither component below; from then on animation requests go to
    // animCtrl_ and are no longer kept for replay.
    animCtrlMade_ = true;
    if (auto* animator = animObj->getBehaviour<engine::Animator>()) {
        animator->setEnabled(true);
        // Hands over rootAnimMotion as it stands, so a value given to applyRootMotion before
        // loading still counts.
        animCtrl_.addAnimator(actor, animator, rootAnimMotion, applyAlwaysAnim);
    } else if (auto* player = animObj->getBehaviour<engine::SkinningPlayer>()) {
        animCtrl_.addGPUAnimator(player);
    }
}

void QVActorProxy3DComponent::onFinishLoadWeapon(ModelObject* mo, int layer, Actor* actor) {
    if (mo == nullptr) return;
    addAnimator(mo->getModel(), actor);
    mo->attachModel(getMount(mo->attachTargetAnchor));
    mo->applyChildrenLayer(layer);
    // Applies the offset that changeEquip read from the row, once the model has its parent.
    mo->setModelPos(mo->offsetPos);
}

void QVActorProxy3DComponent::onFinishLoadWing(ModelObject* mo, Actor*) {
    if (mo == nullptr) return;
    // The part key doubles as the name of the mount point on the body.
    mo->attachModel(getMount(Actor::MODEL_WING));
}

void QVActorProxy3DComponent::onFinishLoadMount(ModelObject* mo, Actor* actor,
                                                engine::Transform* transform, int layer) {
    if (mo == nullptr) return;
    addAnimator(mo->getModel(), actor);
    // The chain becomes actor, mount, body: the body moves to the mount's "role" point and the
    // mount takes its place under the actor's transform.
    if (_rootObject) _rootObject->attachModel(mo->getMount("role"));
    mo->attachModel(transform);
    placeHeadMount(mo->originHeight);
    if (engine::Object* buff = buffMountPoint_.get()) {
        const float body = _rootObject ? _rootObject->originHeight : 0;
        // Lowers the buff point by half the body's height: 1.8 gives a y of -0.9.
        buff->transform().setLocalPosition({0, -body * 0.5f, 0});
    }
    mo->applyChildrenLayer(layer);
    // A mount that finishes loading while the body is hidden is hidden too, or it would stand
    // there alone.
    if (_rootObject && !_rootObject->isModelVisible()) mo->setModelVisible(false);
}

void QVActorProxy3DComponent::setModelDisplay(bool value) {
    if (_rootObject) _rootObject->setModelVisible(value);
    if (ModelObject* mount = getModel(Actor::MODEL_MOUNT)) {
        // Showing a mounted actor restores the riding movement; hiding leaves the index alone.
        if (value && ctrl_) ctrl_->setMoveAnimIndex(2);
        mount->setModelVisible(value);
    }
}

void QVActorProxy3DComponent::show(bool showUI) {
    if (_rootObject) _rootObject->setModelVisible(true);
    if (ModelObject* mount = getModel(Actor::MODEL_MOUNT)) mount->setModelVisible(true);
    setEffectVisible(true);
    setFootEffectVisible(true);
    if (combatUIMgr_ && showUI) {
        combatUIMgr_->showBloodBar(true);
        combatUIMgr_->showNamePad(true);
    }
}

void QVActorProxy3DComponent::hide(bool hideUI) {
    setFootEffectVisible(false);
    for (const Part& part : modelObjectDict_) part.model->setModelVisible(false);
    setEffectVisible(false);
    if (combatUIMgr_ && hideUI) {
        // Flying texts are removed outright rather than hidden, so a later show does not bring old
        // ones back.
        combatUIMgr_->destroyAllFly();
        combatUIMgr_->showBloodBar(false);
        combatUIMgr_->showNamePad(false);
    }
}

void QVActorProxy3DComponent::setLayer(int layer) {
    if (_rootObject) _rootObject->applyChildrenLayer(layer);
}

float QVActorProxy3DComponent::getOriginHeight() const {
    return _rootObject ? _rootObject->originHeight : 0;
}

void QVActorProxy3DComponent::setEquipVisible(bool isVisible, ActorVo& vo) {
    if (vo.bShowEquipDetail == isVisible) return;
    // The record keeps the choice for equipment that is loaded later; the loop only reaches parts
    // that already have a model.
    vo.bShowEquipDetail = isVisible;
    for (const ActorVo::EquipPart& part : vo.equipList)
        if (ModelObject* model = getModel(part.key)) model->setModelVisible(isVisible);
}

void QVActorProxy3DComponent::setModelCallback(const std::string& key, ModelCallBack callback) {
    // One callback per key: a second call replaces the first.
    for (auto& entry : modelCallbackDict_) {
        if (entry.first == key) {
            entry.second = std::move(callback);
            return;
        }
    }
    modelCallbackDict_.emplace_back(key, std::move(callback));
}

QVActorProxy3DComponent::ModelCallBack QVActorProxy3DComponent::getModelCallback(
    const std::string& key) const {
    for (const auto& entry : modelCallbackDict_)
        if (entry.first == key) return entry.second;
    // An unknown key gives an empty callback, which the caller has to test before calling it.
    return nullptr;
}

// --- animation ---

void QVActorProxy3DComponent::playAnim(const std::string& state) {
    // Before the first animator this only notes the name; the replay in onFinishLoad uses the
    // number from setAnimState and not this.
    asked_.anim = state;
    if (animCtrlMade_) animCtrl_.playAnim(state);
}

void QVActorProxy3DComponent::setAnimSpeed(float speed) {
    asked_.speed = speed;
    if (animCtrlMade_) animCtrl_.setAnimSpeed(speed);
}

void QVActorProxy3DComponent::applyRootMotion(bool value) {
    rootAnimMotion = value;
    if (animCtrlMade_) animCtrl_.applyRootMotion(value);
}

void QVActorProxy3DComponent::setAnimState(bool isDead, int state) {
    // A dead actor takes nothing but the death state, so a late movement request cannot make the
    // corpse walk.
    if (isDead && state != AnimationCtrl::DEATH_STATE) return;
    asked_.state = state;
    if (animCtrlMade_)
        animCtrl_.setState(state);
    else
        _lastPlayedAnimState = state;
}

// --- controller ---

void QVActorProxy3DComponent::update(float deltaTime) {
    if (ctrl_) ctrl_->update(deltaTime);
    if (actorMsg_) actorMsg_->update(deltaTime);
}

void QVActorProxy3DComponent::lateUpdate(float deltaTime) {
    // Animation advances first, so the controller's late step and the overhead display work with
    // this frame's pose.
    if (animCtrlMade_) animCtrl_.update(deltaTime);
    if (ctrl_) ctrl_->lateUpdate(deltaTime);
    if (combatUIMgr_) combatUIMgr_->update(deltaTime);
}

void QVActorProxy3DComponent::onStart() {
    if (combatUIMgr_) combatUIMgr_->start();
}

void QVActorProxy3DComponent::revive(bool isMain) {
    if (isMain && ctrl_ && ctrl_->manual) {
        control::IManualCtrl* manual = ctrl_->manual;
        // Hanging survives a revival only if it is on and isRestore is set; otherwise it is
        // switched off.
        if (!(manual->isHang() && data::GlobalData::Instance().isRestore))
            manual->setHang(false, "", 0);
    }
    // Lifts the lock that setDead placed, ahead of the animation and movement calls below.
    if (ctrl_) ctrl_->unlockRoleAction();
    playAnim(AnimationCtrl::MOVE_STATE_STR);
    if (ctrl_) {
        ctrl_->setMoveAnimation(0, 0);
        ctrl_->stopMove(1, false, false);
    }
    checkBloodBarVisible();
}

void QVActorProxy3DComponent::setDead(bool animate) {
    if (ctrl_) {
        // Movement and actions are ended before the lock is set, so that nothing begun earlier
        // runs on behind it.
        ctrl_->stopMove(1, false, false);
        ctrl_->clearAllAction(3, false, "");
        ctrl_->lockRoleActionImm();
        ctrl_->gravity = data::GameSetting::Instance().gravity;
    }
    // With animate false the actor is stopped and locked but keeps its present pose, which suits a
    // body that is already lying.
    if (animate) playAnim(std::string(AnimationCtrl::DEATH_STATE_STR) + "0");
}

void QVActorProxy3DComponent::setMoveAnimIndex(int index) {
    if (ctrl_) ctrl_->setMoveAnimIndex(index);
}

bool QVActorProxy3DComponent::onHurt() {
    return ctrl_ && ctrl_->onHurt();
}

bool QVActorProxy3DComponent::isHang() const {
    // A controller without a manual part counts as not hanging.
    return ctrl_ && ctrl_->manual && ctrl_->manual->isHang();
}

// --- overhead display ---

void QVActorProxy3DComponent::checkBloodBarVisible() {
    // Like the calls that follow, this does nothing when init found no factory to make the
    // display.
    if (combatUIMgr_) combatUIMgr_->checkBloodBarVisible();
}
void QVActorProxy3DComponent::updateNameColor() {
    if (combatUIMgr_) combatUIMgr_->updateNameColor();
}
void QVActorProxy3DComponent::refreshBloodBar() {
    if (combatUIMgr_) combatUIMgr_->refreshBloodBar();
}
void QVActorProxy3DComponent::refreshGodBloodBar() {
    if (combatUIMgr_) combatUIMgr_->refreshGodBloodBar();
}
void QVActorProxy3DComponent::showBloodBar(bool show) {
    if (combatUIMgr_) combatUIMgr_->showBloodBar(show);
}
void QVActorProxy3DComponent::showNamePad(bool show) {
    if (combatUIMgr_) combatUIMgr_->showNamePad(show);
}
void QVActorProxy3DComponent::showTitlePad(bool show) {
    if (combatUIMgr_) combatUIMgr_->ShowTitle(show);
}
void QVActorProxy3DComponent::ShowAllUIInfo(bool show) {
    if (combatUIMgr_) combatUIMgr_->ShowAllUIInfo(show);
}
void QVActorProxy3DComponent::addFly(int64_t value, float waitTime, const std::string& data,
                                     int type, int fontSize, bool isCritical, bool isMiss,
                                     bool self, float offsetY) {
    if (combatUIMgr_)
        combatUIMgr_->addFly(value, waitTime, data, type, fontSize, isCritical, isMiss, self,
                             offsetY);
}

// --- speech bubbles ---

void QVActorProxy3DComponent::CheckTrigger(int triggerType, Actor* actor) {
    if (actor == nullptr) return;
    // A follower speaks only when its master is the main actor; an actor without a master passes.
    if (Actor* master = actor->master(); master && !master->isMain) return;
    // Made on the first trigger that passes and bound to that actor; update steps it from then on.
    if (!actorMsg_) actorMsg_.emplace(actor);
    actorMsg_->CheckTrigger(triggerType);
}

// --- effects ---

void QVActorProxy3DComponent::onAddEffect(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* request = dynamic_cast<const ActorAddEffectActionEvent*>(pack.Data());
    if (request == nullptr || request->effect == nullptr) return;
    effectList_.emplace_back(request->effect);
    // An effect that arrives while the body is hidden starts hidden, and setEffectVisible switches
    // it on with the rest.
    if (_rootObject) request->effect->object().setActive(_rootObject->isModelVisible());
}

void QVActorProxy3DComponent::onRemoveEffect(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* request = dynamic_cast<const ActorRemoveEffectActionEvent*>(pack.Data());
    if (request == nullptr || request->effect == nullptr) return;
    std::erase(effectList_, engine::Ref<fx::Effect>(request->effect));
}

fx::Effect* QVActorProxy3DComponent::MountFX() const {
    return _mountFX.get();
}

ActorEffectObject* QVActorProxy3DComponent::getEffectObject(const std::string& name) const {
    for (const EffectMount& mount : actorEffectObjectDict_)
        if (mount.name == name) return mount.mount;
    return nullptr;
}

void QVActorProxy3DComponent::setEffectVisible(bool value) {
    for (const auto& ref : effectList_)
        if (fx::Effect* effect = ref.get()) effect->object().setActive(value);
}

void QVActorProxy3DComponent::updateFootEffectShow() {
    ActorEffectObject* foot = getEffectObject("footMountPoint");
    if (foot == nullptr) return;
    // Clearing comes before the id is looked at, so an id of 0 simply removes the present foot
    // effect.
    foot->removeAll();
    Actor* actor = actor_.get();
    // A missing actor or record counts as 0 and returns below, which is why actor->layer can be
    // read afterwards.
    const int32_t id = actor && actor->actorVo ? actor->actorVo->FootEffectId : 0;
    if (id == 0) return;
    foot->addEffect(fx::Effect::getEffect(id, 0, actor->layer, true, true, false));
}

void QVActorProxy3DComponent::setFootEffectVisible(bool value) {
    if (ActorEffectObject* foot = getEffectObject("footMountPoint")) foot->setVisible(value);
}

// --- material looks ---

void QVActorProxy3DComponent::setFlashFade(float fadeTime, const glm::vec4& color, float power) {
    // The name is noted even if the body is not loaded, but the fade itself then does not start.
    // Flash, alpha and rim looks touch the body alone.
    asked_.look = "flash";
    if (_rootObject && _rootObject->isLoaded) _rootObject->startFlashFade(fadeTime, color, power);
}

void QVActorProxy3DComponent::setAlphaFade(float fadeTime, float startValue, float endValue) {
    asked_.look = "alpha";
    if (_rootObject && _rootObject->isLoaded)
        _rootObject->startAlphaFade(fadeTime, startValue, endValue);
}

void QVActorProxy3DComponent::setRimFade(float fadeTime, const glm::vec4& color, float intensity) {
    asked_.look = "rimFade";
    if (_rootObject && _rootObject->isLoaded) _rootObject->startRimFade(fadeTime, color, intensity);
}

void QVActorProxy3DComponent::setRim(const glm::vec4& color, float intensity, float sharp) {
    asked_.look = "rim";
    if (_rootObject && _rootObject->isLoaded)
        _rootObject->setShaderRim(color, intensity, sharp, false, false, true);
}

void QVActorProxy3DComponent::restoreRim() {
    asked_.look.clear();
    if (_rootObject && _rootObject->isLoaded)
        _rootObject->setShaderRim(glm::vec4(0, 0, 0, 1), 0, 0, true, false, false);
}

void QVActorProxy3DComponent::setBurnFade(float fadeTime, float startValue, float endValue,
                                          const glm::vec4& color) {
    asked_.look = "burn";
    // Unlike the flash and rim looks this reaches each loaded part, so weapon and wing burn with
    // the body.
    eachLoaded([&](ModelObject& m) { m.setBurnFade(fadeTime, startValue, endValue, color); });
}

void QVActorProxy3DComponent::setCloakFade(float fadeTime, float startValue, float endValue,
                                           const glm::vec4& color, const std::string& targetModel,
                                           bool autoDel) {
    asked_.look = "cloak";
    // Only the part named by targetModel is cloaked, while endCloakFade ends it on all loaded
    // parts without needing the name.
    for (const Part& part : modelObjectDict_)
        if (part.key == targetModel && part.model->isLoaded)
            part.model->setCloakFade(fadeTime, startValue, endValue, color, autoDel);
}

void QVActorProxy3DComponent::endCloakFade() {
    asked_.look.clear();
    eachLoaded([](ModelObject& m) { m.endCloakFade(); });
}

void QVActorProxy3DComponent::setFreeze() {
    asked_.look = "freeze";
    eachLoaded([](ModelObject& m) { m.setShaderFreeze(); });
}

void QVActorProxy3DComponent::endFreeze() {
    asked_.look.clear();
    eachLoaded([](ModelObject& m) { m.endFreeze(); });
}

void QVActorProxy3DComponent::setFlow() {
    asked_.look = "flow";
    eachLoaded([](ModelObject& m) { m.setShaderFlow(); });
}

void QVActorProxy3DComponent::endFlow() {
    asked_.look.clear();
    eachLoaded([](ModelObject& m) { m.endFlow(); });
}

void QVActorProxy3DComponent::updateModel(float deltaTime) {
    // The models hold the address of this flag through watchFades. While it is false the walk over
    // the parts is skipped.
    if (!fadesMayRun_) return;
    bool fading = false;
    for (const Part& part : modelObjectDict_) {
        if (part.model->isLoaded) part.model->update(deltaTime);
        // Asked of parts still loading as well, so one of them that reports fades keeps the
        // updates going.
        fading = fading || part.model->stepsFades();
    }
    // Written once after the loop: a single part that still fades keeps the flag up for all of
    // them.
    fadesMayRun_ = fading;
}

void QVActorProxy3DComponent::updateShaderFeature(int lightModel) {
    eachLoaded([lightModel](ModelObject& m) { m.resetFancyKeyword(lightModel); });
}

void QVActorProxy3DComponent::resetMtConst() {
    asked_.look.clear();
    if (_rootObject) _rootObject->resetMtConst();
    // Ends freeze, cloak and flow on each loaded part, whichever was asked for last, because
    // asked_.look remembers just one name.
    eachLoaded([](ModelObject& m) {
        m.endFreeze();
        m.endCloakFade();
        m.endFlow();
    });
}

}  // namespace actor
