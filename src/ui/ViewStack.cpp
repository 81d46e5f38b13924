/*
 * Keeps one top view and the list of views opened over it, in per-run state. RegisterTopView
 * starts a fresh list, Enter adds a view and closes the top view if it is open, and Exit removes a
 * view and reopens the top view once the list is empty.
 */
#include "ui/ViewStack.h"

#include <algorithm>

#include "engine/PerRun.h"
#include "ui/AbstractUIManager.h"

namespace ui {

ViewStack::State& ViewStack::state() {
    return engine::perRun<State>();
}

bool ViewStack::Check(const std::string& viewName) {
    const State& s = state();
    if (s.topViewName.empty() || viewName.empty()) return false;
    return viewName != "MoneyTopView" && viewName != "MoneyTopView2" && viewName != "MoneyTopView8";
}

void ViewStack::RegisterTopView(const std::string& name, const script::ScriptValue& data) {
    if (name.empty()) return;
    State& s = state();
    s.viewNameList.clear();
    s.topViewName = name;
    s.topViewData = data;
    s.isClosingView = false;
}

void ViewStack::Enter(const std::string& viewName) {
    if (!Check(viewName)) return;
    State& s = state();
    if (viewName == s.topViewName) return;
    s.viewNameList.push_back(viewName);
    AbstractUIManager* manager = AbstractUIManager::instance();
    if (manager != nullptr && manager->isOpened(s.topViewName)) {
        // While this is set, an Exit for the top view that arrives during CloseView leaves
        // topViewName in place; otherwise the name would be cleared and there would be nothing to
        // reopen.
        s.isClosingView = true;
        // A copy: closing may change the stored name.
        const std::string top = s.topViewName;
        manager->CloseView(top);
        state().isClosingView = false;
    }
}

void ViewStack::Exit(const std::string& viewName) {
    if (!Check(viewName)) return;
    State& s = state();
    auto it = std::find(s.viewNameList.begin(), s.viewNameList.end(), viewName);
    if (it != s.viewNameList.end()) {
        // Removes one entry only: a view entered twice must exit twice before the list can empty.
        s.viewNameList.erase(it);
        if (s.viewNameList.empty() && !s.isClosingView) {
            if (AbstractUIManager* manager = AbstractUIManager::instance()) {
                const std::string top = s.topViewName;
                const script::ScriptValue data = s.topViewData;
                manager->OpenView(top, data);
            }
        }
    } else if (viewName == s.topViewName && !s.isClosingView) {
        s.topViewName.clear();
        s.viewNameList.clear();
    }
}

void ViewStack::Clear() {
    state() = State{};
}

}  // namespace ui
