#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectData.h"

namespace scene {

// The registry of the scene objects, as the scene's load and the controllers reach it.
class SceneObjectManagerImplement {
public:
    virtual ~SceneObjectManagerImplement() = default;
    // Destroys every pooled and live scene object.
    virtual void ClearPool() = 0;
    // The first object of that kind whose configuration id is `id` (0 matches any), or none.
    virtual SceneObject* GetObject(int32_t type, int64_t id) = 0;
    // Creates the scene object of the record (a loot the server reports, ...), which holds
    // the record itself, not a copy; none when it is not made (a loot id that is live already).
    virtual SceneObject* AddObject(std::shared_ptr<SceneObjectData> data) { return nullptr; }
    // Removes the live object of that server id (loot) or object id (the other kinds); true
    // when one was removed.
    virtual bool RemoveObject(int64_t objId) { return false; }
    // Removes the first live object of that kind with that configuration id.
    virtual bool RemoveObjectOfKind(int32_t type, int64_t id) { return false; }
    // The id was created within the last minute or so.
    virtual bool CheckInCache(int64_t id) { return false; }
    // Empties the list of recently created ids.
    virtual void ClearIdCache() {}
    virtual bool StartDrama(int32_t wave) { return false; }
    virtual void CloseDrama(int32_t wave) {}
    virtual void CopyStartOpenDoor(int32_t wave) {}
    virtual void CloseDoor(int32_t wave) {}
    // The nearest loot within range that the hero may pick up, or none.
    virtual SceneObject* findLootInRange(const glm::vec3& center, float range) { return nullptr; }
};

// The static front of the scene-object registry. Until the registry is installed (and
// without a runtime) a scene has no scene objects: nothing to clear, nothing found.
class SceneObjectManager {
public:
    static void Implement(std::shared_ptr<SceneObjectManagerImplement> implementation) {
        engine::InstalledSlot<SceneObjectManagerImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<SceneObjectManagerImplement> Implement() {
        return engine::InstalledSlot<SceneObjectManagerImplement>::get();
    }
    static void ClearPool() {
        if (auto impl = Implement()) impl->ClearPool();
    }
    static SceneObject* GetObject(int32_t type, int64_t id) {
        auto impl = Implement();
        return impl ? impl->GetObject(type, id) : nullptr;
    }
    static SceneObject* AddObject(std::shared_ptr<SceneObjectData> data) {
        auto impl = Implement();
        return impl && data ? impl->AddObject(std::move(data)) : nullptr;
    }
    // A record made only to be added: the object holds a new one of the same fields.
    static SceneObject* AddObject(const SceneObjectData& data) {
        return AddObject(std::make_shared<SceneObjectData>(data));
    }
    static bool RemoveObject(int64_t objId) {
        auto impl = Implement();
        return impl && impl->RemoveObject(objId);
    }
    static bool RemoveObject(int32_t type, int64_t id) {
        auto impl = Implement();
        return impl && impl->RemoveObjectOfKind(type, id);
    }
    static bool CheckInCache(int64_t id) {
        auto impl = Implement();
        return impl && impl->CheckInCache(id);
    }
    static void ClearIdCache() {
        if (auto impl = Implement()) impl->ClearIdCache();
    }
    static bool StartDrama(int32_t wave) {
        auto impl = Implement();
        return impl && impl->StartDrama(wave);
    }
    static void CloseDrama(int32_t wave) {
        if (auto impl = Implement()) impl->CloseDrama(wave);
    }
    static void CopyStartOpenDoor(int32_t wave) {
        if (auto impl = Implement()) impl->CopyStartOpenDoor(wave);
    }
    static void CloseDoor(int32_t wave) {
        if (auto impl = Implement()) impl->CloseDoor(wave);
    }
    static SceneObject* findLootInRange(const glm::vec3& center, float range) {
        auto impl = Implement();
        return impl ? impl->findLootInRange(center, range) : nullptr;
    }
};

}  // namespace scene
