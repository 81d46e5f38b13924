#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "scene/SceneEditor/BaseObj.h"

namespace scene::SceneEditor {

// Any other placed object (an OtherType value): an NPC (whose id is `resName`), an item, a
// door, a bonfire or a drama trigger point.
class OtherObj final : public BaseObj {
public:
    static constexpr std::int32_t kNpc = static_cast<std::int32_t>(OtherType::NPC);

    explicit OtherObj(std::int32_t index) : BaseObj(index) {}

    std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const override;
    std::string ToLuaStr(bool isConfig) const override;
    nlohmann::ordered_json ToJsonStr() const override;

    std::string resName;
    std::int32_t type = kNpc;
    std::int32_t eulerAngles = 0;
    glm::vec3 scale{0.0f};
    std::int32_t wave = 0;
    bool cross = false;
};

}  // namespace scene::SceneEditor
