#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Material.h"
#include "toolkit/Widget.h"

namespace toolkit {

// A widget that shows a whole texture (a render texture too), with its own material when it
// has one. With fixAspect its height follows its width in the texture's proportions.
class TextureWidget : public engine::Cloneable<TextureWidget, Widget> {
public:
    static constexpr const char* kDefaultShader = "Unlit/Transparent Colored";

    TextureWidget() = default;
    TextureWidget(const TextureWidget&) = default;

    const std::shared_ptr<const engine::Texture>& mainTexture() const { return texture_; }
    void setMainTexture(std::shared_ptr<const engine::Texture> texture);
    const std::string& shaderName() const { return shader_; }
    void setShaderName(std::string name);
    const std::shared_ptr<engine::Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<engine::Material> material);

    bool fixAspect() const { return fixAspect_; }
    void setFixAspect(bool fix);

    // Takes the texture's pixel size (when there is one), then snaps to whole pixels.
    void makePixelPerfect() override;

protected:
    void onResized() override { keepAspect(); }

private:
    void keepAspect();

    std::shared_ptr<const engine::Texture> texture_;
    std::string shader_ = kDefaultShader;
    std::shared_ptr<engine::Material> material_;
    bool fixAspect_ = false;
};

}  // namespace toolkit
