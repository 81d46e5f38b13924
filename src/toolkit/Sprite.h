#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "toolkit/Widget.h"

namespace toolkit {

// A widget that shows one sprite of an atlas (a named list of pictures with their pixel
// rectangles, engine::Atlas). A filled sprite shows only the part its fill amount gives, cut
// along its fill direction.
class Sprite : public engine::Cloneable<Sprite, Widget> {
public:
    enum class Type { Simple, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite() = default;
    Sprite(const Sprite&) = default;

    const std::shared_ptr<const engine::Atlas>& atlas() const { return atlas_; }
    void setAtlas(std::shared_ptr<const engine::Atlas> atlas);
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name);
    // The atlas entry of the sprite name; nullptr without an atlas or such a sprite.
    const engine::AtlasSprite* atlasSprite() const;
    bool isValid() const { return atlasSprite() != nullptr; }

    Type type() const { return type_; }
    void setType(Type type);
    FillDirection fillDirection = FillDirection::Radial360;
    bool invert = false;
    // 0..1 (values outside are clamped); only a filled sprite shows it.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // Takes the sprite's pixel size (when the sprite is there), then snaps to whole pixels.
    void makePixelPerfect() override;

private:
    std::shared_ptr<const engine::Atlas> atlas_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

// Marks a sprite that steps through the frames whose names start with a prefix. Headless
// nothing steps; the flag and the prefix are what screens set and read.
class SpriteAnimation : public engine::Cloneable<SpriteAnimation> {
public:
    std::string namePrefix;
    int framesPerSecond = 30;
    bool loop = true;
};

}  // namespace toolkit
