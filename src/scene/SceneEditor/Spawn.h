#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "scene/SceneEditor/BaseObj.h"

namespace scene::SceneEditor {

// A monster spawn: what spawns, how often and how many, with its patrol or extra positions.
class Spawn final : public BaseObj {
public:
    explicit Spawn(std::int32_t index) : BaseObj(index) {}

    std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const override;
    std::string ToLuaStr(bool isConfig) const override;
    nlohmann::ordered_json ToJsonStr() const override;

    // With an engine object only: a child marker at `pos` goes into posGoList and `pos` into
    // posList, both at `index` (at most their length; beyond it is a programming error), and
    // the markers are renamed.
    void AddPoint(const glm::vec3& pos, std::int32_t index);
    // With an engine object only: a child marker at `pos`, appended to posGoList alone.
    void AddPointTemp(const glm::vec3& pos);
    // Names every live child marker by its place in posGoList, counted from 1.
    void UpdateName();
    // "x,z" of each position (rounded), joined by "|".
    std::string GetPosStr() const;

    std::int32_t objectId = 0;  // monster type
    bool allowRefresh = true;
    std::int32_t interval = 1000;
    std::int32_t num = 1;
    std::int32_t historytotalnum = 0;
    float radius = 0;
    std::int32_t areaId = 0;
    float doorRadius = 0;
    std::int32_t eulerAngles = 0;
    bool allowAngles = false;
    std::vector<glm::vec3> posList;
    std::vector<engine::Ref<engine::Object>> posGoList;

private:
    engine::Object& createChild(const glm::vec3& pos);
};

}  // namespace scene::SceneEditor
