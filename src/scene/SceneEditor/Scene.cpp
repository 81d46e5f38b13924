/*
 * Assembles the export texts of a whole scene and makes deep copies of it. Each Lua writer opens
 * the map's table, appends the record lists it needs through one shared helper and closes the
 * table itself; the records supply their own entries. The JSON writer builds a document with the
 * same scene values and all five lists. List order is kept throughout, and nothing here changes
 * the scene being written.
 */
#include "scene/SceneEditor/Scene.h"

#include <fmt/format.h>

#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

namespace {

template <class T>
std::vector<std::unique_ptr<T>> cloneList(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<std::unique_ptr<T>> copies;
    // With the room reserved, emplace_back does not reallocate between release and the new owner
    // taking the pointer, so no copy can be lost to a failed allocation. Passing true keeps each
    // record's engine object reference whatever Scene::Clone was given.
    copies.reserve(list.size());
    for (const auto& record : list) {
        // Every kind's Clone gives a record of its own kind.
        copies.emplace_back(static_cast<T*>(record->Clone(record->index(), true).release()));
    }
    return copies;
}

// Opening must include the list's brace, which is closed here. Every record ends in its own comma,
// which Lua accepts before a closing brace; an empty list gives, for example, "gathers={},".
template <class T>
void appendRecords(std::string& text, const char* opening,
                   const std::vector<std::unique_ptr<T>>& list, bool isConfig) {
    text += opening;
    for (const auto& record : list) text += record->ToLuaStr(isConfig);
    text += "},";
}

template <class T>
nlohmann::ordered_json jsonArray(const std::vector<std::unique_ptr<T>>& list) {
    // Starting from an explicit array makes an empty list "[]" and not null.
    auto array = nlohmann::ordered_json::array();
    for (const auto& record : list) array.push_back(record->ToJsonStr());
    return array;
}

// Leaves the map's table open, so callers must append kEnd after their last list. The scene id
// appears twice, as the key and as a field.
std::string mapsHeader(const Scene& s) {
    return fmt::format(
        "maps[{0}]={{\r\n\t\tsceneId={1},\r\n\t\tsceneName='{2}',\r\n\t\twidth={3},\r\n\t\t"
        "height={4},\r\n\t\taltitude={5},",
        s.sceneId, s.sceneId, luaEscape(s.sceneName), s.width, s.height, s.altitude);
}

constexpr const char* kEnd = "\r\n\t\t}";

}  // namespace

Scene Scene::Clone(bool copyGo) const {
    Scene copy;
    copy.sceneId = sceneId;
    copy.sceneName = sceneName;
    copy.name = name;
    copy.width = width;
    copy.height = height;
    copy.altitude = altitude;
    copy.monsterSpawns = cloneList(monsterSpawns);
    copy.otherObjs = cloneList(otherObjs);
    copy.areas = cloneList(areas);
    copy.points = cloneList(points);
    // The gathers are copied like the other lists, so that the copy owns its own records.
    copy.gathers = cloneList(gathers);
    // The grid object is shared with the copy whatever copyGo says.
    copy._gridGo = _gridGo;
    if (copyGo) copy.go = go;
    return copy;
}

std::string Scene::ToLuaServer() const {
    std::string text = mapsHeader(*this);
    appendRecords(text, "\r\n\t\tmonsters={", monsterSpawns, false);
    appendRecords(text, "\r\n\t\tgathers={", gathers, false);
    text += "\r\n\t\tmask='";
    text += luaEscape(areaStr);
    text += "',";
    text += kEnd;
    return text;
}

nlohmann::ordered_json Scene::ToServerJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order of keys
    // in the file.
    nlohmann::ordered_json j;
    // The id is written as a string, "1001" for 1001, while the sizes below stay numbers.
    j["id"] = intText(sceneId);
    j["sceneName"] = sceneName;
    j["width"] = width;
    j["height"] = height;
    j["altitude"] = altitude;
    j["monsters"] = jsonArray(monsterSpawns);
    j["collects"] = jsonArray(gathers);
    j["points"] = jsonArray(points);
    j["areas"] = jsonArray(areas);
    j["otherObjs"] = jsonArray(otherObjs);
    return j;
}

std::string Scene::ToLuaClient() const {
    std::string text = mapsHeader(*this);
    appendRecords(text, "\r\n\t\tpoints={", points, false);
    appendRecords(text, "\r\n\t\tmonsterSpawns={", monsterSpawns, false);
    appendRecords(text, "\r\n\t\totherObjs={", otherObjs, false);
    appendRecords(text, "\r\n\t\tcollects={", gathers, false);
    // Areas take the config form here as well, unlike the lists above.
    appendRecords(text, "\r\n\t\tareas={", areas, true);
    text += kEnd;
    return text;
}

std::string Scene::ToLuaConfig() const {
    // Not mapsHeader: this entry has a bare indented key and also carries the display name.
    std::string text = fmt::format(
        "\t[{0}]={{\r\n\t\tsceneId={1},\r\n\t\tsceneName='{2}',\r\n\t\twidth={3},\r\n\t\t"
        "height={4},\r\n\t\tname='{5}',\r\n\t\taltitude={6},",
        sceneId, sceneId, luaEscape(sceneName), width, height, luaEscape(name), altitude);
    appendRecords(text, "\r\n\t\tpoints={", points, true);
    appendRecords(text, "\r\n\t\tmonsterSpawns={", monsterSpawns, true);
    appendRecords(text, "\r\n\t\totherObjs={", otherObjs, true);
    appendRecords(text, "\r\n\t\tareas={", areas, true);
    appendRecords(text, "\r\n\t\tgathers={", gathers, true);
    // Ends with a comma and a line break, unlike kEnd, so the entry can stand among others in an
    // enclosing table.
    text += "\r\n\t\t},\r\n";
    return text;
}

}  // namespace scene::SceneEditor
