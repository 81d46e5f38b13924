#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/SceneEditor/BaseObj.h"

namespace scene::SceneEditor {

// A rectangular area of the map with its kind (an AreaType value).
class Area final : public BaseObj {
public:
    explicit Area(std::int32_t index) : BaseObj(index) {}

    std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const override;
    // Areas have the full variant only; the short one is empty.
    std::string ToLuaStr(bool isConfig) const override;
    nlohmann::ordered_json ToJsonStr() const override;

    std::int32_t type = static_cast<std::int32_t>(AreaType::安全区域);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t eulerAngles = 0;
    std::int32_t _multiple = 100;
    std::int32_t param1 = 0;
};

}  // namespace scene::SceneEditor
