#include "script/ScriptEngine.h"

#include "script/LuaManager.h"

namespace script {

engine::Routine ScriptEngine::Preload() {
    co_await LuaManager::instance().Preload();
}

bool ScriptEngine::Init() {
    return LuaManager::instance().Init();
}

}  // namespace script
