#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectManager.h"

namespace engine {
class Object;
}
namespace foundation {
class Timer;
}

namespace scene {

// Creates the behaviour of a record's kind, reusing a pooled object of the same model name.
class SceneObjectFactory {
public:
    // A pooled object of the record's model name, else a new engine object named after the
    // model with the kind's behaviour (whose model load starts for the kinds that carry one).
    SceneObject* CreateObject(const SceneObjectData& data);
    static SceneObject* GetSceneObjectWithGoByType(engine::Object& go, int32_t type);
    static void InitSceneObjectModel(SceneObject& object, int32_t type,
                                     const std::string& modelName);
    // Loot, doors, common items and buffs carry a model.
    static bool CheckNeedInitObjectModel(int32_t type);
};

// The wave operations over a list of scene objects.
class SceneObjectCtrlUtil {
public:
    using List = std::vector<engine::Ref<SceneObject>>;
    // Hides the first drama trigger of the wave; true when there was one.
    static bool StartDrama(int32_t wave, const List& list);
    // Shows every drama trigger of the wave.
    static void CloseDrama(int32_t wave, const List& list);
    // Opens the first door of the wave; true when there was one.
    static bool OpenDoor(int32_t wave, const List& list);
    // Closes every door of the wave.
    static void CloseDoor(int32_t wave, const List& list);
    // Opens the waves 1 to `wave` in turn.
    static void CopyStartOpenDoor(int32_t wave, const List& list);
    // The nearest loot within range (later objects win ties) that is the hero's or whose
    // protection has passed; none while battle collecting is off.
    static SceneObject* findLootInRange(const glm::vec3& center, float range, const List& list);
};

// The process-wide registry of scene objects: the live ones in creation order, the pool of
// disposed ones by model name, the live loot ids and the ids created within the last minute.
// Start-up installs it behind SceneObjectManager.
class SceneObjectRegistry : public SceneObjectManagerImplement {
public:
    static constexpr float kIdCacheInterval = 60.0f;

    ~SceneObjectRegistry() override;

    // Once: the factory and the id-list clearing timer.
    void Init();
    SceneObject* AddObject(std::shared_ptr<SceneObjectData> data) override;
    bool RemoveObject(int64_t objId) override;
    bool RemoveObjectOfKind(int32_t type, int64_t id) override;
    SceneObject* GetObject(int32_t type, int64_t id) override;
    bool CheckInCache(int64_t id) override;
    void ClearPool() override;
    void ClearIdCache() override;
    bool CheckCachePoolHasQueue(const std::string& modelName) const;
    SceneObject* DequeueModelFromCachePool(const std::string& modelName);
    void AddToPool(SceneObject* object);
    bool StartDrama(int32_t wave) override;
    void CloseDrama(int32_t wave) override;
    void CopyStartOpenDoor(int32_t wave) override;
    void CloseDoor(int32_t wave) override;
    SceneObject* findLootInRange(const glm::vec3& center, float range) override;

    // What the tests and the tools look at.
    const SceneObjectCtrlUtil::List& objMap() const { return objMap_; }
    const std::set<int64_t>& idSet() const { return idSet_; }
    const std::vector<int64_t>& objIdCacheList() const { return objIdCacheList_; }
    std::size_t pooledCount(const std::string& modelName) const;
    bool isInit() const { return isInit_; }

private:
    void removeAt(std::size_t index);

    SceneObjectCtrlUtil::List objMap_;
    std::map<std::string, std::deque<engine::Ref<SceneObject>>, std::less<>> cachePool_;
    std::set<int64_t> idSet_;
    std::vector<int64_t> objIdCacheList_;
    bool isInit_ = false;
    std::unique_ptr<SceneObjectFactory> sceneObjFactory_;
    std::shared_ptr<foundation::Timer> idTimer_;
};

}  // namespace scene
