#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/SceneEditor/BaseObj.h"

namespace scene::SceneEditor {

// A collection (gather) point.
class Gather final : public BaseObj {
public:
    explicit Gather(std::int32_t index) : BaseObj(index) {}

    std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const override;
    std::string ToLuaStr(bool isConfig) const override;
    nlohmann::ordered_json ToJsonStr() const override;

    std::int32_t gatherId = 0;
    std::int32_t num = 1;
    float radius = 0;
    std::int32_t interval = 0;
    bool allowRefresh = true;
};

}  // namespace scene::SceneEditor
