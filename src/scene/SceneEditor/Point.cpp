/*
 * Writes a map point in three forms: a Lua entry, a JSON object and a row of table cells. World x
 * and z serve as the map's x and y, and the type decides whether the Lua and JSON forms include
 * the teleport target. The row builder does not look at the type, so its caller picks the teleport
 * points.
 */
#include "scene/SceneEditor/Point.h"

#include <fmt/format.h>

#include "foundation/StringUtils.h"
#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

namespace {

// The effect a portal shows when its point names none.
constexpr std::string_view kDefaultPortalEffect = "4010001";

}  // namespace

// The copy takes the index passed in, not its source's, and refers to the engine object only when
// copyGo is set.
std::unique_ptr<BaseObj> Point::Clone(std::int32_t index, bool copyGo) const {
    auto copy = std::make_unique<Point>(index);
    copy->sceneId = sceneId;
    copy->pos = pos;
    copy->type = type;
    copy->id = id;
    copy->selectIndex = selectIndex;
    copy->targetSceneName = targetSceneName;
    copy->targetJumpPoint = targetJumpPoint;
    copy->selectIndex2 = selectIndex2;
    copy->name = name;
    copy->effectId = effectId;
    if (copyGo) copy->go = go;
    return copy;
}

std::string Point::ToLuaStr(bool isConfig) const {
    // Both Lua forms share these whole coordinates: (12.9, 3, -4.7) becomes 12 and -4.
    const std::int32_t x = truncated(pos.x);
    const std::int32_t y = truncated(pos.z);
    if (type == kTeleport) {
        if (isConfig) {
            // The target keeps its fraction, unlike the point's own position: a target x of 5.5 is
            // written 5.5 here but 5 in ToJsonStr.
            return fmt::format(
                "{{id={0},type={1},pos_x={2},pos_y={3},index={4}, target_scene='{5}', "
                "target_point_x={6}, target_point_y={7}, selectIndex={8}, effectId={9}}},",
                id, type, x, y, index(), luaEscape(targetSceneName), floatText(targetJumpPoint.x),
                floatText(targetJumpPoint.z), selectIndex2, effectId);
        }
        return fmt::format(
            "{{id={0},type={1},pos_x={2},pos_y={3},target_scene='{4}', target_point_x={5}, "
            "target_point_y={6}, }},",
            id, type, x, y, luaEscape(targetSceneName), floatText(targetJumpPoint.x),
            floatText(targetJumpPoint.z));
    }
    if (isConfig) {
        return fmt::format("{{id={0}, type={1},pos_x={2},pos_y={3},index={4}}},", id, type, x, y,
                           index());
    }
    return fmt::format("{{id={0},type={1},pos_x={2},pos_y={3}}},", id, type, x, y);
}

nlohmann::ordered_json Point::ToJsonStr() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["type"] = type;
    j["x"] = truncated(pos.x);
    j["y"] = truncated(pos.z);
    j["index"] = index();
    if (type == kTeleport) {
        j["target_scene"] = targetSceneName;
        j["target_pos_x"] = truncated(targetJumpPoint.x);
        j["target_pos_y"] = truncated(targetJumpPoint.z);
    }
    return j;
}

std::array<std::string, 9> Point::ToScenePointExcelRow() const {
    // Kept as text because it fills a cell and is also compared with the target scene name.
    const std::string scene = intText(sceneId);
    // Unused columns stay as empty cells so that later ones keep their place. The coordinate cell
    // holds all three axes, height included, joined by commas. An effectId of 0 gives the default
    // effect. The last cell compares texts: sceneId 1001 with target "1001" gives "2", any other
    // target "1".
    return {intText(id),
            scene,
            targetSceneName,
            std::string(),
            fmt::format("{0},{1},{2}", floatText(targetJumpPoint.x), floatText(targetJumpPoint.y),
                        floatText(targetJumpPoint.z)),
            std::string(),
            name,
            effectId == 0 ? std::string(kDefaultPortalEffect) : intText(effectId),
            scene == targetSceneName ? "2" : "1"};
}

std::vector<float> Point::splitToFloat(std::string_view data,
                                       const std::vector<std::string>& separator) {
    return foundation::StringUtils::splitToFloat(data, separator);
}

}  // namespace scene::SceneEditor
