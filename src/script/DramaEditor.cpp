#include "script/DramaEditor.h"

#include "data/CDataMgr.h"
#include "foundation/DebugToScreen.h"
#include "foundation/Global.h"
#include "script/LuaManager.h"
#include "ui/AbstractUIManager.h"

namespace script {

void DramaEditor::onStarted() {
    logHook_ = engine::Log::addMessageHook(&DramaEditor::OnLogCallBack);
    EditorRunTime::onStarted();
}

void DramaEditor::onDestroyed() {
    if (logHook_ != 0) engine::Log::removeMessageHook(logHook_);
    logHook_ = 0;
}

void DramaEditor::OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                                engine::LogType type) {
    foundation::DebugToScreen::Log(foundation::LogMsg(condition, stackTrace, type));
}

engine::Routine DramaEditor::initGame() {
    co_await EditorRunTime::initGame();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();
    if (LUA) {
        const bool fromPackages = !LuaManager::hasLuaDirectory();
        if (fromPackages) foundation::Global::Instance().LuaEditorMode = false;
        LuaManager& scripts = LuaManager::instance();
        if (fromPackages) {
            // A loader made before reads the packages from now on too.
            if (LuaLoader* loader = scripts.loader()) loader->beZip = true;
            co_await scripts.PreLoadLuaBundle();
        }
        scripts.Init();
    }
    ui::AbstractUIManager* views = ui::AbstractUIManager::instance();
    if (views != nullptr) co_await views->PreLoad();
    if (LUA) LuaManager::instance().CallFunction("GameManager.GameStart", {});
    if (views != nullptr) views->OpenView(kDramaView, {});
}

}  // namespace script
