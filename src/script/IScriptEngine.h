#pragma once

#include "engine/Routine.h"

namespace script {

// The script engine held by the game context: the resource update's game initialisation
// waits for Preload, then calls Init.
class IScriptEngine {
public:
    virtual ~IScriptEngine() = default;
    virtual engine::Routine Preload() = 0;
    // False when the script state could not run its load order (the game cannot start).
    virtual bool Init() = 0;
    // The host's routines that unload and preload the script packages, and a new run of its
    // load order in the same state; nothing by default.
    virtual engine::Routine UnloadLuaBundle() { co_return; }
    virtual engine::Routine PreLoadLuaBundle() { co_return; }
    virtual bool ReInit() { return false; }
};

}  // namespace script
