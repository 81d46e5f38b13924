/*
 * Runs the life cycle of visual effects and recycles their nodes. getEffect takes an idle instance
 * from the queue of its resource path or has createInstance build one, whose resource onResArrived
 * attaches later. A use ends through dispose, which onUpdate also calls when the life time runs
 * out, and collectEffect then parks or destroys the node, at once or after its trails are done.
 * Queues, cap count and epoch sit in one per-run Pool, and the disposed and idle_ flags must stay
 * in line with it.
 */
#include "fx/Effect.h"

#include <algorithm>
#include <map>
#include <utility>

#include "actor/AbstractActor.h"
#include "combat/MagicSkillProcesser.h"
#include "control/IActorCtrl.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "fx/EffectBhv.h"
#include "fx/EffectRes.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"

namespace fx {

namespace {

// A first-in-first-out queue on one growing ring buffer: taking and parking instances
// allocates nothing once it has grown to the largest number parked at once.
class IdleQueue {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void push(engine::Ref<Effect> fx) {
        if (size_ == ring_.size()) grow();
        ring_[(head_ + size_) % ring_.size()] = fx;
        ++size_;
    }
    // Needs a non-empty queue, which getEffect checks first. The slot is cleared so that the ring
    // keeps no second reference to an instance in use.
    engine::Ref<Effect> pop() {
        engine::Ref<Effect> fx = ring_[head_];
        ring_[head_].reset();
        head_ = (head_ + 1) % ring_.size();
        --size_;
        return fx;
    }

private:
    // Unrolls the ring while copying: with 8 slots and head_ at 3, slots 3 to 7 and then 0 to 2
    // land in 0 to 7 of a ring of 16, so the order of parking survives and head_ can restart at 0.
    void grow() {
        std::vector<engine::Ref<Effect>> bigger(std::max<std::size_t>(8, ring_.size() * 2));
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<engine::Ref<Effect>> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

// The class-wide state of the effects, one set per run.
struct Pool {
    // Keyed by resource path, not id, so ids that share a path share their idle instances.
    std::map<std::string, IdleQueue, std::less<>> queues;
    int64_t effectCount = 0;
    engine::Ref<engine::Object> holder;
    int32_t showCount = 0;
    // Counted uses belong to the epoch they were counted in; clearing the pool starts a new
    // one, so a use counted before it never lowers the fresh count.
    std::uint64_t epoch = 1;
    // Every instance made, for the developer tools' report.
    std::vector<engine::Ref<Effect>> wkList;
    // Default paths by id, made once.
    std::map<int32_t, std::string> defaultPaths;
};

Pool& pool() {
    return engine::perRun<Pool>();
}

engine::Object& holderObject() {
    Pool& p = pool();
    if (engine::Object* live = p.holder.get()) return *live;
    engine::Object& made = engine::Object::create(Effect::POOL_NAME);
    made.setSurvivesSceneChange(true);
    p.holder = &made;
    return made;
}

}  // namespace

Effect::Effect() = default;
Effect::~Effect() = default;

namespace {

// The row's path, or the default folder and the id (made once per id and run).
const std::string& pathOf(const data::TplEffect* row, int32_t resId) {
    if (row != nullptr && !row->path.empty()) return row->path;
    Pool& p = pool();
    auto it = p.defaultPaths.find(resId);
    if (it == p.defaultPaths.end())
        it = p.defaultPaths.emplace(resId, Effect::DEFAULT_PATH + std::to_string(resId)).first;
    return it->second;
}

}  // namespace

std::string Effect::resolvePath(int32_t resId) {
    auto row = data::CTplEffect::GetTpl(resId);
    return pathOf(row.get(), resId);
}

int32_t Effect::showCount() {
    return pool().showCount;
}

std::size_t Effect::pooledCount(const std::string& path) {
    const Pool& p = pool();
    auto it = p.queues.find(path);
    return it == p.queues.end() ? 0 : it->second.size();
}

engine::Object* Effect::poolObject() {
    return pool().holder.get();
}

Effect* Effect::getEffect(int32_t resId, float lifeTime, int32_t layer, bool active, bool detail,
                          bool bShowCount) {
    Pool& p = pool();
    if (bShowCount) {
        if (p.showCount >= data::GameSetting::Instance().maxHitEffectNumber) return nullptr;
        ++p.showCount;
    }
    // The row is held here because path may refer to a string inside it; it moves into tpl only
    // after the last use of path.
    std::shared_ptr<const data::TplEffect> row = data::CTplEffect::GetTpl(resId);
    const std::string& path = pathOf(row.get(), resId);
    // Called so that a holder exists: without one, collectEffect destroys ended instances instead
    // of parking them.
    engine::Object& holder = holderObject();
    Effect* fx = nullptr;
    if (auto it = p.queues.find(path); it != p.queues.end() && !it->second.empty()) {
        // One entry is tried; a destroyed one is skipped by making a new instance.
        Effect* queued = it->second.pop().get();
        if (queued != nullptr && !queued->object().destroyRequested()) fx = queued;
    }
    if (fx != nullptr) {
        // Both flags must be cleared before the instance is handed out, or dispose and
        // collectEffect would return at once and the use could not end.
        fx->disposed = false;
        fx->idle_ = false;
        fx->object().setParent(nullptr, true);
        fx->showDetail = detail;
        if (fx->res) fx->res->updateLayer(layer, false);
        fx->_layer = layer;
        fx->_lifeTimer = lifeTime;
        if (fx->res) fx->res->refreshResState();
        if (active) fx->object().setActive(true);
    } else {
        fx = &createInstance(resId, path, layer, lifeTime, detail);
    }
    (void)holder;
    fx->tpl = std::move(row);
    fx->effectID = resId;
    fx->_colorMask = true;
    if (fx->res) fx->res->setShaderMask(true);
    fx->BShowCount = bShowCount;
    fx->countEpoch_ = bShowCount ? p.epoch : 0;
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
    // The number runs over all effects of the run: the third instance made, if for id 1001, is
    // effect_inst_1001_3.
    node.setName("effect_inst_" + std::to_string(resId) + "_" + std::to_string(p.effectCount));
    if (layer != 0) node.setLayer(layer);
    fx.bhv = std::make_unique<EffectBhv>(fx);
    p.wkList.emplace_back(&fx);
    // An id of 0 or less loads nothing; such an instance has no resource and is destroyed, not
    // pooled, when it ends.
    if (resId > 0) {
        engine::Ref<Effect> self(&fx);
        ResourceManager::LoadAsset<engine::ObjectTemplate>(
            path,
            [self](std::shared_ptr<const engine::ObjectTemplate> asset, std::any) {
                Effect* live = self.get();
                // An instance that has ended or gone no longer wants its resource: the
                // package reference is given back.
                return live == nullptr ? true : live->onResArrived(asset);
            },
            {});
    }
    return fx;
}

bool Effect::onResArrived(const std::shared_ptr<const engine::ObjectTemplate>& asset) {
    if (!asset || disposed || object().destroyRequested()) return true;
    engine::Object& root = engine::instantiateTemplate(asset->root(), &object());
    engine::Transform& t = root.transform();
    t.setLocalPosition(glm::vec3(0.0f));
    t.setLocalRotation(glm::quat(1, 0, 0, 0));
    t.setLocalScale(glm::vec3(1.0f));
    if (res) {
        engine::Log::error("Repeatedly load effect resource: {}", effectResPath);
    } else {
        res = std::make_shared<EffectRes>();
    }
    // Layer, scale and colour mask may have been set while loading, when they were only stored;
    // they reach the resource here, before resComplete runs.
    res->initRes(root, *this, _layer);
    res->setScale(_scale);
    res->refreshResState();
    res->setShaderMask(_colorMask);
    if (resComplete) resComplete();
    return false;
}

void Effect::onUpdate() {
    const float dt = world().time().deltaTime();
    if (bhv && bhv->active) {
        bhv->update(dt);
        if (disposed) return;
    }
    // A timer of 0 or less is skipped, which is what makes it unlimited. With 0.05 seconds left
    // and steps of 0.02, the third step takes it below 0 and ends the use, leaving the trails 2
    // seconds.
    if (_lifeTimer > 0) {
        _lifeTimer -= dt;
        if (_lifeTimer <= 0) dispose(2);
    }
}

void Effect::onDestroyed() {
    // Destroyed with its scene (or its holder) while still counted: its share of the cap is
    // given back.
    uncount();
}

void Effect::uncount() {
    if (!BShowCount) return;
    BShowCount = false;
    Pool& p = pool();
    // A use counted in epoch 1 that ends after clearPool has moved to epoch 2 leaves the count of
    // the new uses alone.
    if (countEpoch_ == p.epoch && p.showCount > 0) --p.showCount;
    countEpoch_ = 0;
}

void Effect::leaveRegistries() {
    // The registry key comes from the processor inside bhv, so dispose calls this before it ends
    // bhv.
    if (isMagic && bhv) {
        if (const combat::MagicSkillProcesser* sp = bhv->processor())
            if (scene::AbstractScene* current = scene::LevelManager::existingScene())
                current->removeSkillMagic(sp->skillObjId());
    }
    if (actor::AbstractActor* owner = mount.get()) owner->removeMagicFX(this);
    mount.reset();
}

void Effect::dispose(float delayTails) {
    if (disposed) return;
    leaveRegistries();
    disposed = true;
    resComplete = nullptr;
    _colorMask = true;
    showDetail = false;
    if (bhv) bhv->dispose();
    // A false answer from setFreeTail means trails are still out: the node is only switched off,
    // and onTailCollected parks it later. A counted use keeps its place under the cap until then,
    // since collectEffect does the uncounting.
    if (delayTails > 0 && res && !res->setFreeTail(delayTails, [this] { onTailCollected(); })) {
        object().setActive(false);
        return;
    }
    collectEffect(this);
}

void Effect::onTailCollected() {
    // Only an instance still waiting for its trails goes to the pool from here.
    if (disposed && !idle_) collectEffect(this);
}

void Effect::collectEffect(Effect* fx) {
    if (fx == nullptr || fx->idle_) return;
    fx->uncount();
    // Taken straight to the pool, it is ended all the same: no one else holds it as theirs.
    fx->leaveRegistries();
    fx->disposed = true;
    Pool& p = pool();
    engine::Object* holder = p.holder.get();
    // Pooling needs a loaded resource, as reuse starts no new load; an instance ended while still
    // loading is therefore destroyed.
    if (!fx->res || holder == nullptr || !fx->canCached) {
        engine::Object::destroy(&fx->object());
        return;
    }
    fx->_layer = 0;
    fx->_lifeTimer = 0;
    fx->isMagic = false;
    fx->tpl.reset();
    if (fx->bhv) fx->bhv->reset();
    fx->idle_ = true;
    engine::Object& node = fx->object();
    node.setActive(false);
    node.setParent(holder, false);
    node.transform().setLocalPosition(glm::vec3(0.0f));
    // Parked under the path fixed at creation, the string getEffect searches by; tpl is already
    // released and could not supply it.
    p.queues[fx->effectResPath].push(fx);
}

// Instances in use are not under the holder and live on. One that ends later is parked under a new
// holder if a request has made one by then, else destroyed.
void Effect::clearPool() {
    Pool& p = pool();
    p.queues.clear();
    if (engine::Object* holder = p.holder.get()) engine::Object::destroy(holder);
    p.holder.reset();
    p.showCount = 0;
    ++p.epoch;
}

void Effect::preLoadRes(const std::vector<int32_t>& ids, OnPreLoadComplete callback) {
    std::vector<std::string> paths;
    paths.reserve(ids.size());
    for (int32_t id : ids) paths.push_back(DEFAULT_PATH + std::to_string(id));
    ResourceManager::LoadAssetQueue(
        std::move(paths),
        [callback = std::move(callback)](std::optional<std::vector<engine::AssetPtr>>, std::any) {
            if (callback) callback();
        },
        {});
}

void Effect::ShowEffectObj() {
    Pool& p = pool();
    // Dead references go first, because the loop below follows each one unchecked. Idle instances
    // in the pool are still alive and are listed too.
    std::erase_if(p.wkList, [](const engine::Ref<Effect>& ref) { return !ref; });
    engine::Log::error("Effect残留：   {}", p.wkList.size());
    for (const auto& ref : p.wkList)
        engine::Log::error("Effect残留：   effectID = {}", ref->effectID);
}

void Effect::setLayer(int32_t layer) {
    if (res) res->updateLayer(layer, false);
    _layer = layer;
}

void Effect::setColorMask(bool on) {
    _colorMask = on;
    if (res) res->setShaderMask(on);
}

void Effect::setScale(float value) {
    _scale = value;
    if (res) res->setScale(value);
}

// A reused instance keeps its resource, so it is ready at once and gets no resComplete call, which
// onResArrived makes on a first load. Callers test this before they wait for the callback.
bool Effect::isResReady() const {
    return res != nullptr;
}

void Effect::setColliderNoTrigger(float x, float y, float z, int32_t layer) {
    engine::BoxCollider& box = object().addBehaviour<engine::BoxCollider>();
    box.isTrigger = false;
    box.size = glm::vec3(x, y, z);
    // Centred at half the depth, so the box starts at the node and reaches forward: with z 4 the
    // centre is 2 and it covers 0 to 4.
    box.center = glm::vec3(0, 0, z / 2);
    object().setLayer(layer);
    _layer = layer;
}

// --- mounting ---

void Effect::placeAt(engine::Transform& anchor, bool isBind, bool syncDir, glm::vec3 offset,
                     glm::vec3 facing, bool unitScale) {
    engine::Transform& t = transform();
    // Bound, the node follows the anchor, and syncDir and facing play no part; otherwise it is
    // placed once and stays behind when the anchor moves.
    if (isBind) {
        object().setParent(&anchor.object(), false);
        t.setLocalPosition(offset);
        if (unitScale) t.setLocalScale(glm::vec3(1.0f));
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    if (syncDir) {
        t.setRotation(glm::dot(facing, facing) > 0 ? engine::lookRotation(facing)
                                                   : glm::quat(1, 0, 0, 0));
        // Uses the rotation set just before: with facing (1, 0, 0), an offset of (0, 0, 2) lands 2
        // units along world x, whereas without syncDir it would lie along world z.
        t.setPosition(anchor.position() + t.rotation() * offset);
        return;
    }
    t.setPosition(anchor.position() + offset);
    t.setRotation(glm::quat(1, 0, 0, 0));
}

Effect* Effect::mountEffect(actor::AbstractActor* target, const std::string& anchorName) {
    if (target == nullptr) return this;
    engine::Transform* anchor = anchorName.empty() || anchorName == "zero"
                                    ? &target->transform()
                                    : target->getMount(anchorName);
    // An actor without that mount point leaves the effect where it was, yet still lists it.
    if (anchor != nullptr) {
        object().setParent(&anchor->object(), false);
        engine::Transform& t = transform();
        t.setLocalPosition(glm::vec3(0.0f));
        t.setLocalScale(glm::vec3(1.0f));
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    target->addMagicFX(this);
    return this;
}

Effect* Effect::mountEffect(actor::AbstractActor* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset) {
    if (target == nullptr) return this;
    engine::Transform* anchor = &target->transform();
    if (tpl && !tpl->anchor.empty() && tpl->anchor != "zero")
        anchor = target->getMount(tpl->anchor);
    if (anchor != nullptr) {
        // The controller's direction comes first; without a controller, or with a zero answer, the
        // actor's own forward is flattened to the ground. If that is zero as well, placeAt uses no
        // rotation.
        glm::vec3 facing = target->ActCtrl ? target->ActCtrl->getTargetHRotateDir() : glm::vec3(0);
        if (glm::dot(facing, facing) == 0) {
            facing = target->transform().forward();
            facing.y = 0;
        }
        placeAt(*anchor, isBind, syncDir, posOffset, facing, true);
    }
    target->addMagicFX(this);
    return this;
}

Effect* Effect::mountEffect(engine::Transform* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset) {
    if (target != nullptr) placeAt(*target, isBind, syncDir, posOffset, target->forward(), true);
    return this;
}

Effect* Effect::mountEffect(engine::Transform* target, bool isBind, bool syncDir,
                            glm::vec3 posOffset, glm::vec3 scale) {
    if (target == nullptr) return this;
    placeAt(*target, isBind, syncDir, posOffset, target->forward(), false);
    transform().setLocalScale(scale);
    return this;
}

}  // namespace fx
