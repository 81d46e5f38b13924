#include "engine/TreeDump.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/TemplateData.h"
#include "engine/World.h"

namespace engine {
namespace {

bool gone(const Object& o) {
    return !o.alive() || o.destroyRequested();
}

// Four decimals at most, no trailing zeros, no "-0".
std::string round4(float v) {
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    if (r == 0.0) r = 0.0;
    std::string s = fmt::format("{:.4f}", r);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string vec(const glm::vec3& v) {
    return fmt::format("[{},{},{}]", round4(v.x), round4(v.y), round4(v.z));
}

// Angles that round to 360 read as 0, like every other angle read back.
glm::vec3 angles(glm::vec3 e) {
    for (int i = 0; i < 3; ++i) {
        if (std::round(static_cast<double>(e[i]) * 10000.0) / 10000.0 >= 360.0) e[i] = 0.0f;
    }
    return e;
}

std::string value(const std::string& v) {
    bool plain = !v.empty();
    for (unsigned char c : v) {
        if (c <= ' ' || c == '=' || c == '"' || c == 0x7f) {
            plain = false;
            break;
        }
    }
    return plain ? v
                 : nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void dumpObject(const Object& o, int depth, std::string& out) {
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out += fmt::format("{}{} active={}/{} layer={} tag={}\n", pad, value(o.name()),
                       o.activeSelf() ? 1 : 0, o.activeInHierarchy() ? 1 : 0, o.layer(),
                       value(o.tag()));
    const Transform& t = o.transform();
    out += fmt::format("{}  local position={} rotation={} scale={}\n", pad, vec(t.localPosition()),
                       vec(angles(t.localEulerAngles())), vec(t.localScale()));
    out += fmt::format("{}  world position={} rotation={} scale={}\n", pad, vec(t.position()),
                       vec(angles(t.eulerAngles())), vec(t.lossyScale()));
    for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
        const Behaviour* b = o.behaviour(i);
        if (b == nullptr || !b->alive()) continue;
        const TemplateComponent c = describeComponent(*b);
        const bool data = dynamic_cast<const TemplateData*>(b) != nullptr;
        out += fmt::format("{}  [{}{}]", pad, c.type, data ? " data" : "");
        for (const auto& f : c.fields) out += fmt::format(" {}={}", value(f.name), value(f.value));
        out += '\n';
    }
    for (const Object* child : o.children()) {
        if (!gone(*child)) dumpObject(*child, depth + 1, out);
    }
}

}  // namespace

TemplateNode snapshot(const Object& o) {
    TemplateNode node;
    node.name = o.name();
    node.active = o.activeSelf();
    node.layer = o.layer();
    node.tag = o.tag();
    node.position = o.transform().localPosition();
    node.rotation = o.transform().localEulerAngles();
    node.scale = o.transform().localScale();
    for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
        const Behaviour* b = o.behaviour(i);
        if (b != nullptr && b->alive()) node.components.push_back(describeComponent(*b));
    }
    for (const Object* child : o.children()) {
        if (!gone(*child)) node.children.push_back(snapshot(*child));
    }
    return node;
}

std::string dumpTree(const Object& object) {
    std::string out;
    dumpObject(object, 0, out);
    return out;
}

std::string dumpWorld(const World& world) {
    std::string out;
    for (const Object* root : world.roots()) {
        if (!gone(*root)) dumpObject(*root, 0, out);
    }
    return out;
}

}  // namespace engine
