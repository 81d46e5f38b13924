#pragma once

#include <vector>

#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "scene/IHideOcclusion.h"

namespace scene {

// A scene object that may stand between the camera and the hero. While the camera's terrain
// ray reports it hit, its renderers draw see-through copies of their materials (the shader
// of the same name with "_Blend") faded to half opacity; once no longer hit it fades back
// and gets its own materials again. Its object is on the layer "Test", where the camera ray
// looks for it.
class HideOcclusion : public IHideOcclusion {
public:
    static constexpr const char* kBlendSuffix = "_Blend";

    HideOcclusion() = default;
    HideOcclusion(const HideOcclusion& other)
        : IHideOcclusion(other),
          hideRate(other.hideRate),
          TARGET_ALPHA(other.TARGET_ALPHA),
          rendererList(other.rendererList) {}
    std::unique_ptr<engine::Behaviour> clone() const override {
        return std::make_unique<HideOcclusion>(*this);
    }
    void remapClone(const engine::CloneMap& map) override;

    float hideRate = 2;  // opacity change per second
    float TARGET_ALPHA = 0.5f;
    std::vector<engine::Ref<engine::Renderer>> rendererList;

    void onOcclusion() override { _hit = true; }

    bool isHide() const { return _isHide; }
    float alpha() const { return _alpha; }
    // Each renderer's own material and its fade material (its own where no fade shader exists),
    // by renderer position.
    const std::vector<engine::MaterialPtr>& shareList() const { return _shareList; }
    const std::vector<engine::MaterialPtr>& hideList() const { return _hideList; }

    void beginHide();
    void endHide();

protected:
    void onCreated() override;
    void onUpdate() override;

private:
    void setFadeAlpha(float alpha);

    bool _isHide = false;
    std::vector<engine::MaterialPtr> _shareList;
    std::vector<engine::MaterialPtr> _hideList;
    float _alpha = 1;
    bool _hit = false;
};

}  // namespace scene
