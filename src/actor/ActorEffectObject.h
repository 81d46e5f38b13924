#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace fx {
class Effect;
}

namespace actor {

// A named mount point of an actor that holds the effects mounted there, each placed with the
// point's one offset and scale (the proxy keeps one on its buff mount point and one on its
// foot mount point).
class ActorEffectObject {
public:
    explicit ActorEffectObject(engine::Object* mountPoint) : _mountPoint(mountPoint) {}

    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const glm::vec3& Offset() const { return offset; }
    void Offset(const glm::vec3& value) { offset = value; }
    const glm::vec3& Scale() const { return scale; }
    void Scale(const glm::vec3& value) { scale = value; }
    engine::Object* mountPoint() const { return _mountPoint.get(); }

    // Mounts the effect on the point (none is ignored).
    void addEffect(fx::Effect* effect);
    // Takes the effect off and disposes it (none is ignored, and so is any before the first
    // effect was added).
    void removeEffect(fx::Effect* effect);
    // Disposes every effect mounted here.
    void removeAll();
    void dispose() { removeAll(); }
    // The effect at index, or none (also when index is not below the count).
    fx::Effect* getEffect(int index) const;
    std::size_t count() const { return effectList.size(); }
    // Shows or hides the point with everything on it.
    void setVisible(bool bVisible);

private:
    std::string name;
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
    engine::Ref<engine::Object> _mountPoint;
    std::vector<engine::Ref<fx::Effect>> effectList;
    bool hasList_ = false;
};

}  // namespace actor
