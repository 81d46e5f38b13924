#include "scene/SceneObjectRegistry.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "data/GlobalData.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/TimeManager.h"
#include "foundation/Timer.h"
#include "scene/SceneLoot.h"
#include "scene/SceneObjectKinds.h"

namespace scene {

// --- SceneObjectFactory ---

bool SceneObjectFactory::CheckNeedInitObjectModel(int32_t type) {
    return type == SceneObjectData::TYPE_LOOT || type == SceneObjectData::TYPE_DOOR ||
           type == SceneObjectData::TYPE_COMMON_ITEM || type == SceneObjectData::TYPE_BUFF;
}

SceneObject* SceneObjectFactory::GetSceneObjectWithGoByType(engine::Object& go, int32_t type) {
    switch (type) {
        case SceneObjectData::TYPE_LOOT:
            return &go.addBehaviour<SceneLoot>();
        case SceneObjectData::TYPE_PORTAL:
            return &go.addBehaviour<Portal>();
        case SceneObjectData::TYPE_COLLECTION_POINT:
            return &go.addBehaviour<SceneCollectionPoint>();
        case SceneObjectData::TYPE_DOOR:
            return &go.addBehaviour<SceneDoor>();
        case SceneObjectData::TYPE_AREA:
            return &go.addBehaviour<SceneArea>();
        case SceneObjectData::TYPE_COMMON_ITEM:
            return &go.addBehaviour<SceneCommonItem>();
        case SceneObjectData::TYPE_BUFF:
            return &go.addBehaviour<SceneBuff>();
        case SceneObjectData::TYPE_DRAMA_TRIGGER:
            return &go.addBehaviour<SceneDramaTrigger>();
        default:
            return &go.addBehaviour<SceneObject>();
    }
}

void SceneObjectFactory::InitSceneObjectModel(SceneObject& object, int32_t type,
                                              const std::string& modelName) {
    if (CheckNeedInitObjectModel(type)) object.InstModel(modelName, type);
}

SceneObject* SceneObjectFactory::CreateObject(const SceneObjectData& data) {
    if (auto impl = SceneObjectManager::Implement()) {
        auto* registry = dynamic_cast<SceneObjectRegistry*>(impl.get());
        if (registry && !data.modelName.empty() && registry->CheckCachePoolHasQueue(data.modelName))
            return registry->DequeueModelFromCachePool(data.modelName);
    }
    engine::Object& go = engine::Object::create(data.modelName);
    SceneObject* object = GetSceneObjectWithGoByType(go, data.type);
    InitSceneObjectModel(*object, data.type, data.modelName);
    return object;
}

// --- SceneObjectCtrlUtil ---

namespace {
template <class Kind>
Kind* asKind(const engine::Ref<SceneObject>& entry, int32_t type, int32_t wave) {
    SceneObject* object = entry.get();
    if (object == nullptr || !object->data || object->data->type != type ||
        object->data->id != wave)
        return nullptr;
    return dynamic_cast<Kind*>(object);
}
}  // namespace

bool SceneObjectCtrlUtil::StartDrama(int32_t wave, const List& list) {
    for (const auto& entry : list)
        if (auto* trigger =
                asKind<SceneDramaTrigger>(entry, SceneObjectData::TYPE_DRAMA_TRIGGER, wave)) {
            trigger->Open();
            return true;
        }
    return false;
}

void SceneObjectCtrlUtil::CloseDrama(int32_t wave, const List& list) {
    for (const auto& entry : list)
        if (auto* trigger =
                asKind<SceneDramaTrigger>(entry, SceneObjectData::TYPE_DRAMA_TRIGGER, wave))
            trigger->Close();
}

bool SceneObjectCtrlUtil::OpenDoor(int32_t wave, const List& list) {
    for (const auto& entry : list)
        if (auto* door = asKind<SceneDoor>(entry, SceneObjectData::TYPE_DOOR, wave)) {
            door->Open();
            return true;
        }
    return false;
}

void SceneObjectCtrlUtil::CloseDoor(int32_t wave, const List& list) {
    for (const auto& entry : list)
        if (auto* door = asKind<SceneDoor>(entry, SceneObjectData::TYPE_DOOR, wave)) door->Close();
}

void SceneObjectCtrlUtil::CopyStartOpenDoor(int32_t wave, const List& list) {
    for (int32_t w = 1; w <= wave; ++w) OpenDoor(w, list);
}

SceneObject* SceneObjectCtrlUtil::findLootInRange(const glm::vec3& center, float range,
                                                  const List& list) {
    SceneObject* best = nullptr;
    float bestDistance = 9999999.0f;
    const bool collecting = data::GlobalData::Instance().isBattleCollecting;
    foundation::TimeManager* clock = foundation::TimeManager::existing();
    for (const auto& entry : list) {
        SceneObject* object = entry.get();
        if (object == nullptr || !object->data || object->data->type != SceneObjectData::TYPE_LOOT)
            continue;
        const bool protectedNow =
            clock && clock->CompareTime(static_cast<uint32_t>(object->data->protect_time));
        if (protectedNow && !object->data->isMine) continue;
        const float distance = glm::distance(center, object->object().transform().position());
        if (distance <= bestDistance && distance <= range && collecting) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

// --- SceneObjectRegistry ---

SceneObjectRegistry::~SceneObjectRegistry() = default;

namespace {
void clearIdCacheTimer(const foundation::ObjectArray&) {
    SceneObjectManager::ClearIdCache();
}
}  // namespace

void SceneObjectRegistry::Init() {
    if (!isInit_) {
        isInit_ = true;
        sceneObjFactory_ = std::make_unique<SceneObjectFactory>();
    }
    // Made once the frame clock exists.
    if (idTimer_) return;
    idTimer_ = foundation::TimeManager::addTimerFunc(kIdCacheInterval, kIdCacheInterval, 0,
                                                     &clearIdCacheTimer);
}

SceneObject* SceneObjectRegistry::AddObject(std::shared_ptr<SceneObjectData> record) {
    Init();
    if (!record) return nullptr;
    const SceneObjectData& data = *record;
    const bool loot = data.type == SceneObjectData::TYPE_LOOT;
    if (loot && idSet_.count(data.longId) != 0) return nullptr;
    SceneObject* object = sceneObjFactory_->CreateObject(data);
    const int64_t id = loot ? data.longId : data.objId;
    object->Init(std::move(record));
    objMap_.emplace_back(object);
    if (loot) idSet_.insert(id);
    if (std::find(objIdCacheList_.begin(), objIdCacheList_.end(), id) == objIdCacheList_.end())
        objIdCacheList_.push_back(id);
    return object;
}

void SceneObjectRegistry::removeAt(std::size_t index) {
    engine::Ref<SceneObject> entry = objMap_[index];
    objMap_.erase(objMap_.begin() + static_cast<std::ptrdiff_t>(index));
    if (SceneObject* object = entry.get()) AddToPool(object);
}

bool SceneObjectRegistry::RemoveObject(int64_t objId) {
    idSet_.erase(objId);
    for (std::size_t i = 0; i < objMap_.size(); ++i) {
        SceneObject* object = objMap_[i].get();
        if (object == nullptr || !object->data) continue;
        // A loot is found by its server id, every other kind by its object id: the other
        // kinds' default server id would otherwise match.
        const bool loot = object->data->type == SceneObjectData::TYPE_LOOT;
        if ((loot ? object->data->longId : object->data->objId) != objId) continue;
        removeAt(i);
        return true;
    }
    return false;
}

bool SceneObjectRegistry::RemoveObjectOfKind(int32_t type, int64_t id) {
    for (std::size_t i = 0; i < objMap_.size(); ++i) {
        SceneObject* object = objMap_[i].get();
        if (object == nullptr || !object->data) continue;
        if (object->data->type != type || object->data->id != id) continue;
        removeAt(i);
        return true;
    }
    return false;
}

SceneObject* SceneObjectRegistry::GetObject(int32_t type, int64_t id) {
    for (const auto& entry : objMap_) {
        SceneObject* object = entry.get();
        if (object == nullptr || !object->data || object->data->type != type) continue;
        if (id == 0 || object->data->id == id) return object;
    }
    return nullptr;
}

bool SceneObjectRegistry::CheckInCache(int64_t id) {
    return std::find(objIdCacheList_.begin(), objIdCacheList_.end(), id) != objIdCacheList_.end();
}

void SceneObjectRegistry::ClearIdCache() {
    objIdCacheList_.clear();
}

bool SceneObjectRegistry::CheckCachePoolHasQueue(const std::string& modelName) const {
    auto it = cachePool_.find(modelName);
    if (it == cachePool_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const engine::Ref<SceneObject>& r) { return r.get() != nullptr; });
}

SceneObject* SceneObjectRegistry::DequeueModelFromCachePool(const std::string& modelName) {
    auto it = cachePool_.find(modelName);
    if (it == cachePool_.end()) return nullptr;
    while (!it->second.empty()) {
        engine::Ref<SceneObject> entry = it->second.front();
        it->second.pop_front();
        if (SceneObject* object = entry.get()) return object;
    }
    return nullptr;
}

void SceneObjectRegistry::AddToPool(SceneObject* object) {
    if (object == nullptr) return;
    object->Dispose();
    const std::string key = object->data ? object->data->modelName : std::string();
    cachePool_[key].emplace_back(object);
}

std::size_t SceneObjectRegistry::pooledCount(const std::string& modelName) const {
    auto it = cachePool_.find(modelName);
    return it == cachePool_.end() ? 0 : it->second.size();
}

void SceneObjectRegistry::ClearPool() {
    for (auto& [name, queue] : cachePool_)
        for (auto& entry : queue)
            if (SceneObject* object = entry.get()) engine::Object::destroy(&object->object());
    cachePool_.clear();
    SceneObjectCtrlUtil::List live;
    live.swap(objMap_);
    for (auto& entry : live) {
        if (SceneObject* object = entry.get()) {
            object->Dispose();
            engine::Object::destroy(&object->object());
        }
    }
    // No loot is live once the scene's objects are gone: a loot still on the ground when the
    // hero comes back is reported with the same server id and must be shown again. The recent
    // ids stay, so that it does not jump again within the minute.
    idSet_.clear();
}

bool SceneObjectRegistry::StartDrama(int32_t wave) {
    return SceneObjectCtrlUtil::StartDrama(wave, objMap_);
}
void SceneObjectRegistry::CloseDrama(int32_t wave) {
    SceneObjectCtrlUtil::CloseDrama(wave, objMap_);
}
void SceneObjectRegistry::CopyStartOpenDoor(int32_t wave) {
    if (wave < 1) return;
    SceneObjectCtrlUtil::CopyStartOpenDoor(wave, objMap_);
}
void SceneObjectRegistry::CloseDoor(int32_t wave) {
    SceneObjectCtrlUtil::CloseDoor(wave, objMap_);
}
SceneObject* SceneObjectRegistry::findLootInRange(const glm::vec3& center, float range) {
    return SceneObjectCtrlUtil::findLootInRange(center, range, objMap_);
}

}  // namespace scene
