#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class CloneMap;
}
namespace toolkit {
class Sprite;
}

namespace ui {

// Animates an emoticon sprite named "<base>#<frame>" by stepping its frame number every 0.15 s
// through the frames its atlas holds, from 1 again after the last.
class FaceUse : public engine::Cloneable<FaceUse> {
public:
    engine::Ref<toolkit::Sprite> us;
    int SpriteCount = 0;
    float Space = 0.0f;

    // The names of every sprite of the face atlas, filled once a run and shared with the
    // chat helpers.
    static std::vector<std::string>& SpriteNameList();

protected:
    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override;
};

}  // namespace ui
