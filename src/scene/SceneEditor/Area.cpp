#include "scene/SceneEditor/Area.h"

#include <fmt/format.h>

#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

std::unique_ptr<BaseObj> Area::Clone(std::int32_t index, bool copyGo) const {
    auto copy = std::make_unique<Area>(index);
    copy->type = type;
    copy->pos = pos;
    copy->width = width;
    copy->height = height;
    copy->eulerAngles = eulerAngles;
    copy->_multiple = _multiple;
    copy->param1 = param1;
    if (copyGo) copy->go = go;
    return copy;
}

std::string Area::ToLuaStr(bool isConfig) const {
    if (!isConfig) return {};
    if (_multiple != 0) {
        return fmt::format(
            "{{type={0},pos_x={1},pos_y={2},eulerAngles={3},width={4},height={5},index={6},"
            "param1={7},multiple={8}}},",
            type, truncated(pos.x), truncated(pos.z), eulerAngles, width, height, index(), param1,
            _multiple);
    }
    return fmt::format(
        "{{type={0},pos_x={1},pos_y={2},eulerAngles={3},width={4},height={5},index={6},"
        "param1={7}}},",
        type, truncated(pos.x), truncated(pos.z), eulerAngles, width, height, index(), param1);
}

nlohmann::ordered_json Area::ToJsonStr() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["x"] = truncated(pos.x);
    j["y"] = truncated(pos.z);
    j["width"] = width;
    j["height"] = height;
    j["param1"] = param1;
    return j;
}

}  // namespace scene::SceneEditor
