#pragma once

#include "engine/HandlerList.h"
#include "engine/PerRun.h"

// The resource update before play. So far what the login states and start-up reach of it:
// the version check that the "Patch" state starts, and the hook it calls once the game may
// be entered. The check itself (version lists, the update, the game's initialisation) comes
// with the resource update's own work; until then starting it does nothing.
class ResDownloadManager {
public:
    // Called when the update is done and the game may be entered.
    static engine::HandlerList<void()>& EnterGameDelegate() {
        return engine::perRun<Slots>().enterGame;
    }
    static void StartCheckVersion() {}

private:
    struct Slots {
        engine::HandlerList<void()> enterGame;
    };
};
