#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "foundation/QVConcreteComponent.h"
#include "fx/Effect.h"
#include "scene/SceneBase.h"

namespace combat {
class MagicMono;
}
namespace control {
class AbstractJumpPoint;
}

namespace scene {

// The scene component that fills the scene-object registry from the scene's layout lists
// when a scene is entered (and numbers the scene's jump pads) and empties its own registries
// when the scene ends. It keeps the
// registry of damaging projectiles, by their hit processors' keys, through which the server's
// hit reports find them, and the registry of the magic objects skills place (traps), by
// object id. Its ready step and its action-event listening do nothing.
class QVSceneObjectComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    void ready() override {}
    void suspend() override {}
    // Door waves opened as the doors are made; back to 0 once used.
    int32_t copyStartWave = 0;

    // Creates the scene's objects from the scripts' lists, in the order portals, areas,
    // collection points, doors, drama triggers, birth point; then numbers the objects tagged
    // "Jump" from 1. Nothing for scene id 0.
    virtual void instScene(int sceneId);
    virtual void endScene() {
        skillMagics_.clear();
        sceneMagics_.clear();
    }
    // The jump pad of that number, or none.
    control::AbstractJumpPoint* getJumpPoint(int32_t id) const;
    std::size_t jumpCount() const { return jumpList_.size(); }

    // Registers the projectile under its key unless the key is taken (the first one stays).
    void addSkillMagic(fx::Effect* effect, const std::string& key) {
        skillMagics_.try_emplace(key, effect);
    }
    void removeSkillMagic(const std::string& key) {
        if (auto it = skillMagics_.find(key); it != skillMagics_.end()) skillMagics_.erase(it);
    }
    // The projectile under the key, or none.
    fx::Effect* getEffectByObjId(const std::string& key) const {
        auto it = skillMagics_.find(key);
        return it == skillMagics_.end() ? nullptr : it->second.get();
    }

    // Registers the magic object unless it is registered already.
    void addSceneMagic(combat::MagicMono* magic);
    void removeSceneMagic(combat::MagicMono* magic);
    // The first registered magic object that still stands with that object id, or none.
    combat::MagicMono* getSceneMagicByObjId(int32_t id) const;
    // Ends the magic object of that id (its end takes it out of the registry); false when
    // there is none.
    bool removeSceneMagicByObjId(int32_t id);
    std::size_t sceneMagicCount() const { return sceneMagics_.size(); }

private:
    std::vector<engine::Ref<combat::MagicMono>> sceneMagics_;
    std::map<std::string, engine::Ref<fx::Effect>, std::less<>> skillMagics_;
    std::vector<engine::Ref<control::AbstractJumpPoint>> jumpList_;
};

}  // namespace scene
