#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/SceneEditor/BaseObj.h"

namespace scene::SceneEditor {

// A point of the map: birth, revival, teleport, collection or arrival point (a PointType
// value). Teleport points carry where they lead.
class Point final : public BaseObj {
public:
    static constexpr std::int32_t kTeleport = static_cast<std::int32_t>(PointType::传送点);
    // The separator list of the position texts.
    static inline const std::vector<std::string> SEP_comma{","};

    explicit Point(std::int32_t index) : BaseObj(index) {}

    std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const override;
    std::string ToLuaStr(bool isConfig) const override;
    nlohmann::ordered_json ToJsonStr() const override;
    // The point as the nine cells of a row of the scene point table, in its column order
    // (id, scene, rescene, scenepoint, coordinate, scenename, tipname, effect_id, initiative).
    std::array<std::string, 9> ToScenePointExcelRow() const;

    // The pieces of `data` between any of the separators (empty pieces dropped), each read as
    // a float; a piece that is no number reads as 0.
    static std::vector<float> splitToFloat(std::string_view data,
                                           const std::vector<std::string>& separator);

    std::int32_t id = 0;
    std::int32_t type = static_cast<std::int32_t>(PointType::出生点);
    std::int32_t selectIndex = 0;
    std::int32_t sceneId = 0;
    std::int32_t effectId = 0;
    std::int32_t selectIndex2 = 0;
    std::string targetSceneName;
    glm::vec3 targetJumpPoint{0.0f};
    std::string name;
};

}  // namespace scene::SceneEditor
