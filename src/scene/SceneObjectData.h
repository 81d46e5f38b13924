#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

namespace scene {

// The record of one scene object (portal, area, collection point, door, loot, NPC, birth
// point ...): the registry and the object hold the same instance.
struct SceneObjectData {
    using TouchDelegate = std::function<void(const SceneObjectData&)>;

    static constexpr int32_t TYPE_LOOT = 0;
    static constexpr int32_t TYPE_PORTAL = 1;
    static constexpr int32_t TYPE_COLLECTION_POINT = 2;
    static constexpr int32_t TYPE_DOOR = 3;
    static constexpr int32_t TYPE_AREA = 4;
    static constexpr int32_t TYPE_CAMP_FIRE = 5;
    static constexpr int32_t TYPE_COMMON_ITEM = 6;
    static constexpr int32_t TYPE_BUFF = 7;
    static constexpr int32_t TYPE_DRAMA_TRIGGER = 8;
    static constexpr int32_t TYPE_REBIRTH_POINT = 9;

    int32_t type = 0;
    // Server id of a loot.
    int64_t longId = 1;
    // Object id of the other kinds.
    int64_t objId = -1;
    // Configuration id (scene point, door wave, drama point, collection point, NPC row).
    int32_t id = 0;
    int32_t parm = 0;
    int32_t parm2 = 0;
    // Ground-plane position; the height is found on the ground.
    glm::vec3 pos{0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    // Euler angles in degrees.
    glm::vec3 ratate{0, 0, 0};
    std::string modelName;
    int64_t protect_time = 0;
    std::string name;
    std::string source;
    TouchDelegate onTouchObject;
    bool isMine = false;
};

}  // namespace scene
