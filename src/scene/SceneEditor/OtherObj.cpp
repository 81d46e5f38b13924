/*
 * Copies a placed object and writes it as a Lua table entry or a JSON object. Lua keeps the
 * position and scale as float text, while JSON carries just the two ground coordinates cut to
 * whole numbers, the type and the resource text.
 */
#include "scene/SceneEditor/OtherObj.h"

#include <fmt/format.h>

#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

std::unique_ptr<BaseObj> OtherObj::Clone(std::int32_t index, bool copyGo) const {
    auto copy = std::make_unique<OtherObj>(index);
    copy->resName = resName;
    copy->pos = pos;
    copy->type = type;
    copy->eulerAngles = eulerAngles;
    copy->scale = scale;
    copy->wave = wave;
    copy->cross = cross;
    if (copyGo) copy->go = go;
    return copy;
}

std::string OtherObj::ToLuaStr(bool isConfig) const {
    // The config form adds the index. Doubled braces are fmt's escape for one brace, and the
    // closing comma lets entries follow each other directly.
    if (isConfig) {
        return fmt::format(
            "{{pos_x={0},pos_y={1},pos_z={2},resName='{3}',type={4},index={5},eulerAngles={6},"
            "scale_x={7},scale_y={8},scale_z={9},wave={10}, cross={11} }},",
            floatText(pos.x), floatText(pos.y), floatText(pos.z), luaEscape(resName), type, index(),
            eulerAngles, floatText(scale.x), floatText(scale.y), floatText(scale.z), wave,
            cross ? 1 : 0);
    }
    return fmt::format(
        "{{pos_x={0},pos_y={1},pos_z={2},resName='{3}',type={4},eulerAngles={5},scale_x={6},"
        "scale_y={7},scale_z={8},wave={9}, cross={10} }},",
        floatText(pos.x), floatText(pos.y), floatText(pos.z), luaEscape(resName), type, eulerAngles,
        floatText(scale.x), floatText(scale.y), floatText(scale.z), wave, cross ? 1 : 0);
}

nlohmann::ordered_json OtherObj::ToJsonStr() const {
    nlohmann::ordered_json j;
    j["x"] = truncated(pos.x);
    // World z becomes the map's y and the height is dropped: (12.9, 5, -3.7) gives x 12 and y -3.
    j["y"] = truncated(pos.z);
    j["type"] = type;
    // The same text goes under a key chosen by type.
    j[type == kNpc ? "npcId" : "resName"] = resName;
    return j;
}

}  // namespace scene::SceneEditor
