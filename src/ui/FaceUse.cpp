#include "ui/FaceUse.h"

#include "engine/Asset.h"
#include "engine/PerRun.h"
#include "engine/World.h"
#include "toolkit/Sprite.h"

namespace ui {

namespace {

struct FaceNames {
    std::vector<std::string> names;
};

constexpr float kStep = 0.15f;

}  // namespace

std::vector<std::string>& FaceUse::SpriteNameList() {
    return engine::perRun<FaceNames>().names;
}

void FaceUse::remapClone(const engine::CloneMap& map) {
    us = map.map(us);
}

void FaceUse::onUpdate() {
    toolkit::Sprite* sprite = us.get();
    if (sprite == nullptr) return;
    std::vector<std::string>& names = SpriteNameList();
    if (names.empty() && sprite->atlas()) {
        for (const engine::AtlasSprite& s : sprite->atlas()->sprites()) names.push_back(s.name);
    }
    const std::string& current = sprite->spriteName();
    const std::size_t hash = current.find('#');
    const std::string base = current.substr(0, hash);
    if (SpriteCount == 0) {
        for (const std::string& n : names)
            if (n.find(base) != std::string::npos) ++SpriteCount;
    }
    if (SpriteCount == 1) return;
    if (Space < kStep) {
        Space += world().time().deltaTime();
        return;
    }
    Space = 0.0f;
    int frame = 0;
    if (hash != std::string::npos) {
        for (std::size_t i = hash + 1; i < current.size() && current[i] >= '0' && current[i] <= '9';
             ++i)
            frame = frame * 10 + (current[i] - '0');
    }
    const int next = frame < SpriteCount ? frame + 1 : 1;
    sprite->setSpriteName(base + "#" + std::to_string(next));
    sprite->makePixelPerfect();
}

}  // namespace ui
