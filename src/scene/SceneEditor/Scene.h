#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "scene/SceneEditor/Area.h"
#include "scene/SceneEditor/Gather.h"
#include "scene/SceneEditor/OtherObj.h"
#include "scene/SceneEditor/Point.h"
#include "scene/SceneEditor/Spawn.h"

namespace scene::SceneEditor {

// The layout of one map: its monster spawns, areas, points, other objects and collection
// points, written out for the game server and the client's data (ToLuaServer, ToServerJson,
// ToLuaClient, ToLuaConfig). The scene owns its lists and their records; the engine objects
// belong to the editing scene and are only referenced.
class Scene {
public:
    Scene() = default;
    Scene(Scene&&) = default;
    Scene& operator=(Scene&&) = default;

    // 1 for an empty list, else the largest index (or 1 when that is smaller) plus 1.
    template <class List>
    static std::int32_t GetMaxIndex(const List& list) {
        if (std::empty(list)) return 1;
        std::int32_t largest = 1;
        for (const auto& record : list) largest = std::max(largest, record->index());
        return largest + 1;
    }
    // GetMaxIndex of the list of kind T; 1 for any other kind.
    template <class T>
    std::int32_t GetMaxIndex() const {
        if constexpr (std::is_same_v<T, Spawn>) {
            return GetMaxIndex(monsterSpawns);
        } else if constexpr (std::is_same_v<T, Area>) {
            return GetMaxIndex(areas);
        } else if constexpr (std::is_same_v<T, Point>) {
            return GetMaxIndex(points);
        } else if constexpr (std::is_same_v<T, OtherObj>) {
            return GetMaxIndex(otherObjs);
        } else if constexpr (std::is_same_v<T, Gather>) {
            return GetMaxIndex(gathers);
        } else {
            return 1;
        }
    }
    // A new record of kind T numbered after its list, with the kind's defaults, not yet in
    // the list (the caller adds it); none for any other kind.
    template <class T>
    std::unique_ptr<T> CreateBaseObj() const {
        if constexpr (std::is_same_v<T, Spawn> || std::is_same_v<T, Area> ||
                      std::is_same_v<T, Point> || std::is_same_v<T, OtherObj> ||
                      std::is_same_v<T, Gather>) {
            return std::make_unique<T>(GetMaxIndex<T>());
        } else {
            return nullptr;
        }
    }

    // A scene with this one's identity and copies of all its records, each keeping its index
    // and its engine object references; the scene's own engine object comes along only with
    // copyGo, the grid object always. The area mask and the grid size are not copied.
    Scene Clone(bool copyGo) const;

    // The map's entry of the server's Lua text: spawns, gathers and the area mask.
    std::string ToLuaServer() const;
    // The map's object of the server's JSON.
    nlohmann::ordered_json ToServerJson() const;
    // The map's entry of the client's map data.
    std::string ToLuaClient() const;
    // The map's entry of the client's scene configuration (full records).
    std::string ToLuaConfig() const;

    std::int32_t sceneId = 0;
    std::string sceneName;  // engine scene name
    std::string name;       // display name
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t altitude = 0;
    std::vector<std::unique_ptr<Spawn>> monsterSpawns;
    std::vector<std::unique_ptr<Area>> areas;
    std::vector<std::unique_ptr<Point>> points;
    std::vector<std::unique_ptr<OtherObj>> otherObjs;
    std::vector<std::unique_ptr<Gather>> gathers;
    engine::Ref<engine::Object> _gridGo;
    std::int32_t grid = 10;
    engine::Ref<engine::Object> go;
    std::string areaStr;  // the area mask text
};

}  // namespace scene::SceneEditor
