#include "ui/UIEffectMgr.h"

#include "data/GameSetting.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Asset.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/PerRun.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "fx/EffectUse.h"
#include "res/ResourceManager.h"
#include "toolkit/Panel.h"
#include "ui/UIRenderQueue.h"

namespace ui {

namespace {

struct Manager {
    engine::Ref<UIEffectMgr> instance;
    engine::Ref<engine::Object> root;
};

Manager& manager() {
    return engine::perRun<Manager>();
}

std::string holderName(int id) {
    return "DaskEffect_" + std::to_string(id);
}

engine::Object* holderOf(engine::Object& parent, const std::string& name) {
    for (engine::Object* c : parent.children())
        if (c->name() == name && !c->destroyRequested()) return c;
    return nullptr;
}

// The renderer gets a private copy of its shared material.
engine::MaterialPtr ownMaterial(engine::Renderer& renderer) {
    return renderer.material();
}

}  // namespace

UIEffectMgr* UIEffectMgr::instance() {
    Manager& m = manager();
    if (UIEffectMgr* live = m.instance.get()) return live;
    engine::Object* camera = engine::Object::find("UI Root/Camera");
    if (camera == nullptr) camera = engine::Object::findWithTag("MainCamera");
    if (camera == nullptr) {
        engine::ScriptLog::error("UI Root 未找到！");
        return nullptr;
    }
    engine::Object& root = engine::Object::create("UI_Ef_Mgr", camera);
    const int layer = engine::Layers::shared().nameToLayer("UI");
    if (layer >= 0) root.setLayer(layer);
    m.instance = &root.addBehaviour<UIEffectMgr>();
    m.root = &root;
    return m.instance.get();
}

engine::Transform* UIEffectMgr::mTranRoot() {
    engine::Object* root = manager().root.get();
    return root != nullptr ? &root->transform() : nullptr;
}

void UIEffectMgr::mTranRoot(engine::Transform* root) {
    manager().root = root != nullptr ? &root->object() : nullptr;
}

engine::Object* UIEffectMgr::GetEffectById(int queue, int id, engine::Object* parent) {
    return getEffect(queue, id, parent, nullptr, false);
}

engine::Object* UIEffectMgr::GetEffectById_clipping(int queue, int id, engine::Object* parent,
                                                    toolkit::Panel* panelClip) {
    return getEffect(queue, id, parent, panelClip, true);
}

engine::Object* UIEffectMgr::getEffect(int queue, int id, engine::Object* parent,
                                       toolkit::Panel* panelClip, bool clipping) {
    if (parent == nullptr) return nullptr;
    if (clipping && !parent->activeSelf()) parent->setActive(true);
    const std::string name = holderName(id);
    const std::shared_ptr<const data::TplEffect> row = data::CTplEffect::GetTpl(id);
    engine::Object* holder = holderOf(*parent, name);
    if (holder == nullptr) {
        holder = &engine::Object::create(name, parent);
        if (!clipping) holder->setLayer(parent->layer());
        holder->transform().setLocalPosition(glm::vec3(0.0f));
        holder->transform().setLocalScale(glm::vec3(1.0f));
        if (!row) {
            engine::ScriptLog::error("配置表里找不到界面特效ID={}", id);
            engine::Object::destroyImmediate(holder);
            return nullptr;
        }
        if (UIEffectMgr* mgr = instance())
            mgr->startRoutine(load(row->path, holder->ref(), queue, panelClip));
    } else if (!row) {
        // A holder left from a row that is gone: it is not reused.
        engine::ScriptLog::error("配置表里找不到界面特效ID={}", id);
        return nullptr;
    }
    auto* life = holder->getBehaviour<fx::EffectUse>();
    if (life == nullptr) life = &holder->addBehaviour<fx::EffectUse>();
    life->Life = static_cast<float>(row->cd);
    holder->setActive(false);
    holder->setActive(true);
    if (clipping && panelClip != nullptr) checkPanelClip(holder, panelClip);
    return holder;
}

engine::Routine UIEffectMgr::load(std::string path, engine::Ref<engine::Object> holder, int queue,
                                  engine::Ref<toolkit::Panel> panelClip) {
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    if (!op) {
        engine::ScriptLog::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    const auto tpl = op->GetAsset<engine::ObjectTemplate>();
    engine::Object* live = holder.get();
    if (tpl && live != nullptr && !live->destroyRequested()) {
        engine::Object& fx = engine::instantiateTemplate(tpl->root(), live);
        if (fx.layer() != live->layer()) changeChildGoLayer(&fx, live->layer());
        if (const engine::Object* uiRoot = engine::Object::findWithTag("UI Root")) {
            const float factor = uiRoot->transform().localScale().x / 0.003125f;
            for (engine::ParticleSystem* ps :
                 fx.getBehavioursInChildren<engine::ParticleSystem>(true))
                ps->transform().setLocalScale(ps->transform().localScale() * factor);
        }
        fx.setActive(false);
        fx.transform().setLocalPosition(glm::vec3(0.0f));
        fx.transform().setLocalScale(glm::vec3(1.0f));
        fx.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        fx.setActive(true);
        if (engine::Renderer* r = fx.getBehaviour<engine::Renderer>()) {
            fx.addBehaviour<UIRenderQueue>().queue = queue;
            ownMaterial(*r);
        }
        if (fx.childCount() > 0) AddUIRenderQueueToChild(&fx, queue);
        if (toolkit::Panel* clip = panelClip.get()) checkPanelClip(&fx, clip);
    }
    ResourceManager::UnLoadAsset(path);
}

void UIEffectMgr::AddUIRenderQueueToChild(engine::Object* go, int queue) {
    if (go == nullptr) return;
    const int detail = data::GameSetting::Instance().effect_detail_level;
    for (engine::Object* child : go->children()) {
        if ((child->name() == "H" && detail < 2) || (child->name() == "M" && detail <= 0)) {
            child->setActive(false);
            continue;
        }
        child->setActive(true);
        if (engine::Renderer* r = child->getBehaviour<engine::Renderer>()) {
            auto* rq = child->getBehaviour<UIRenderQueue>();
            if (rq == nullptr) rq = &child->addBehaviour<UIRenderQueue>();
            rq->queue = queue;
            rq->mt = ownMaterial(*r);
        }
        if (child->childCount() > 0) AddUIRenderQueueToChild(child, queue);
    }
}

void UIEffectMgr::checkPanelClip(engine::Object* effect, toolkit::Panel* panelClip) {
    if (effect == nullptr || panelClip == nullptr) return;
    const glm::vec4 range = panelClip->drawCallClipRange();
    const glm::vec2 soft = panelClip->clipSoftness;
    const glm::vec4 args(soft.x > 0.0f ? range.z / soft.x : 1000.0f,
                         soft.y > 0.0f ? range.w / soft.y : 1000.0f, 0.0f, 1.0f);
    for (engine::Renderer* r : effect->getBehavioursInChildren<engine::Renderer>(false)) {
        if (const engine::MaterialPtr m = r->sharedMaterial()) {
            m->setVector("_ClipRange0", range);
            m->setVector("_ClipArgs0", args);
        }
    }
}

void UIEffectMgr::MoveEffect(engine::Object* fx, engine::Object* parent) {
    if (fx == nullptr || parent == nullptr) return;
    fx->setParent(parent, false);
    fx->transform().setLocalPosition(glm::vec3(0.0f));
    fx->transform().setLocalScale(glm::vec3(1.0f));
}

void UIEffectMgr::checkAndChangeLayer(engine::Object* effectGo) {
    if (effectGo == nullptr || effectGo->parent() == nullptr) return;
    const int layer = effectGo->parent()->layer();
    if (effectGo->layer() != layer) changeChildGoLayer(effectGo, layer);
}

void UIEffectMgr::changeChildGoLayer(engine::Object* parentTrans, int layer) {
    if (parentTrans == nullptr) return;
    parentTrans->setLayer(layer);
    for (engine::Object* c : parentTrans->children()) changeChildGoLayer(c, layer);
}

}  // namespace ui
