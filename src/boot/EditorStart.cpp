#include "boot/EditorStart.h"

#include "boot/GameInit.h"
#include "boot/LoginStates.h"
#include "data/CDataMgr.h"
#include "data/PropertySymbolInit.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"

void EditorStart::Start(int sceneId) {
    RunTimeEnv::initGameEnv();
    // Nothing chooses the release or debug mode: the editors run only in the test mode.
    foundation::Global::Instance().gameMode = foundation::Global::GameMode::None;
    foundation::TimeManager::startRoutine(enterScene(sceneId));
}

engine::Routine EditorStart::enterScene(int sceneId) {
    ResourceManager::instance();  // its per-frame step drives the package loads
    if (auto manifest = ResourceManager::Initialize()) co_await manifest;
    co_await ResourceManager::instance().PreLoad();
    // The views the editors adapt and preload hang under the interface root.
    co_await InitState::CreateUIRoot();
    data::CDataMgr::InitAllTpl();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();
    data::PropertySymbolInit::init();
    co_await scene::SceneDataManager::PreLoad();
    scene::LevelManager& levels = scene::LevelManager::Instance();
    engine::Log::info("editor: switching into scene {}", sceneId);
    levels.LoadScene(scene::SceneBase::SCENE_TYPE_TEST, sceneId);
    while (levels.doingLoadScene) co_await engine::nextFrame();
    if (levels.HasLoaded()) {
        engine::Log::info("editor: entered scene {} (engine scene {})", sceneId,
                          engine::Runtime::current().world().sceneName());
    } else {
        engine::Log::error("editor: scene {} was not entered", sceneId);
    }
}
