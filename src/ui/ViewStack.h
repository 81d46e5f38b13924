#pragma once

#include <string>
#include <vector>

#include "script/ScriptValue.h"

namespace ui {

// Return to a previous view: a view that turns to another registers itself as the top view
// (with the data to reopen it with); the views opened after it are noted, and when the last
// of them closes the top view opens again. All operations are static; the state lives in the
// current run.
class ViewStack {
public:
    struct State {
        std::vector<std::string> viewNameList;  // views opened after the top view
        std::string topViewName;                // empty: no top view
        script::ScriptValue topViewData;
        bool isClosingView = false;
    };
    static State& state();

    // False without a top view, for an empty name and for the money bars.
    static bool Check(const std::string& viewName);
    static void RegisterTopView(const std::string& name, const script::ScriptValue& data);
    // A view finished opening.
    static void Enter(const std::string& viewName);
    // A view closed.
    static void Exit(const std::string& viewName);
    static void Clear();
};

}  // namespace ui
