/*
 * Setters that mark the widget as changed only when a value really differs, the lookup of the
 * atlas entry, and sizing to it.
 */
#include "toolkit/Sprite.h"

#include <algorithm>

namespace toolkit {

void Sprite::setAtlas(std::shared_ptr<const engine::Atlas> atlas) {
    if (atlas_ == atlas) return;
    atlas_ = std::move(atlas);
    markAsChanged();
}

void Sprite::setSpriteName(std::string name) {
    if (spriteName_ == name) return;
    spriteName_ = std::move(name);
    markAsChanged();
}

const engine::AtlasSprite* Sprite::atlasSprite() const {
    return atlas_ ? atlas_->sprite(spriteName_) : nullptr;
}

void Sprite::setType(Type type) {
    if (type_ == type) return;
    type_ = type;
    markAsChanged();
}

void Sprite::setFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full sprite counts as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    markAsChanged();
}

void Sprite::makePixelPerfect() {
    // Without an atlas entry the present size is kept and only snapped.
    if (const engine::AtlasSprite* s = atlasSprite())
        setDimensions(static_cast<int>(s->width), static_cast<int>(s->height));
    Widget::makePixelPerfect();
}

}  // namespace toolkit
