#include "fx/EffectRes.h"

#include <utility>

#include "actor/TailProxy.h"
#include "data/GameSetting.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "fx/Effect.h"

namespace fx {

namespace {

void putOnLayer(engine::Object& object, int32_t layer) {
    object.setLayer(layer);
    for (engine::Object* child : object.children()) putOnLayer(*child, layer);
}

void gatherTails(engine::Object& object, std::vector<engine::Ref<engine::Object>>& out) {
    if (object.tag() == EffectRes::TAIL_TAG) out.emplace_back(&object);
    for (engine::Object* child : object.children()) gatherTails(*child, out);
}

void showOnly(engine::Object* node, bool show) {
    if (node != nullptr && node->activeSelf() != show) node->setActive(show);
}

}  // namespace

void EffectRes::initRes(engine::Object& root, Effect& fx, int32_t layer) {
    if (rootRes_.get() != &root) {
        _PSList.clear();
        for (engine::ParticleSystem* ps :
             root.getBehavioursInChildren<engine::ParticleSystem>(true))
            _PSList.emplace_back(ps);
        _AnimList.clear();
        for (engine::Animator* animator : root.getBehavioursInChildren<engine::Animator>(true))
            _AnimList.emplace_back(animator);
        _rdList.clear();
        renderersGathered_ = false;
    }
    rootRes_ = &root;
    _fx = &fx;
    updateLayer(layer, true);
    _highNode.reset();
    _mediumNode.reset();
    if (engine::Object* top = root.child(0)) {
        for (engine::Object* child : top->children()) {
            if (!_highNode && child->name() == "H") _highNode = child;
            if (!_mediumNode && child->name() == "M") _mediumNode = child;
        }
    }
}

void EffectRes::updateLayer(int32_t layer, bool checkTail) {
    engine::Object* root = rootRes_.get();
    if (root == nullptr) return;
    if (layer != _layer) putOnLayer(*root, layer);
    if (checkTail) {
        // Gathered afresh, so a root bound twice never lists a trail twice.
        _tails.clear();
        gatherTails(*root, _tails);
    }
    _layer = layer;
}

void EffectRes::refreshResState() {
    if (_timeScale != 1) setTimeScale(1);
    if (_scale != 1) updateParticleScale();
    initDetailLevel();
}

void EffectRes::initDetailLevel() {
    const int level = data::GameSetting::Instance().effect_detail_level;
    const bool detail = _fx != nullptr && _fx->showDetail;
    showOnly(_highNode.get(), level > 1 && detail);
    showOnly(_mediumNode.get(), level > 0 && detail);
}

void EffectRes::setTimeScale(float value) {
    _timeScale = value;
    for (const auto& ref : _AnimList)
        if (engine::Animator* animator = ref.get()) animator->speed = value;
    for (const auto& ref : _PSList)
        if (engine::ParticleSystem* ps = ref.get()) ps->simulationSpeed = value;
}

void EffectRes::updateParticleScale() {
    for (const auto& ref : _PSList) {
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->startSizeMultiplier *= _scale;
            ps->startSpeedMultiplier *= _scale;
        }
    }
}

void EffectRes::setScale(float value) {
    if (value == _scale) return;
    updateParticleScale();
    _scale = value;
}

void EffectRes::setShaderMask(bool on) {
    if (on == _mask) return;
    if (!renderersGathered_) {
        if (engine::Object* root = rootRes_.get())
            for (engine::Renderer* renderer : root->getBehavioursInChildren<engine::Renderer>(true))
                _rdList.emplace_back(renderer);
        renderersGathered_ = true;
    }
    for (const auto& ref : _rdList) {
        engine::Renderer* renderer = ref.get();
        if (renderer == nullptr) continue;
        for (const engine::MaterialPtr& material : renderer->sharedMaterials())
            if (material) material->setFloat("_ColorMask", on ? 15.0f : 14.0f);
    }
    _mask = on;
}

void EffectRes::stopParticle() {
    for (const auto& ref : _PSList)
        if (engine::ParticleSystem* ps = ref.get()) ps->stop(false);
}

void EffectRes::restartParticle() {
    for (const auto& ref : _PSList) {
        if (engine::ParticleSystem* ps = ref.get()) {
            ps->clear(false);
            ps->simulate(0, false, true);
            ps->play(false);
        }
    }
}

void EffectRes::emitParticle() {
    for (const auto& ref : _PSList)
        if (engine::ParticleSystem* ps = ref.get()) ps->play(false);
}

void EffectRes::clearParticle() {
    for (const auto& ref : _PSList)
        if (engine::ParticleSystem* ps = ref.get()) ps->clear(false);
}

bool EffectRes::setFreeTail(float time, OnCollectTail callback) {
    if (_tails.empty()) return true;
    _tailCallback = std::move(callback);
    stopParticle();
    int32_t handed = 0;
    for (const auto& ref : _tails) {
        engine::Object* tail = ref.get();
        if (tail == nullptr || !tail->activeInHierarchy()) continue;
        ++_tailCount;
        const engine::Transform& t = tail->transform();
        if (actor::TailProxy::takeOverTail(*tail, tail->parent(), *this, t.localPosition(),
                                           t.localRotation(), time)) {
            ++handed;
        } else {
            --_tailCount;
        }
    }
    if (handed == 0) _tailCallback = nullptr;
    return handed == 0;
}

void EffectRes::collectTail() {
    --_tailCount;
    if (_tailCount <= 0 && _tailCallback) {
        OnCollectTail callback = std::move(_tailCallback);
        _tailCallback = nullptr;
        callback();
    }
}

}  // namespace fx
