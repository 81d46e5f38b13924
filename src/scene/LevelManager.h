#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "foundation/Global.h"
#include "scene/AbstractScene.h"

namespace data {
struct TplSceneData;
}

namespace scene {

class SceneBase;

// The single entry through which the client changes scene. It keeps at most one pending
// request while a switch runs, disposes the current scene, makes the new scene object and
// runs the game presenter's switch, which drives the load and the loading screen. One per
// runtime, on the persistent object; main thread only.
//
// What the lower layers call (Instance, curScene) is inline: without the scene subsystem's
// set-up (SceneModule::install), the getter makes an empty scene.
class LevelManager : public engine::Behaviour {
public:
    // Makes the scene the getter creates when there is none, on the given engine object.
    using SceneMaker = std::function<AbstractScene&(engine::Object&)>;

    // The manager, attached to the persistent object on first use.
    static LevelManager& Instance() {
        Slot& slot = engine::Runtime::current().singleton<Slot>();
        if (LevelManager* live = slot.instance.get()) return *live;
        LevelManager& made = foundation::Global::monoObject().addBehaviour<LevelManager>();
        slot.instance = &made;
        return made;
    }
    static void setSceneMaker(SceneMaker maker) {
        engine::Runtime::current().singleton<Slot>().sceneMaker = std::move(maker);
    }

    // The current scene; when none is alive, a new engine object with a fresh scene of type 0
    // and id 0 becomes the current scene. Never none.
    AbstractScene& curScene() {
        if (AbstractScene* live = _curScene.get()) return *live;
        engine::Object& object = engine::Runtime::current().world().createObject("SceneBase");
        const SceneMaker& maker = engine::Runtime::current().singleton<Slot>().sceneMaker;
        AbstractScene& made = maker ? maker(object) : object.addBehaviour<AbstractScene>();
        _curScene = &made;
        return made;
    }
    // The current scene when one is alive; never makes one (nor the manager).
    static AbstractScene* existingScene() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        const LevelManager* manager = slot ? slot->instance.get() : nullptr;
        return manager ? manager->_curScene.get() : nullptr;
    }
    // Makes the scene the current one.
    void curScene(AbstractScene& scene) { _curScene = &scene; }

    // The engine scene of the scene that was current when the last switch began.
    const std::string& PrevMapResName() const { return _prevMapResName; }

    // The current scene exists and has been entered.
    bool HasLoaded() const {
        const AbstractScene* live = _curScene.get();
        return live != nullptr && live->isLoaded;
    }

    // Starts a switch to the scene (true), or parks the request while a switch runs (false):
    // a later request made during the same switch replaces an earlier one.
    bool LoadScene(int type, int sceneId);
    // Disposes the entered current scene (true); otherwise drops the pending request.
    bool UnloadScene();
    // The end of a switch: releases the switch and starts the pending request, if any.
    void CheckLoadSceneQueue();

    // A switch is running.
    bool doingLoadScene = false;
    // The one pending request, as decimal text; none when there is none.
    std::optional<std::string> loadSceneAsker_Type;
    std::optional<std::string> loadSceneAsker_SceneId;

private:
    struct Slot {
        engine::Ref<LevelManager> instance;
        SceneMaker sceneMaker;
    };

    // The presenter's switch; when it ends without calling back (its scene died), the switch
    // is released all the same.
    engine::Routine runSwitch(std::shared_ptr<const data::TplSceneData> previous,
                              AbstractScene& scene, std::uint64_t serial);
    void playLoginMusic(SceneBase& scene);
    void playSceneMusic(SceneBase& scene);

    std::string _prevMapResName;
    engine::Ref<AbstractScene> _curScene;
    std::uint64_t _switchSerial = 0;
    std::uint64_t _releasedSerial = 0;
};

}  // namespace scene
