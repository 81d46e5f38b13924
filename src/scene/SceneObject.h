#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "scene/SceneObjectData.h"

namespace combat {
class INamePad;
}

namespace scene {

// A thing standing in the scene that the hero can touch, enter or pick up (portal, area,
// door, loot, birth point ...): a behaviour on the object's own engine object holding the
// object's record. The kinds override the virtual steps; the registry pools objects by model
// name, so a pooled object is initialised again with a new record.
class SceneObject : public engine::Behaviour {
public:
    std::shared_ptr<SceneObjectData> data;
    // The engine object is gone.
    bool destroy = false;
    std::shared_ptr<combat::INamePad> namePad;
    // Where the name pad stands.
    glm::vec3 namePadCachePos{0, 0, 0};
    // The loaded model instance, or none.
    engine::Ref<engine::Object> model;

    ~SceneObject() override;

    // Activates the object, keeps the record, puts it on the ground below the record's
    // position and gives it a visible name pad.
    virtual void Init(std::shared_ptr<SceneObjectData> record);
    virtual void SetName();
    // The per-frame step: the name pad follows namePadCachePos.
    virtual void step(float deltaTime);
    // The model asset arrived: kept, parented at the origin, on the scene-object layer.
    virtual void LoadModelFinish(engine::Object* instance);
    virtual void OnClick();
    // Deactivates the object and gives back its name pad.
    virtual void Dispose();
    // Starts loading the model of the kind (nothing for an empty name).
    virtual void InstModel(const std::string& modelName, int32_t type);

    // The asset path of a model name for a kind, or empty when the name may not become a
    // path (it would leave the catalogue's folders).
    static std::string modelPath(const std::string& modelName, int32_t type);
    // The ground point below pos.
    static glm::vec3 groundPos(const glm::vec3& pos);

protected:
    void onUpdate() override;
    void onDestroyed() override;
    void createNamePad();
};

}  // namespace scene
