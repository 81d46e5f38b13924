#include "boot/LoginView.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "foundation/QVGameEventManager.h"
#include "res/ResourceManager.h"

namespace {

constexpr const char* kLeaveEvent = "Login_OnLeave";

}  // namespace

engine::Routine LoginView::Create() {
    const std::string path = kTemplatePath;
    auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(path);
    if (!op) {
        engine::ScriptLog::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    engine::Object* root = engine::Object::findWithTag("UI Root");
    if (root != nullptr) {
        if (engine::Object* loading = root->findChild("Loading")) loading->setActive(false);
    }
    if (auto tpl = op->GetAsset<engine::ObjectTemplate>(); tpl && root != nullptr) {
        engine::Object& view = engine::instantiateTemplate(tpl->root(), nullptr);
        view.setName("LoginView");
        view.setParent(root, false);
        view.transform().setLocalScale({1.0f, 1.0f, 1.0f});
        view.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        view.getOrAddBehaviour<LoginView>();
    }
    ResourceManager::UnLoadAsset(path);
}

void LoginView::onCreated() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        kLeaveEvent, foundation::QVGameEventManager::Handler(this, &LoginView::onLoginLeave));
}

void LoginView::onDestroyed() {
    foundation::QVGameEventManager::Instance().removeGameEventListener(
        kLeaveEvent, foundation::QVGameEventManager::Handler(this, &LoginView::onLoginLeave));
}

void LoginView::onLoginLeave(foundation::QVSimulationObject*,
                             const foundation::QVEventPack<foundation::QVGameEvent>&) {
    engine::Object::destroy(&object());
}
