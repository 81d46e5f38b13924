/*
 * Swaps the texture, shader name and material, marking the widget changed only when the value
 * differs, and refits the height after a change of texture, size or fixAspect.
 */
#include "toolkit/TextureWidget.h"

#include <cmath>

namespace toolkit {

void TextureWidget::setMainTexture(std::shared_ptr<const engine::Texture> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    markAsChanged();
    keepAspect();
}

void TextureWidget::setShaderName(std::string name) {
    if (shader_ == name) return;
    shader_ = std::move(name);
    markAsChanged();
}

void TextureWidget::setMaterial(std::shared_ptr<engine::Material> material) {
    if (material_ == material) return;
    material_ = std::move(material);
    markAsChanged();
}

void TextureWidget::setFixAspect(bool fix) {
    if (fixAspect_ == fix) return;
    fixAspect_ = fix;
    keepAspect();
}

void TextureWidget::keepAspect() {
    if (!fixAspect_ || !texture_ || texture_->width() == 0) return;
    const double ratio =
        static_cast<double>(texture_->height()) / static_cast<double>(texture_->width());
    // The width leads and the height is rounded to the nearest pixel: a 200 by 100 texture at
    // width 51 gives 25.5, stored as 26.
    storeDimensions(width(), static_cast<int>(std::lround(width() * ratio)));
}

void TextureWidget::makePixelPerfect() {
    if (texture_)
        setDimensions(static_cast<int>(texture_->width()), static_cast<int>(texture_->height()));
    Widget::makePixelPerfect();
}

}  // namespace toolkit
