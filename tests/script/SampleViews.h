#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/tpl/CTplView.h"
#include "engine/Files.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "res/ResourceManager.h"
#include "toolkit/Kinds.h"
#include "ui/AbstractUIManager.h"
#include "ui/UIKinds.h"
#include "ui/UIManager.h"

namespace scripttest {

// The sample view table as it stands in the content, the screen the views are laid out for,
// and the kinds their templates carry.
inline void useSampleViews() {
    data::CTplView::mDictData.clear();
    data::CTplView::mRowOrder.clear();
    auto table =
        engine::Files::readAllText(std::string(GC_SOURCE_DIR) + "/content/tables/tpl_view.txt");
    ASSERT_TRUE(table);
    data::CTplView().InitData(*table);
    engine::Screen::shared().setResolution(1136, 640);
    toolkit::registerComponentKinds();
    ui::registerComponentKinds();
}

inline engine::Routine preloadViews(ui::UIManager& m, bool& done) {
    co_await m.PreLoad();
    done = true;
}

// The login UI root made from its template (named "UI Root") and the view manager on it,
// preloaded; null when a step does not finish. `frameUntil` steps frames until its argument
// holds.
template <class FrameUntil>
ui::UIManager* startViewManager(FrameUntil frameUntil) {
    auto op = ResourceManager::LoadAsset("external_res/ui/prefab/Login/login_ui_root",
                                         engine::AssetType::Template);
    if (!op || !frameUntil([&] { return op->IsDone(); })) return nullptr;
    auto root = op->GetAsset<engine::ObjectTemplate>();
    if (root == nullptr) return nullptr;
    engine::instantiateTemplate(root->root()).setName("UI Root");
    ui::AbstractUIManager::setInstanceType<ui::UIManager>();
    ui::UIManager* manager = ui::UIManager::instance();
    if (manager == nullptr) return nullptr;
    bool done = false;
    manager->startRoutine(preloadViews(*manager, done));
    return frameUntil([&] { return done; }) ? manager : nullptr;
}

}  // namespace scripttest
