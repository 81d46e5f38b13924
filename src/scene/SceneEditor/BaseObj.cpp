#include "scene/SceneEditor/BaseObj.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "scene/SceneEditor/LayoutText.h"

namespace scene::SceneEditor {

namespace {

template <class Type, std::size_t N>
std::string nameIn(const std::array<std::pair<Type, std::string_view>, N>& names, Type type) {
    for (const auto& [value, name] : names) {
        if (value == type) return std::string(name);
    }
    return intText(static_cast<std::int32_t>(type));
}

}  // namespace

std::string typeName(AreaType type) {
    using enum AreaType;
    static constexpr std::array<std::pair<AreaType, std::string_view>, 18> kNames{{
        {不可走, "不可走"},
        {可走, "可走"},
        {安全区域, "安全区域"},
        {PK区域, "PK区域"},
        {恶意PK区域, "恶意PK区域"},
        {摆摊区域, "摆摊区域"},
        {活动占领区域, "活动占领区域"},
        {自由交易区域, "自由交易区域"},
        {BOSS区域, "BOSS区域"},
        {宴会区域, "宴会区域"},
        {触发区域, "触发区域"},
        {音乐区域, "音乐区域"},
        {剧情区域, "剧情区域"},
        {区域A, "区域A"},
        {区域B, "区域B"},
        {BOSS和平区域, "BOSS和平区域"},
        {竞争区域, "竞争区域"},
        {竞争区域边缘, "竞争区域边缘"},
    }};
    return nameIn(kNames, type);
}

std::string typeName(PointType type) {
    using enum PointType;
    static constexpr std::array<std::pair<PointType, std::string_view>, 6> kNames{{
        {出生点, "出生点"},
        {复活点, "复活点"},
        {传送点, "传送点"},
        {采集点, "采集点"},
        {传入点, "传入点"},
        {世界地图传入, "世界地图传入"},
    }};
    return nameIn(kNames, type);
}

std::string typeName(OtherType type) {
    using enum OtherType;
    static constexpr std::array<std::pair<OtherType, std::string_view>, 5> kNames{{
        {NPC, "NPC"},
        {Item, "Item"},
        {门, "门"},
        {篝火, "篝火"},
        {剧情触发点, "剧情触发点"},
    }};
    return nameIn(kNames, type);
}

void BaseObj::Delete() {
    if (engine::Object* object = go.get()) engine::Object::destroy(object);
    go = nullptr;
}

}  // namespace scene::SceneEditor
