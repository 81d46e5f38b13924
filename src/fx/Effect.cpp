#include "fx/Effect.h"

#include "actor/AbstractActor.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace fx {

namespace {

// The class-wide state of the effects, one set per run.
struct Pool {
    std::map<std::string, std::deque<engine::Ref<Effect>>> queues;
    int64_t effectCount = 0;
    engine::Ref<engine::Object> holder;
    int32_t showCount = 0;
};

Pool& pool() {
    return engine::perRun<Pool>();
}

engine::Object& holderObject() {
    Pool& p = pool();
    if (engine::Object* live = p.holder.get()) return *live;
    engine::Object& made = engine::Object::create("effectPool");
    made.setSurvivesSceneChange(true);
    p.holder = &made;
    return made;
}

void setLayerRecursive(engine::Object& object, int32_t layer) {
    object.setLayer(layer);
    for (engine::Object* child : object.children()) setLayerRecursive(*child, layer);
}

}  // namespace

std::string Effect::resolvePath(int32_t resId) {
    if (auto row = data::CTplEffect::GetTpl(resId); row && !row->path.empty()) return row->path;
    return DEFAULT_PATH + std::to_string(resId);
}

int32_t Effect::showCount() {
    return pool().showCount;
}

Effect* Effect::getEffect(int32_t resId, float lifeTime, int32_t layer, bool active, bool detail,
                          bool bShowCount) {
    Pool& p = pool();
    if (bShowCount) {
        if (p.showCount >= data::GameSetting::Instance().maxHitEffectNumber) return nullptr;
        ++p.showCount;
    }
    const std::string path = resolvePath(resId);
    engine::Object& holder = holderObject();
    Effect* fx = nullptr;
    if (auto it = p.queues.find(path); it != p.queues.end() && !it->second.empty()) {
        fx = it->second.front().get();
        it->second.pop_front();
    }
    if (fx != nullptr && !fx->object().destroyRequested()) {
        fx->disposed = false;
        fx->object().setParent(nullptr, true);
        fx->showDetail = detail;
        setLayerRecursive(fx->object(), layer);
        fx->_layer = layer;
        fx->_lifeTimer = lifeTime;
        if (active) fx->object().setActive(true);
    } else {
        fx = &createInstance(resId, path, layer, lifeTime, detail);
    }
    (void)holder;
    fx->tpl = data::CTplEffect::GetTpl(resId);
    fx->effectID = resId;
    fx->_colorMask = true;
    fx->BShowCount = bShowCount;
    return fx;
}

Effect& Effect::createInstance(int32_t resId, const std::string& path, int32_t layer,
                               float lifeTime, bool detail) {
    engine::Object& node = engine::Object::create("fxInst");
    Effect& fx = node.addBehaviour<Effect>();
    fx.effectResPath = path;
    fx._layer = layer;
    fx._lifeTimer = lifeTime;
    fx.showDetail = detail;
    Pool& p = pool();
    ++p.effectCount;
    node.setName("effect_inst_" + std::to_string(resId) + "_" + std::to_string(p.effectCount));
    if (layer != 0) node.setLayer(layer);
    return fx;
}

void Effect::clearPool() {
    Pool& p = pool();
    p.queues.clear();
    if (engine::Object* holder = p.holder.get()) engine::Object::destroy(holder);
    p.holder.reset();
}

void Effect::onUpdate() {
    if (_lifeTimer > 0) {
        _lifeTimer -= world().time().deltaTime();
        if (_lifeTimer <= 0) dispose(2);
    }
}

void Effect::dispose(float delayTails) {
    if (disposed) return;
    if (actor::AbstractActor* owner = mount.get()) owner->removeMagicFX(this);
    mount.reset();
    disposed = true;
    _colorMask = true;
    showDetail = false;
    // Without a resource there are no trails to hand over: collected at once.
    collectEffect(this);
}

void Effect::collectEffect(Effect* fx) {
    if (fx == nullptr) return;
    Pool& p = pool();
    if (fx->BShowCount) --p.showCount;
    fx->BShowCount = false;
    // No effect has a resource yet, and one without its resource is not pooled.
    engine::Object::destroy(&fx->object());
}

Effect* Effect::mountEffect(actor::AbstractActor* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset) {
    if (target == nullptr) return this;
    engine::Transform* anchor = &target->transform();
    if (tpl && !tpl->anchor.empty() && tpl->anchor != "zero") {
        if (engine::Transform* point = target->getMount(tpl->anchor)) anchor = point;
    }
    placeAt(*anchor, isBind, syncDir, posOffset, target->transform().forward());
    target->addMagicFX(this);
    return this;
}

Effect* Effect::mountEffect(engine::Transform* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset) {
    if (target != nullptr) placeAt(*target, isBind, syncDir, posOffset, target->forward());
    return this;
}

Effect* Effect::mountEffect(engine::Transform* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset, glm::vec3 scale) {
    if (target == nullptr) return this;
    placeAt(*target, isBind, syncDir, posOffset, target->forward());
    transform().setLocalScale(scale);
    return this;
}

void Effect::placeAt(engine::Transform& anchor, bool isBind, bool syncDir, glm::vec3 offset,
                     glm::vec3 forward) {
    engine::Transform& own = transform();
    if (isBind) {
        object().setParent(&anchor.object(), false);
        own.setLocalPosition(offset);
        own.setLocalScale(glm::vec3(1));
        own.setLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    if (syncDir) {
        forward.y = 0;
        own.setRotation(forward == glm::vec3(0) ? glm::quat(1, 0, 0, 0)
                                                : engine::lookRotation(forward));
        own.setPosition(anchor.position());
        own.setPosition(own.position() + own.transformDirection(offset));
        return;
    }
    own.setPosition(anchor.position() + offset);
    own.setRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace fx
