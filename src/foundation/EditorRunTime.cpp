#include "foundation/EditorRunTime.h"

#include "engine/Log.h"
#include "engine/PerRun.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"

namespace foundation {

EditorRunTime::Services& EditorRunTime::services() {
    return engine::perRun<Services>();
}

void EditorRunTime::Start() {
    Global& global = Global::Instance();
    if (global.gameMode != Global::GameMode::Editor && global.gameMode != Global::GameMode::None) {
        engine::ScriptLog::error("You attach a edit srcipt to Game Mode!!!!!");
        return;
    }
    global.gameMode = Global::GameMode::Editor;
    startRoutine(initGame());
}

engine::Routine EditorRunTime::initGame() {
    if (Global::Instance().gameMode != Global::GameMode::Editor) co_return;
    const Services& s = services();
    if (s.initGameEnv) s.initGameEnv();
    std::shared_ptr<engine::AsyncOperation> manifest =
        s.resourceInitialize ? s.resourceInitialize() : nullptr;
    if (manifest) co_await manifest;
    if (s.resourcePreLoad) co_await s.resourcePreLoad();
    TimeManager::initMgr();
    if (s.initAllTpl) s.initAllTpl();
    if (s.loadSkillConfig) s.loadSkillConfig();
    if (s.shadowSimpleInit) s.shadowSimpleInit(8.0f, 20.0f);
    if (s.setSeekPath) s.setSeekPath(false);
    initOtherTpl();
}

void EditorRunTime::initOtherTpl() {
    if (services().initDynamicNpcTpl) services().initDynamicNpcTpl();
}

}  // namespace foundation
