#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace scene::SceneEditor {

// The kinds of area. The values are flag-like; an enumerator's name is also the label text
// of its markers.
enum class AreaType : std::int32_t {
    不可走 = 0,
    可走 = 1,
    安全区域 = 2,
    PK区域 = 4,
    恶意PK区域 = 8,
    摆摊区域 = 16,
    活动占领区域 = 20,
    自由交易区域 = 32,
    BOSS区域 = 64,
    宴会区域 = 128,
    触发区域 = 256,
    音乐区域 = 512,
    剧情区域 = 1024,
    区域A = 2048,
    区域B = 4096,
    BOSS和平区域 = 8192,
    竞争区域 = 10,
    竞争区域边缘 = 12,
};

enum class PointType : std::int32_t {
    出生点 = 1,
    复活点 = 2,
    传送点 = 3,
    采集点 = 4,
    传入点 = 5,
    世界地图传入 = 6,
};

enum class OtherType : std::int32_t {
    NPC = 1,
    Item = 2,
    门 = 3,
    篝火 = 4,
    剧情触发点 = 5,
};

// The name of a kind's value; a value without a name gives its decimal text.
std::string typeName(AreaType type);
std::string typeName(PointType type);
std::string typeName(OtherType type);

// One placeable record of a scene layout. The scene owns its records; `go`, the engine
// object that shows the record while it is edited, belongs to the editing scene.
class BaseObj {
public:
    virtual ~BaseObj() = default;
    BaseObj& operator=(const BaseObj&) = delete;

    // The record's number within its own list (see Scene::GetMaxIndex).
    std::int32_t index() const { return index_; }
    void setIndex(std::int32_t index) { index_ = index; }

    // Nothing to draw for any kind.
    virtual void Draw() {}
    // A new record of the same kind with the given index and this one's values; the engine
    // object references come along only with copyGo.
    virtual std::unique_ptr<BaseObj> Clone(std::int32_t index, bool copyGo) const = 0;
    // The record's entry of the Lua texts: the full variant for the configuration text
    // (isConfig), the short one for the server and client map texts.
    virtual std::string ToLuaStr(bool isConfig) const = 0;
    // The record's object of the server JSON.
    virtual nlohmann::ordered_json ToJsonStr() const = 0;

    // Destroys the engine object, if there is one, and forgets it.
    void Delete();

    // World position; the map plane is x and z.
    glm::vec3 pos{0.0f};
    engine::Ref<engine::Object> go;

protected:
    explicit BaseObj(std::int32_t index) : index_(index) {}
    BaseObj(const BaseObj&) = default;

private:
    std::int32_t index_;
};

}  // namespace scene::SceneEditor
