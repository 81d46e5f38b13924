#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"

namespace actor {

// The model pool's work as the scene reaches it; the actor subsystem installs its one.
class ModelObjectImplement {
public:
    virtual ~ModelObjectImplement() = default;
    // Destroys every pooled model (a scene is left).
    virtual void clearPool() = 0;
};

// One visual model of an actor (body, weapon, wing, mount or an equipment piece) on an
// engine object of its own, with where it hangs and how it is scaled.
//
// What this build has of a model: its object (named after the model resource), its template
// id, anchor, offset, scale, visibility and layer. Loading the model's asset, pooling,
// materials, fades and animators come with the actor's presentation; until then a model
// counts as loaded as soon as its proxy delivers it, has no mesh and a height of 0.
class ModelObject {
public:
    // Without an installed pool (or without a runtime) no model was pooled, so there is
    // nothing to clear.
    static void Implement(std::shared_ptr<ModelObjectImplement> implementation) {
        engine::InstalledSlot<ModelObjectImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<ModelObjectImplement> Implement() {
        return engine::InstalledSlot<ModelObjectImplement>::get();
    }
    static void clearPool() {
        if (auto impl = Implement()) impl->clearPool();
    }

    // A model of template `modelId` from resource `resName`, on a new engine object.
    ModelObject(std::string key, int32_t modelId, const std::string& resName)
        : key_(std::move(key)), modelId_(modelId) {
        engine::Object& made = engine::Object::create(resName.empty() ? key_ : resName);
        object_ = &made;
    }
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;
    // The engine object stays with the world; dispose ends it.
    ~ModelObject() = default;

    const std::string& key() const { return key_; }
    int32_t getModelId() const { return modelId_; }
    // The model's engine object; none once it is gone.
    engine::Object* object() const { return object_.get(); }
    bool isLoaded = false;
    bool canCached = true;
    float scale = 1;
    float originHeight = 0;
    // The mount point of the parent model it hangs from, and its offset there.
    std::string attachTargetAnchor;
    glm::vec3 offsetPos{0, 0, 0};

    bool visible() const { return visible_; }
    void setVisible(bool value) {
        visible_ = value;
        if (engine::Object* o = object()) o->setActive(value);
    }
    // The model's child of that name, or its own object when it has none; none once gone.
    engine::Object* getMount(const std::string& name) const {
        engine::Object* o = object();
        if (o == nullptr) return nullptr;
        if (engine::Object* child = o->findChild(name)) return child;
        return o;
    }
    // Hangs the model under the object (at its own local placement).
    void attachModel(engine::Object* parent) {
        if (engine::Object* o = object(); o && parent && !parent->destroyRequested())
            o->setParent(parent, false);
    }
    void setModelPos(const glm::vec3& position) {
        if (engine::Object* o = object()) o->transform().setLocalPosition(position);
    }
    void applyChildrenLayer(int layer) {
        if (engine::Object* o = object()) applyLayer(*o, layer);
    }
    // Ends the model: its object is destroyed.
    void dispose() {
        if (engine::Object* o = object()) engine::Object::destroy(o);
        object_.reset();
    }

    static void applyLayer(engine::Object& o, int layer) {
        o.setLayer(layer);
        for (engine::Object* child : o.children()) applyLayer(*child, layer);
    }

    std::string key_;
    int32_t modelId_ = 0;
    engine::Ref<engine::Object> object_;
    bool visible_ = true;
};

}  // namespace actor
