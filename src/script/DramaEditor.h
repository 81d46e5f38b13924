#pragma once

#include <string>

#include "engine/Log.h"
#include "foundation/EditorRunTime.h"

namespace script {

// The drama editing scene's start-up: the editors' common start of the game's services, then,
// once the tables are loaded, the scripts (the script packages when no script folder is
// there), the views, the scripts' game start and the drama view. While it lives every log
// line also goes to the on-screen log.
class DramaEditor : public foundation::EditorRunTime {
public:
    static constexpr const char* kKind = "DramaEditor";
    static constexpr const char* kDramaView = "AdvDramaView";

    // The scripts run in the editor.
    bool LUA = true;

    engine::Routine initGame() override;
    static void OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type);

protected:
    void onStarted() override;
    void onDestroyed() override;

private:
    int logHook_ = 0;
};

}  // namespace script
