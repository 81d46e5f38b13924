#include "actor/QVActorProxy3DComponent.h"

#include <algorithm>

#include "actor/Actor.h"
#include "actor/ActorAddEffectActionEvent.h"
#include "actor/ActorMsg.h"
#include "actor/ModelObject.h"
#include "combat/ICombatUIManager.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

using foundation::StringUtils;

float cameraMaxDistance() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    fx::ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    return camera ? camera->cam_max_dis() : 0.0f;
}

float scaleOf(const data::TplChaRes& row) {
    return static_cast<float>(row.enlarge) / 1000.0f;
}

}  // namespace

QVActorProxy3DComponent::QVActorProxy3DComponent() = default;

QVActorProxy3DComponent::~QVActorProxy3DComponent() = default;

void QVActorProxy3DComponent::clearModels() {
    for (Part& part : modelObjectDict_) part.model->dispose();
    modelObjectDict_.clear();
    _rootObject = nullptr;
}

// --- set-up and tear-down ---

void QVActorProxy3DComponent::init(Actor* actor, int actorCtrlType, bool initCombatUI,
                                   bool attachToUI, engine::Transform* pointTransform) {
    actor_ = actor;
    _attachToUI = attachToUI;
    engine::Object* parent = pointTransform ? &pointTransform->object() : nullptr;
    auto point = [parent](const char* name) {
        engine::Object& made = engine::Object::create(name, parent);
        made.transform().setLocalPosition(glm::vec3(0));
        return engine::Ref<engine::Object>(&made);
    };
    headMountPoint_ = point("headMountPoint");
    buffMountPoint_ = point("buffMountPoint");
    footMountPoint_ = point("footMountPoint");
    if (actorCtrlType >= control::IActorCtrl::CTRL_LOCAL &&
        actorCtrlType <= control::IActorCtrl::CTRL_NPC) {
        if (ctrl_) ctrl_->dispose();
        ctrl_ = control::IActorCtrl::create(actorCtrlType);
    }
    if (ctrl_) ctrl_->initCtrl(actor);
    initCombatUIMgr(actor, initCombatUI);
}

void QVActorProxy3DComponent::initCombatUIMgr(Actor* actor, bool initUI) {
    if (combatUIMgr_) return;
    if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
        combatUIMgr_ = factory->CreateCombatUIManager();
    if (combatUIMgr_) combatUIMgr_->init(actor, initUI);
}

void QVActorProxy3DComponent::ready() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    addActionEventListener(ActorAddEffectActionEvent::kId,
                           Handler(this, &QVActorProxy3DComponent::onAddEffect));
    addActionEventListener(ActorRemoveEffectActionEvent::kId,
                           Handler(this, &QVActorProxy3DComponent::onRemoveEffect));
}

void QVActorProxy3DComponent::destroyAll() {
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
    pending_.clear();
    if (fx::Effect* effect = _mountFX.get()) effect->dispose(0);
    _mountFX.reset();
    if (fx::Effect* effect = footEffect_.get()) effect->dispose(0);
    footEffect_.reset();
    for (const auto& ref : effectList_)
        if (fx::Effect* effect = ref.get()) effect->object().setActive(false);
    effectList_.clear();
}

void QVActorProxy3DComponent::DestroyRootObject() {
    clearModels();
}

// --- models ---

void QVActorProxy3DComponent::changeModel(const std::string& partKey, const ActorVo& actorVo,
                                          ModelCallBack callback, const std::string& changeShader,
                                          int lightMode) {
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

ModelObject* QVActorProxy3DComponent::getModel(const std::string& key) const {
    for (const Part& part : modelObjectDict_)
        if (part.key == key) return part.model.get();
    return nullptr;
}

void QVActorProxy3DComponent::setModel(const std::string& key, std::unique_ptr<ModelObject> model) {
    for (auto it = modelObjectDict_.begin(); it != modelObjectDict_.end(); ++it) {
        if (it->key != key) continue;
        if (it->model.get() == _rootObject) _rootObject = nullptr;
        it->model->dispose();
        if (model) {
            it->model = std::move(model);
        } else {
            modelObjectDict_.erase(it);
        }
        return;
    }
    if (model) modelObjectDict_.push_back({key, std::move(model)});
}

ModelObject& QVActorProxy3DComponent::makeModel(const std::string& key, int32_t modelId,
                                                const std::string& resName) {
    auto model = std::make_unique<ModelObject>(key, modelId, resName);
    ModelObject& made = *model;
    setModel(key, std::move(model));
    return made;
}

void QVActorProxy3DComponent::load(const std::string& key, ModelCallBack callback) {
    pending_.push_back({key, std::move(callback)});
}

void QVActorProxy3DComponent::deliverLoads() {
    if (pending_.empty()) return;
    delivering_.swap(pending_);
    for (PendingLoad& load : delivering_) {
        ModelObject* model = getModel(load.key);
        if (model == nullptr || model->isLoaded) continue;
        model->isLoaded = true;
        if (load.callback) load.callback(model);
    }
    delivering_.clear();
}

void QVActorProxy3DComponent::changeBody(const std::string& partKey, const ActorVo& actorVo,
                                         ModelCallBack callback, const std::string& changeShader,
                                         int lightMode) {
    if (!changeShader.empty()) _defaultShader = changeShader;
    if (lightMode >= 0) _lightModel = lightMode;
    clearModels();
    if (!actorVo.tplRes) return;
    const data::TplChaRes& row = *actorVo.tplRes;
    ModelObject& body = makeModel(partKey, row.id, row.cha_mod + row.anim_ctrl);
    body.canCached = actorVo.canCached;
    body.scale = scaleOf(row);
    _rootObject = &body;
    if (ctrl_) ctrl_->refreshMoveAnim(row.move_anim);
    load(partKey, std::move(callback));
}

void QVActorProxy3DComponent::changeWeapon(const std::string& partKey, const ActorVo& actorVo,
                                           ModelCallBack callback) {
    const auto items = StringUtils::splitToStr(actorVo.weaponStr, StringUtils::SEP_line);
    const int32_t first = items.empty() ? 0 : ActorVo::toInt(items[0]);
    if (first == 0) {
        setModel(partKey, nullptr);
        setModel(Actor::MODEL_WEAPONSEC, nullptr);
        return;
    }
    const auto row = data::CTplChaRes::GetTpl(first);
    if (!row) {
        engine::ScriptLog::error("Not Found Weapon Tpl:{}", items[0]);
        return;
    }
    const float sexScale = actorVo.sex == 2 ? 0.9f : 1.0f;
    ModelObject& weapon = makeModel(partKey, row->id, row->cha_mod);
    weapon.canCached = actorVo.canCached;
    weapon.scale = scaleOf(*row) * sexScale;
    weapon.attachTargetAnchor = items.size() > 1 ? items[1] : std::string();
    load(partKey, callback);
    if (items.size() < 3) return;
    const auto second = data::CTplChaRes::GetTpl(ActorVo::toInt(items[2]));
    if (!second) {
        engine::ScriptLog::error("Can't find second weapon:{}", items[2]);
        return;
    }
    ModelObject& weaponSec = makeModel(Actor::MODEL_WEAPONSEC, second->id, second->cha_mod);
    weaponSec.scale = scaleOf(*second) * sexScale;
    weaponSec.attachTargetAnchor = items.size() > 3 ? items[3] : std::string();
    load(Actor::MODEL_WEAPONSEC, std::move(callback));
}

void QVActorProxy3DComponent::changeWing(const std::string& partKey, const ActorVo& actorVo,
                                         ModelCallBack callback) {
    if (actorVo.wingResID == 0) {
        setModel(partKey, nullptr);
        return;
    }
    const auto row = data::CTplChaRes::GetTpl(actorVo.wingResID);
    if (!row) {
        engine::ScriptLog::error("Can't find wing res:{}", actorVo.wingResID);
        return;
    }
    ModelObject& wing = makeModel(partKey, row->id, row->cha_mod);
    wing.scale = scaleOf(*row);
    wing.canCached = actorVo.canCached;
    load(partKey, std::move(callback));
}

void QVActorProxy3DComponent::changeMount(const std::string& partKey, const ActorVo& actorVo,
                                          ModelCallBack callback) {
    if (getModel(partKey) != nullptr) {
        if (_rootObject != nullptr) {
            if (Actor* actor = actor_.get()) _rootObject->attachModel(&actor->object());
        }
        setModel(partKey, nullptr);
    }
    if (fx::Effect* effect = _mountFX.get()) effect->dispose(0);
    _mountFX.reset();
    if (actorVo.montResID != 0) {
        if (ctrl_) ctrl_->setMoveAnimIndex(2);
        if (actorVo.animal_soulID != 0) {
            if (fx::Effect* effect =
                    fx::Effect::getEffect(actorVo.animal_soulID, 0, 0, true, true, false)) {
                effect->mountEffect(actor_.get(), true, true, glm::vec3(0));
                _mountFX = effect;
            }
        }
        if (const auto row = data::CTplChaRes::GetTpl(actorVo.montResID)) {
            ModelObject& mount = makeModel(partKey, row->id, row->cha_mod + row->anim_ctrl);
            mount.scale = scaleOf(*row);
            mount.canCached = actorVo.canCached;
            load(partKey, std::move(callback));
        }
        return;
    }
    if (ctrl_) ctrl_->setMoveAnimIndex(0);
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
    if (ModelObject* present = getModel(partKey); present && present->getModelId() == id) return;
    const auto row = data::CTplChaRes::GetTpl(id);
    if (!row) {
        engine::ScriptLog::error("Not Found Equip Tpl:{}", id);
        return;
    }
    ModelObject& equip = makeModel(partKey, row->id, row->cha_mod);
    const auto items = StringUtils::splitToStr(row->weapon, StringUtils::SEP_line);
    if (items.size() > 1) {
        const auto pieces = StringUtils::splitToStr(items[1], StringUtils::SEP_pound);
        if (!pieces.empty()) equip.attachTargetAnchor = pieces[0];
        if (pieces.size() > 1) {
            const auto offsets = StringUtils::splitToFloat(pieces[1], StringUtils::SEP_underLine);
            // A short offset list keeps the model at the anchor.
            if (offsets.size() >= 3) equip.offsetPos = {offsets[0], offsets[1], offsets[2]};
        }
    }
    equip.scale = scaleOf(*row);
    equip.canCached = actorVo.canCached;
    equip.setVisible(actorVo.bShowEquipDetail);
    load(partKey, std::move(callback));
}

engine::Transform* QVActorProxy3DComponent::getMount(const std::string& name) const {
    if (_rootObject == nullptr) return nullptr;
    engine::Object* mount = _rootObject->getMount(name);
    return mount ? &mount->transform() : nullptr;
}

void QVActorProxy3DComponent::placeHeadMount(float height) {
    if (engine::Object* head = headMountPoint_.get())
        head->transform().setLocalPosition(
            {0, std::min(cameraMaxDistance() * 0.5f, height + 0.1f), 0});
}

void QVActorProxy3DComponent::onFinishLoad(int layer, engine::Transform* transform, bool showModel,
                                           bool isDead, Actor* actor, const ActorVo& actorVo) {
    if (_rootObject == nullptr) return;
    if (transform) _rootObject->attachModel(&transform->object());
    _rootObject->applyChildrenLayer(layer);
    placeHeadMount(_rootObject->originHeight);
    if (engine::Object* buff = buffMountPoint_.get()) {
        if (engine::Object* role = _rootObject->getMount("role")) {
            buff->setParent(role, false);
            buff->transform().setLocalPosition(glm::vec3(0));
        }
    }
    if (ctrl_) ctrl_->onInitialize();
    checkBloodBarVisible();
    setModelDisplay(showModel);
}

void QVActorProxy3DComponent::onFinishLoadWeapon(ModelObject* mo, int layer, Actor* actor) {
    if (mo == nullptr) return;
    if (engine::Transform* mount = getMount(mo->attachTargetAnchor))
        mo->attachModel(&mount->object());
    mo->applyChildrenLayer(layer);
    mo->setModelPos(mo->offsetPos);
}

void QVActorProxy3DComponent::onFinishLoadWing(ModelObject* mo, Actor* actor) {
    if (mo == nullptr) return;
    if (engine::Transform* mount = getMount(Actor::MODEL_WING)) mo->attachModel(&mount->object());
}

void QVActorProxy3DComponent::onFinishLoadMount(ModelObject* mo, Actor* actor,
                                                engine::Transform* transform, int layer) {
    if (mo == nullptr) return;
    if (_rootObject != nullptr) {
        if (engine::Object* role = mo->getMount("role")) _rootObject->attachModel(role);
    }
    if (transform) mo->attachModel(&transform->object());
    placeHeadMount(mo->originHeight);
    if (engine::Object* buff = buffMountPoint_.get()) {
        const float body = _rootObject ? _rootObject->originHeight : 0;
        buff->transform().setLocalPosition({0, -body * 0.5f, 0});
    }
    mo->applyChildrenLayer(layer);
    if (_rootObject != nullptr && !_rootObject->visible()) mo->setVisible(false);
}

void QVActorProxy3DComponent::setModelDisplay(bool value) {
    modelShown_ = value;
    if (_rootObject) _rootObject->setVisible(value);
    if (ModelObject* mount = getModel(Actor::MODEL_MOUNT)) {
        if (value && ctrl_) ctrl_->setMoveAnimIndex(2);
        mount->setVisible(value);
    }
}

void QVActorProxy3DComponent::show(bool showUI) {
    if (_rootObject) _rootObject->setVisible(true);
    if (ModelObject* mount = getModel(Actor::MODEL_MOUNT)) mount->setVisible(true);
    setEffectVisible(true);
    setFootEffectVisible(true);
    if (combatUIMgr_ && showUI) {
        combatUIMgr_->showBloodBar(true);
        combatUIMgr_->showNamePad(true);
    }
}

void QVActorProxy3DComponent::hide(bool hideUI) {
    setFootEffectVisible(false);
    for (Part& part : modelObjectDict_) part.model->setVisible(false);
    setEffectVisible(false);
    if (combatUIMgr_ && hideUI) {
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
    vo.bShowEquipDetail = isVisible;
    for (const ActorVo::EquipPart& part : vo.equipList)
        if (ModelObject* model = getModel(part.key)) model->setVisible(isVisible);
}

void QVActorProxy3DComponent::setModelCallback(const std::string& key, ModelCallBack callback) {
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
    return nullptr;
}

// --- animation ---

void QVActorProxy3DComponent::playAnim(const std::string& state) {
    lastAnim_ = state;
}

void QVActorProxy3DComponent::setAnimSpeed(float speed) {
    animSpeed_ = speed;
}

void QVActorProxy3DComponent::setAnimState(bool isDead, int state) {
    if (isDead && state != 30) return;
    _lastPlayedAnimState = state;
}

// --- controller ---

void QVActorProxy3DComponent::update(float deltaTime) {
    deliverLoads();
    if (ctrl_) ctrl_->update(deltaTime);
    if (actorMsg_) actorMsg_->update(deltaTime);
}

void QVActorProxy3DComponent::lateUpdate(float deltaTime) {
    if (ctrl_) ctrl_->lateUpdate(deltaTime);
    if (combatUIMgr_) combatUIMgr_->update(deltaTime);
}

void QVActorProxy3DComponent::onStart() {
    if (combatUIMgr_) combatUIMgr_->start();
}

void QVActorProxy3DComponent::revive(bool isMain) {
    if (isMain && ctrl_ && ctrl_->manual) {
        control::ManualCtrl* manual = ctrl_->manual;
        if (!(manual->isHang() && data::GlobalData::Instance().isRestore))
            manual->setHang(false, "", 0);
    }
    if (ctrl_) ctrl_->unlockRoleAction();
    playAnim("Base Layer.stand");
    if (ctrl_) {
        ctrl_->setMoveAnimation(0, 0);
        ctrl_->stopMove(1, false, false);
    }
    checkBloodBarVisible();
}

void QVActorProxy3DComponent::setDead(bool animate) {
    if (ctrl_) {
        ctrl_->stopMove(1, false, false);
        ctrl_->clearAllAction(3, false, "");
        ctrl_->lockRoleActionImm();
        ctrl_->gravity = data::GameSetting::Instance().gravity;
    }
    if (animate) playAnim("Base Layer.die0");
}

void QVActorProxy3DComponent::setMoveAnimIndex(int index) {
    if (ctrl_) ctrl_->setMoveAnimIndex(index);
}

bool QVActorProxy3DComponent::onHurt() {
    return ctrl_ && ctrl_->onHurt();
}

bool QVActorProxy3DComponent::isHang() const {
    return ctrl_ && ctrl_->manual && ctrl_->manual->isHang();
}

// --- overhead display ---

void QVActorProxy3DComponent::checkBloodBarVisible() {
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
    if (Actor* master = actor->master(); master && !master->isMain) return;
    if (!actorMsg_) actorMsg_ = std::make_unique<ActorMsg>(actor);
    actorMsg_->CheckTrigger(triggerType);
}

// --- effects ---

void QVActorProxy3DComponent::onAddEffect(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* request = dynamic_cast<const ActorAddEffectActionEvent*>(pack.Data());
    if (request == nullptr || request->effect == nullptr) return;
    effectList_.emplace_back(request->effect);
    if (_rootObject) request->effect->object().setActive(_rootObject->visible());
}

void QVActorProxy3DComponent::onRemoveEffect(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* request = dynamic_cast<const ActorRemoveEffectActionEvent*>(pack.Data());
    if (request == nullptr || request->effect == nullptr) return;
    const engine::Ref<fx::Effect> gone(request->effect);
    std::erase(effectList_, gone);
}

void QVActorProxy3DComponent::setEffectVisible(bool value) {
    for (const auto& ref : effectList_)
        if (fx::Effect* effect = ref.get()) effect->object().setActive(value);
}

void QVActorProxy3DComponent::updateFootEffectShow() {
    if (fx::Effect* effect = footEffect_.get()) effect->dispose(0);
    footEffect_.reset();
    Actor* actor = actor_.get();
    footEffectId_ = actor && actor->actorVo ? actor->actorVo->FootEffectId : 0;
    if (footEffectId_ == 0) return;
    engine::Object* foot = footMountPoint_.get();
    fx::Effect* effect = fx::Effect::getEffect(footEffectId_, 0, 0, true, true, false);
    if (effect == nullptr) return;
    effect->mountEffect(foot ? &foot->transform() : nullptr, true, false, glm::vec3(0, 0.2f, 0),
                        glm::vec3(0.5f));
    effect->object().setActive(footVisible_);
    footEffect_ = effect;
}

void QVActorProxy3DComponent::setFootEffectVisible(bool value) {
    footVisible_ = value;
    if (fx::Effect* effect = footEffect_.get()) effect->object().setActive(value);
}

// --- material looks ---

void QVActorProxy3DComponent::setFlashFade(float, const glm::vec4&, float) {
    if (_rootObject && _rootObject->isLoaded) look("flash");
}
void QVActorProxy3DComponent::setAlphaFade(float, float, float) {
    if (_rootObject && _rootObject->isLoaded) look("alpha");
}
void QVActorProxy3DComponent::setRimFade(float, const glm::vec4&, float) {
    if (_rootObject && _rootObject->isLoaded) look("rimFade");
}
void QVActorProxy3DComponent::setRim(const glm::vec4&, float, float) {
    if (_rootObject && _rootObject->isLoaded) look("rim");
}
void QVActorProxy3DComponent::restoreRim() {
    if (_rootObject && _rootObject->isLoaded) look("");
}
void QVActorProxy3DComponent::setBurnFade(float, float, float, const glm::vec4&) {
    look("burn");
}
void QVActorProxy3DComponent::setCloakFade(float, float, float, const glm::vec4&,
                                           const std::string& targetModel, bool) {
    if (ModelObject* model = getModel(targetModel); model && model->isLoaded) look("cloak");
}
void QVActorProxy3DComponent::endCloakFade() {
    look("");
}
void QVActorProxy3DComponent::setFreeze() {
    look("freeze");
}
void QVActorProxy3DComponent::endFreeze() {
    look("");
}
void QVActorProxy3DComponent::setFlow() {
    look("flow");
}
void QVActorProxy3DComponent::endFlow() {
    look("");
}
void QVActorProxy3DComponent::updateModel(float) {}
void QVActorProxy3DComponent::updateShaderFeature(int lightModel) {
    _lightModel = lightModel;
}
void QVActorProxy3DComponent::resetMtConst() {
    look("");
}

}  // namespace actor
