#pragma once

#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {
class Texture;
}

namespace actor {

// One mesh part of a model: the object inside the model that draws it, its textures by name
// and as loaded, the shader it is drawn with, its own material and the materials of the
// timed looks that stand in for it while they run.
struct ModelPart {
    using TexturePtr = std::shared_ptr<const engine::Texture>;

    engine::Ref<engine::Object> model;
    TexturePtr tex;
    TexturePtr texMask;
    TexturePtr texNM;
    TexturePtr texFlow;
    TexturePtr texFlowMask;
    // The part's path below the model's root ("" for the root itself).
    std::string modelStr;
    std::string texStr;
    std::string texStrMask;
    std::string texStrNormal;
    std::string texStrFlow;
    std::string texStrFlowMask;
    // The shader numbers of the part (";"-separated).
    std::string flowArgu;
    std::string shader;
    engine::MaterialPtr mat;
    engine::MaterialPtr burnMat;
    engine::MaterialPtr cloakMat;
    engine::MaterialPtr freezeMat;
    engine::MaterialPtr flowMat;

    // The renderer of the part's object; none before the part is bound or once it is gone.
    engine::Renderer* renderer() const {
        engine::Object* o = model.get();
        return o ? o->getBehaviour<engine::Renderer>() : nullptr;
    }
    // Puts the material on the part's renderer (nothing without one or without a material).
    void show(const engine::MaterialPtr& material) const {
        if (!material) return;
        if (engine::Renderer* r = renderer()) r->setSharedMaterial(material);
    }
    // The part's renderer gets its own material back.
    void reset() const { show(mat); }
    // No mask and no flow textures.
    void clearMask() {
        texStrMask.clear();
        texStrFlow.clear();
        texStrFlowMask.clear();
        texMask.reset();
        texFlow.reset();
        texFlowMask.reset();
    }
};

}  // namespace actor
