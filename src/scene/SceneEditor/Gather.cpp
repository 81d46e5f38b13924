#include "scene/SceneEditor/Gather.h"

#include <fmt/format.h>

#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

std::unique_ptr<BaseObj> Gather::Clone(std::int32_t index, bool copyGo) const {
    auto copy = std::make_unique<Gather>(index);
    copy->gatherId = gatherId;
    copy->pos = pos;
    copy->interval = interval;
    copy->allowRefresh = allowRefresh;
    // No text carries these two, but a copy that loses them is not a copy.
    copy->num = num;
    copy->radius = radius;
    if (copyGo) copy->go = go;
    return copy;
}

std::string Gather::ToLuaStr(bool isConfig) const {
    if (isConfig) {
        return fmt::format(
            "{{gather_id={0},pos_x={1},pos_y={2}, index={3}, interval={4}, allowRefresh={5}}},",
            gatherId, roundedText(pos.x), roundedText(pos.z), index(), interval,
            luaBool(allowRefresh));
    }
    return fmt::format("{{gather_id={0},pos_x={1},pos_y={2}, interval={3}, allowRefresh={4}}},",
                       gatherId, roundedText(pos.x), roundedText(pos.z), interval,
                       luaBool(allowRefresh));
}

nlohmann::ordered_json Gather::ToJsonStr() const {
    nlohmann::ordered_json j;
    j["id"] = gatherId;
    j["x"] = truncated(pos.x);
    j["y"] = truncated(pos.z);
    j["allowRefresh"] = allowRefresh;
    j["interval"] = interval;
    return j;
}

}  // namespace scene::SceneEditor
