#pragma once

// The UI of the benchmarks that show views: the login's UI root from the built sample
// packages under "UI Root" at the phone's resolution, and the view manager, preloaded. The
// application package's manifest must have loaded.

#include <cstdio>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "res/ResourceManager.h"
#include "toolkit/Kinds.h"
#include "ui/UIKinds.h"
#include "ui/UIManager.h"

namespace bench {

// The UI root made from the sample packages, or null (said on stderr) when it did not load.
inline engine::Object* loadUiRoot(engine::Runtime& rt, double dt, const char* who) {
    engine::Screen::shared().setResolution(1136, 640);
    toolkit::registerComponentKinds();
    ui::registerComponentKinds();
    auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(
        "external_res/ui/prefab/Login/login_ui_root");
    for (int i = 0; i < 100 && !op->IsDone(); ++i) rt.step(dt);
    auto rootTemplate = op->GetAsset<engine::ObjectTemplate>();
    if (!rootTemplate) {
        std::fprintf(stderr, "%s: the login UI root did not load\n", who);
        return nullptr;
    }
    engine::Object* root = &engine::instantiateTemplate(rootTemplate->root());
    root->setName("UI Root");
    return root;
}

// The view manager once its preload (the view table's rows) is through.
inline ui::UIManager* preloadViewManager(engine::Runtime& rt, double dt) {
    ui::AbstractUIManager::setInstanceType<ui::UIManager>();
    ui::UIManager* manager = ui::UIManager::instance();
    bool done = false;
    manager->startRoutine([](ui::UIManager& m, bool& d) -> engine::Routine {
        co_await m.PreLoad();
        d = true;
    }(*manager, done));
    for (int i = 0; i < 100 && !done; ++i) rt.step(dt);
    return manager;
}

}  // namespace bench
