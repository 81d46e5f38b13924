#pragma once

#include "script/IScriptEngine.h"

namespace script {

// The game context's script engine: both operations go to the script host.
class ScriptEngine : public IScriptEngine {
public:
    engine::Routine Preload() override;
    bool Init() override;
    engine::Routine UnloadLuaBundle() override;
    engine::Routine PreLoadLuaBundle() override;
    bool ReInit() override;
};

}  // namespace script
