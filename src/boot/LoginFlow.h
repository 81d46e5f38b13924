#pragma once

#include <functional>

#include "engine/PerRun.h"

// What the script call surface (below boot) reaches of the login flow: the return to the
// login screen (GameStart::reloadLoginLevel). Start-up fills it; empty, it does nothing.
struct LoginFlow {
    std::function<void(int flag)> reloadLoginLevel;

    static LoginFlow& current() { return engine::perRun<LoginFlow>(); }
};
