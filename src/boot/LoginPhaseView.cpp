#include "boot/LoginPhaseView.h"

#include <algorithm>
#include <filesystem>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "res/ResourceManager.h"
#include "toolkit/Panel.h"
#include "toolkit/TextureWidget.h"

engine::Routine CreateLoginPhaseView(std::string path, std::string name, LoginPhaseLog log,
                                     std::function<void(engine::Object&)> placed) {
    auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(path);
    if (!op) {
        if (log == LoginPhaseLog::Script)
            engine::ScriptLog::error("LoadAsset {} Error", path);
        else
            engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    engine::Object* root = engine::Object::findWithTag("UI Root");
    if (root != nullptr) {
        if (engine::Object* loading = root->findChild("Loading")) loading->setActive(false);
    }
    if (auto tpl = op->GetAsset<engine::ObjectTemplate>(); tpl && root != nullptr) {
        engine::Object& view = engine::instantiateTemplate(tpl->root(), nullptr);
        view.setName(name);
        view.setParent(root, false);
        view.transform().setLocalScale({1.0f, 1.0f, 1.0f});
        view.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        if (placed) placed(view);
    }
    ResourceManager::UnLoadAsset(path);
}

void OrderPanelDepths(engine::Object& object) {
    std::vector<toolkit::Panel*> panels;
    for (toolkit::Panel* p : object.getBehavioursInChildren<toolkit::Panel>())
        if (p->object().activeInHierarchy()) panels.push_back(p);
    std::stable_sort(
        panels.begin(), panels.end(),
        [](const toolkit::Panel* a, const toolkit::Panel* b) { return a->depth() < b->depth(); });
    int depth = 5;
    for (toolkit::Panel* p : panels) p->setDepth(depth++);
}

void PutLoginPicture(const engine::Ref<engine::Object>& view, const char* path,
                     const engine::AssetPtr& asset, bool fixAspect) {
    auto texture = std::dynamic_pointer_cast<const engine::Texture>(asset);
    if (!view || !texture) return;
    engine::Object* o = view->findChild(path);
    auto* widget = o ? o->getBehaviour<toolkit::TextureWidget>() : nullptr;
    if (widget == nullptr) return;
    widget->setMainTexture(texture);
    o->setActive(true);
    if (fixAspect) widget->setFixAspect(true);
}

std::string IosLogoPath() {
    return (std::filesystem::path(engine::AppPaths::current().streamingAssetsPath()).parent_path() /
            "logo.png")
        .string();
}
