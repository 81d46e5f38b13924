#include "script/ScriptEngine.h"

#include "script/LuaManager.h"

namespace script {

engine::Routine ScriptEngine::Preload() {
    co_await LuaManager::instance().Preload();
}

bool ScriptEngine::Init() {
    return LuaManager::instance().Init();
}

engine::Routine ScriptEngine::UnloadLuaBundle() {
    co_await LuaManager::instance().UnloadLuaBundle();
}

engine::Routine ScriptEngine::PreLoadLuaBundle() {
    co_await LuaManager::instance().PreLoadLuaBundle();
}

bool ScriptEngine::ReInit() {
    return LuaManager::instance().ReInit();
}

}  // namespace script
