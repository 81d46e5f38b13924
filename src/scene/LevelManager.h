#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "foundation/Global.h"
#include "scene/SceneBase.h"

namespace scene {

// The level manager: knows the current scene. One per runtime, on the persistent object.
class LevelManager : public engine::Behaviour {
public:
    // The manager, attached to the persistent object on first use.
    static LevelManager& Instance() {
        Slot& slot = engine::Runtime::current().singleton<Slot>();
        if (LevelManager* live = slot.instance.get()) return *live;
        LevelManager& made = foundation::Global::monoObject().addBehaviour<LevelManager>();
        slot.instance = &made;
        return made;
    }

    // The current scene; when none is alive, a new engine object with a scene of type 0 and
    // id 0 becomes the current scene. Never none.
    SceneBase& curScene() {
        if (SceneBase* live = curScene_.get()) return *live;
        engine::Object& object = engine::Runtime::current().world().createObject("SceneBase");
        SceneBase& made = object.addBehaviour<SceneBase>();
        made.type = 0;
        made.sceneId = 0;
        curScene_ = &made;
        return made;
    }
    // Makes the scene the current one.
    void setCurScene(SceneBase& scene) { curScene_ = &scene; }

private:
    struct Slot {
        engine::Ref<LevelManager> instance;
    };
    engine::Ref<SceneBase> curScene_;
};

}  // namespace scene
