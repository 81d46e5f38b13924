#include "ui/QVWidgetContainer.h"

#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "res/AssetBundleLoadOperation.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "ui/UIManager.h"

namespace ui {

namespace {

// The view manager lets views (and so widgets) load now; with no view manager nothing holds
// loading back.
bool loadingAllowed() {
    const UIManager* manager = UIManager::instance();
    return manager == nullptr || manager->canLoadView();
}

// A package's reference counts only once its load is done: an abandoned load gives it back
// then. The resource manager runs the wait, so it outlives the container.
engine::Routine releaseWhenLoaded(std::shared_ptr<AssetBundleLoadAssetOperation> op,
                                  std::string assetPath) {
    co_await op;
    ResourceManager::UnLoadAsset(assetPath);
}

}  // namespace

void QVWidgetContainer::remapClone(const engine::CloneMap& map) {
    parent = map.map(parent);
}

void QVWidgetContainer::onCreated() {
    if (!parent) parent = &object();
}

void QVWidgetContainer::Add(const std::string& assetPath, const std::string& name) {
    if (resCount != 0 && static_cast<int32_t>(resQueue.size()) >= resCount) return;
    // An empty name keeps the name the new instance gets, so it cannot be a child yet.
    if (name.empty() || find(name) == nullptr) resQueue.emplace_back(name, assetPath);
    hasResInput = true;
}

engine::Transform* QVWidgetContainer::find(const std::string& name) const {
    const engine::Object* p = parent.get();
    if (p == nullptr || name.empty()) return nullptr;
    engine::Object* child = p->findChild(name);
    return child != nullptr ? &child->transform() : nullptr;
}

void QVWidgetContainer::Remove(const std::string& name) {
    engine::Transform* child = find(name);
    if (child == nullptr) throw std::runtime_error("QVWidgetContainer.Remove: no child " + name);
    engine::Object::destroy(&child->object());
}

void QVWidgetContainer::onUpdate() {
    const engine::Object* p = parent.get();
    if (p == nullptr || !p->activeInHierarchy() || !loadingAllowed()) return;
    if (!operation && !resQueue.empty()) {
        CacheRes = resQueue.front();
        resQueue.pop_front();
        routine_ = startRoutine(load(CacheRes.second, CacheRes.first));
    } else if (!operation && resQueue.empty() && hasResInput && !hasInit) {
        hasInit = true;
        if (finishFunc) script::CSHelper::CallFunction(finishFunc, {});
        operation = nullptr;
    }
}

engine::Routine QVWidgetContainer::load(std::string assetPath, std::string name) {
    while (!loadingAllowed()) co_await engine::waitSeconds(0.1f);
    if (!operation) {
        operation = ResourceManager::LoadAsset(assetPath, engine::AssetType::Template);
        if (!operation) {
            engine::ScriptLog::error("LoadAsset {} Error", assetPath);
            co_return;
        }
    }
    const std::shared_ptr<AssetBundleLoadAssetOperation> op = operation;
    co_await op;
    if (auto tpl = op->GetAsset<engine::ObjectTemplate>()) {
        engine::Object& widget = engine::instantiateTemplate(tpl->root(), parent.get());
        if (name.empty()) name = widget.name();
        widget.setName(name);
        widget.transform().setLocalScale(glm::vec3(1.0f));
        widget.transform().setLocalPosition(glm::vec3(0.0f));
    }
    ResourceManager::UnLoadAsset(assetPath);
    operation = nullptr;
    co_await engine::nextFrame();
}

void QVWidgetContainer::onEnabled() {
    // Deactivated in the middle of a load: the load goes on waiting for its operation.
    if (operation && !routine_.running())
        routine_ = startRoutine(load(CacheRes.second, CacheRes.first));
}

void QVWidgetContainer::onDisabled() {
    // The routine stops with the object.
    stopRoutine(routine_);
    routine_ = {};
}

void QVWidgetContainer::abandonLoad() {
    stopRoutine(routine_);
    routine_ = {};
    if (!operation) return;
    std::shared_ptr<AssetBundleLoadAssetOperation> op = std::move(operation);
    operation = nullptr;
    if (op->IsDone())
        ResourceManager::UnLoadAsset(CacheRes.second);
    else
        ResourceManager::instance().startRoutine(releaseWhenLoaded(std::move(op), CacheRes.second));
}

void QVWidgetContainer::RemoveAll() {
    hasInit = false;
    resCount = 0;
    hasResInput = false;
    abandonLoad();
    resQueue.clear();
    if (engine::Object* p = parent.get()) {
        const std::vector<engine::Object*> children = p->children();
        for (engine::Object* c : children) engine::Object::destroyImmediate(c);
    }
    finishFunc = nullptr;
}

void QVWidgetContainer::onDestroyed() {
    abandonLoad();
    resQueue.clear();
    finishFunc = nullptr;
}

}  // namespace ui
