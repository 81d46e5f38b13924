#include "scene/QVSceneObjectComponent.h"

#include "combat/MagicMono.h"
#include "control/AbstractJumpPoint.h"
#include "engine/Object.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"

namespace scene {

void QVSceneObjectComponent::instScene(int sceneId) {
    if (sceneId == 0) return;
    auto addAll = [](const std::vector<SceneObjectData>& records) {
        for (const SceneObjectData& record : records) SceneObjectManager::AddObject(record);
    };
    addAll(script::CSHelper::GetSceneGateConfig(sceneId));
    addAll(script::CSHelper::GetSceneAreasConfig(sceneId));
    addAll(script::CSHelper::GetSceneCollectionPointConfig(sceneId));
    addAll(script::CSHelper::GetSceneDoorConfig(sceneId));
    SceneObjectManager::CopyStartOpenDoor(copyStartWave);
    copyStartWave = 0;
    addAll(script::CSHelper::GetSceneDramaTriggerConfig(sceneId));
    if (auto birth = script::CSHelper::GetSceneBirthPoint(sceneId))
        SceneObjectManager::AddObject(*birth);
    int32_t number = 0;
    for (engine::Object* pad : engine::Object::findAllWithTag("Jump")) {
        auto* point = pad->getBehaviour<control::AbstractJumpPoint>();
        if (point == nullptr) point = &control::AbstractJumpPoint::attach(*pad);
        point->id = ++number;
        jumpList_.emplace_back(point);
    }
}

control::AbstractJumpPoint* QVSceneObjectComponent::getJumpPoint(int32_t id) const {
    for (const auto& entry : jumpList_)
        if (control::AbstractJumpPoint* point = entry.get(); point && point->id == id) return point;
    return nullptr;
}

void QVSceneObjectComponent::addSceneMagic(combat::MagicMono* magic) {
    if (magic == nullptr) return;
    for (const auto& entry : sceneMagics_)
        if (entry.get() == magic) return;
    sceneMagics_.emplace_back(magic);
}

void QVSceneObjectComponent::removeSceneMagic(combat::MagicMono* magic) {
    // Entries whose object is gone go with it.
    std::erase_if(sceneMagics_, [magic](const engine::Ref<combat::MagicMono>& entry) {
        return entry.get() == nullptr || entry.get() == magic;
    });
}

combat::MagicMono* QVSceneObjectComponent::getSceneMagicByObjId(int32_t id) const {
    for (const auto& entry : sceneMagics_)
        if (combat::MagicMono* magic = entry.get(); magic && magic->obj_id == id) return magic;
    return nullptr;
}

bool QVSceneObjectComponent::removeSceneMagicByObjId(int32_t id) {
    combat::MagicMono* magic = getSceneMagicByObjId(id);
    if (magic == nullptr) return false;
    magic->dispose();
    return true;
}

}  // namespace scene
