#include "script/PathCalls.h"

#include <cmath>

#include "actor/ActorHelper.h"
#include "control/PathFindingUtils.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

glm::vec3 ground(glm::vec3 point) {
    return control::PathFindingUtils::getRealPos(point, kDown, 200.0f);
}

}  // namespace

glm::vec3 PathCalls::GetRealPosition(float x, float y, float z) {
    return ground({x, y, z});
}

glm::vec3 PathCalls::findPositionWithinRange(float x, float y, float z, float range) {
    if (range == 0.0f) return ground({x, y, z});
    return control::PathFindingUtils::randAround({x, y, z}, range);
}

engine::Object* PathCalls::getHeroGo() {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    return hero ? &hero->object() : nullptr;
}

std::string PathCalls::seekPath(float x, float y, float z) {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    if (hero == nullptr) return {};
    const glm::vec3 from = hero->transform().position();
    return seekPath(from.x, from.y, from.z, x, y, z);
}

std::string PathCalls::seekPath(float sx, float sy, float sz, float tx, float ty, float tz) {
    const glm::vec3 target = ground({tx, ty, tz});
    const glm::vec3 source = ground({sx, sy, sz});
    std::vector<glm::vec3> corners;
    if (!control::PathFindingUtils::seekPath(source, target, corners, -1, 7.0f) || corners.empty())
        return {};
    return JsonUtil<SimpleVector3>::ListToJson(InterpVector3Path(corners));
}

std::vector<SimpleVector3> PathCalls::InterpVector3Path(const std::vector<glm::vec3>& corners) {
    std::vector<SimpleVector3> out;
    if (corners.empty()) return out;
    out.emplace_back(corners[0].x, corners[0].y, corners[0].z);
    constexpr float kMinStep = 9.0f;
    constexpr float kStepSquared = 169.0f;  // legs are cut into steps of at most 13
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const float px = out.back().x, pz = out.back().z;
        const float dx = corners[i].x - px, dz = corners[i].z - pz;
        const float squared = dx * dx + dz * dz;
        if (std::sqrt(squared) < kMinStep) continue;
        const int n = static_cast<int>(std::ceil(squared / kStepSquared));
        for (int k = 1; k < n; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(n);
            out.emplace_back(px + dx * f, 0.0f, pz + dz * f);
        }
        out.emplace_back(corners[i].x, 0.0f, corners[i].z);
    }
    return out;
}

void PathCalls::heroSeekPathNPC(int32_t npcId, const ScriptValue& func, const ScriptValue& data) {
    CSHelper::heroSeekPathNPC(npcId, func, data);
}

void PathCalls::heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                                     const ScriptValue& data) {
    CSHelper::heroSeekPathPosition(x, y, range, func, data);
}

namespace {

// The scripts hand the corners as a list of vectors and get the points back the same way.
ScriptArgs interpForScripts(const ScriptArgs& corners) {
    std::vector<glm::vec3> points;
    points.reserve(corners.size());
    for (const ScriptValue& c : corners) {
        if (const auto* v = std::get_if<glm::vec3>(&c)) {
            points.push_back(*v);
        } else if (const auto* t = std::get_if<LuaTableRef>(&c); t && *t) {
            auto part = [&](const char* key, int64_t index) {
                ScriptValue value = (*t)->get(key);
                if (!std::holds_alternative<double>(value)) value = (*t)->get(index);
                const auto* d = std::get_if<double>(&value);
                return d ? static_cast<float>(*d) : 0.0f;
            };
            points.emplace_back(part("x", 1), part("y", 2), part("z", 3));
        } else {
            throw lua::ArgError("InterpVector3Path: a corner is not a vector");
        }
    }
    ScriptArgs out;
    for (const SimpleVector3& p : PathCalls::InterpVector3Path(points))
        out.emplace_back(glm::vec3(p.x, p.y, p.z));
    return out;
}

}  // namespace

void PathCalls::Bind(lua_State* L) {
    using P = PathCalls;
    constexpr auto seekFromHero = static_cast<std::string (*)(float, float, float)>(&P::seekPath);
    constexpr auto seekBetween =
        static_cast<std::string (*)(float, float, float, float, float, float)>(&P::seekPath);
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&P::GetRealPosition>("GetRealPosition"),
         lua::fn<&P::findPositionWithinRange>("findPositionWithinRange"),
         lua::fn<&P::getHeroGo>("getHeroGo"), lua::overloads<seekFromHero, seekBetween>("seekPath"),
         lua::fn<&interpForScripts>("InterpVector3Path"),
         lua::fn<&P::heroSeekPathNPC>("heroSeekPathNPC"),
         lua::fn<&P::heroSeekPathPosition>("heroSeekPathPosition")});
}

}  // namespace script
