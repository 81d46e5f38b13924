#pragma once

#include <functional>
#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace foundation {

// The base behaviour of the in-game editors. Attached to an object of an editor scene, it
// brings the game's services up without login, server connection or resource update: on
// its first frame it switches the run to the editor mode and starts initGame, which the
// editors extend (running the base routine first). It refuses to run in a run whose start-up
// chose the release or debug mode.
class EditorRunTime : public engine::Behaviour {
public:
    // What the start-up routine calls beyond the foundation; the start-up of the editors
    // installs them (the run-time environment, the package manager, the tables, the skill
    // configuration, the shadow projector, the scene data's path seeking). Unset ones are
    // skipped; an unset package start gives no operation, an unset preload ends at once.
    struct Services {
        std::function<void()> initGameEnv;  // RunTimeEnv
        std::function<std::shared_ptr<engine::AsyncOperation>()> resourceInitialize;
        std::function<engine::Routine()> resourcePreLoad;                // ResourceManager
        std::function<void()> initAllTpl;                                // CDataMgr
        std::function<void()> loadSkillConfig;                           // skill resources
        std::function<void(float size, float height)> shadowSimpleInit;  // shadow projector
        std::function<void(bool)> setSeekPath;                           // SceneDataManager
        std::function<void()> initDynamicNpcTpl;  // "dynamic_npc" with its reader
    };
    static Services& services();

    virtual void Start();
    // The start-up routine.
    virtual engine::Routine initGame();
    // Registers the editors' extra table.
    void initOtherTpl();

protected:
    void onStarted() override { Start(); }
};

}  // namespace foundation
