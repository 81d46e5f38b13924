#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"

namespace actor {
struct PlayerVo;
}

namespace scene {

// The per-scene behaviour of a scene, made by the scene data manager by engine scene name
// when the scene starts, stepped each frame and disposed when the scene ends. This base finds
// and hides the scene's "Respawn" object and builds or refreshes the hero from the player
// record for the controllers that need one.
class SceneCtrl {
public:
    virtual ~SceneCtrl() = default;

    // Finds "Respawn", deactivates it and keeps it, and stores the id.
    virtual void init(int sceneId);
    virtual void start() {}
    virtual void update(float deltaTime) {}
    virtual void dispose() {}

    // Builds the hero (or gives the hero the new record), places it and sets the camera up
    // from the current scene's row.
    void initHero(const actor::PlayerVo& playerVo);

    int sceneId() const { return _sceneId; }
    engine::Object* respawnPoint() const { return _respawnPt.get(); }

protected:
    engine::Ref<engine::Object> _respawnPt;
    int _sceneId = 0;
    float _spaceTimer = 0;
};

}  // namespace scene
