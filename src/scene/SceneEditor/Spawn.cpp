#include "scene/SceneEditor/Spawn.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Object.h"
#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

std::unique_ptr<BaseObj> Spawn::Clone(std::int32_t index, bool copyGo) const {
    auto copy = std::make_unique<Spawn>(index);
    copy->pos = pos;
    copy->objectId = objectId;
    copy->allowRefresh = allowRefresh;
    copy->interval = interval;
    copy->num = num;
    copy->radius = radius;
    copy->areaId = areaId;
    copy->doorRadius = doorRadius;
    copy->historytotalnum = historytotalnum;
    copy->eulerAngles = eulerAngles;
    copy->posList = posList;
    if (copyGo) {
        copy->go = go;
        copy->posGoList = posGoList;
    }
    copy->allowAngles = eulerAngles > 0;
    return copy;
}

std::string Spawn::ToLuaStr(bool isConfig) const {
    if (isConfig) {
        return fmt::format(
            "{{pos_x={0},pos_y={1},objectId={2},allowRefresh={3},interval={4},num={5},"
            "historytotalnum={6},areaId={7},radius={8}, index={9},door_radius={10},"
            "pos_list='{11}',eulerAngles={12}}},",
            roundedText(pos.x), roundedText(pos.z), objectId, luaBool(allowRefresh), interval, num,
            historytotalnum, areaId, floatText(radius), index(), floatText(doorRadius), GetPosStr(),
            eulerAngles);
    }
    return fmt::format(
        "{{pos_x={0},pos_y={1},monster_type_id={2},interval={3},num={4},historytotalnum={5},"
        "areaId={6},radius={7},door_radius={8},pos_list='{9}',eulerAngles={10}}},",
        roundedText(pos.x), roundedText(pos.z), objectId, interval, num, historytotalnum, areaId,
        floatText(radius), floatText(doorRadius), GetPosStr(), eulerAngles);
}

nlohmann::ordered_json Spawn::ToJsonStr() const {
    nlohmann::ordered_json j;
    j["id"] = objectId;
    j["x"] = truncated(pos.x);
    j["y"] = truncated(pos.z);
    j["interval"] = interval;
    j["num"] = num;
    j["allowRefresh"] = allowRefresh;
    j["radius"] = jsonFloat(radius);
    j["eulerAngles"] = eulerAngles;
    return j;
}

engine::Object& Spawn::createChild(const glm::vec3& at) {
    engine::Object& child = engine::Object::create({}, go.get());
    child.transform().setPosition(at);
    return child;
}

void Spawn::AddPoint(const glm::vec3& at, std::int32_t index) {
    if (!go) return;
    if (index < 0 || static_cast<std::size_t>(index) > posGoList.size() ||
        static_cast<std::size_t>(index) > posList.size()) {
        throw std::logic_error(fmt::format("Spawn::AddPoint: index {} is outside the list", index));
    }
    engine::Object& child = createChild(at);
    posGoList.insert(posGoList.begin() + index, child.ref());
    posList.insert(posList.begin() + index, at);
    UpdateName();
}

void Spawn::AddPointTemp(const glm::vec3& at) {
    if (!go) return;
    posGoList.push_back(createChild(at).ref());
}

void Spawn::UpdateName() {
    for (std::size_t i = 0; i < posGoList.size(); ++i) {
        if (engine::Object* marker = posGoList[i].get()) marker->setName(intText(i + 1));
    }
}

std::string Spawn::GetPosStr() const {
    std::string text;
    for (std::size_t i = 0; i < posList.size(); ++i) {
        if (i > 0) text += '|';
        text += roundedText(posList[i].x);
        text += ',';
        text += roundedText(posList[i].z);
    }
    return text;
}

}  // namespace scene::SceneEditor
