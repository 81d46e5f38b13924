// The template component kinds of the physics facility (docs/packages.md).

#include <cmath>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GroundGeometry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {
namespace {

void readCollider(Collider& c, const ComponentFields& f) {
    c.center = f.vec3("center", c.center);
    c.isTrigger = f.flag("isTrigger", c.isTrigger);
}

void writeCollider(const Collider& c, FieldWriter& w) {
    w.vec3("center", c.center);
    w.flag("isTrigger", c.isTrigger);
}

// Triangles as "vertices" (x, y, z each) and "triangles" (three vertex numbers each), or a
// height grid as "columns", "rows", "step" and "heights". What does not make ground is
// reported and leaves the ground empty.
void readGround(GroundGeometry& g, const ComponentFields& f) {
    g.walkable = f.flag("walkable", g.walkable);
    g.area = f.integer("area", g.area);
    if (g.area < 0 || g.area >= GroundGeometry::kAreaCount) {
        Log::warn("GroundGeometry on {}: area {} is not 0 to 15, 0 taken", f.object().name(),
                  g.area);
        g.area = 0;
    }
    auto refuse = [&](const char* why) {
        Log::warn("GroundGeometry on {}: {}; it has no triangles", f.object().name(), why);
    };
    if (f.has("heights")) {
        if (!g.setHeightGrid(f.integer("columns"), f.integer("rows"), f.number("step"),
                             f.numbers("heights")))
            refuse("the height grid does not fit its columns, rows and step");
        return;
    }
    const std::vector<float> coords = f.numbers("vertices");
    const std::vector<float> corners = f.numbers("triangles");
    if (coords.size() % 3 != 0) return refuse("the vertices are not in threes");
    std::vector<glm::vec3> vertices;
    vertices.reserve(coords.size() / 3);
    for (std::size_t i = 0; i + 2 < coords.size(); i += 3)
        vertices.emplace_back(coords[i], coords[i + 1], coords[i + 2]);
    std::vector<std::uint32_t> indices;
    indices.reserve(corners.size());
    for (float c : corners) {
        if (!(c >= 0.0f) || c >= 16777216.0f || std::floor(c) != c)
            return refuse("a triangle corner is not a vertex number");
        indices.push_back(static_cast<std::uint32_t>(c));
    }
    if (!g.setTriangles(std::move(vertices), std::move(indices)))
        refuse("the triangles do not fit the vertices");
}

void writeGround(const GroundGeometry& g, FieldWriter& w) {
    w.flag("walkable", g.walkable);
    w.integer("area", g.area);
    if (g.gridColumns() > 0) {
        w.integer("columns", g.gridColumns());
        w.integer("rows", g.gridRows());
        w.number("step", g.gridStep());
        w.numbers("heights", g.gridHeights());
        return;
    }
    std::vector<float> coords;
    coords.reserve(g.vertices().size() * 3);
    for (const glm::vec3& v : g.vertices()) coords.insert(coords.end(), {v.x, v.y, v.z});
    w.numbers("vertices", coords);
    std::vector<float> corners(g.indices().begin(), g.indices().end());
    w.numbers("triangles", corners);
}

}  // namespace

void registerPhysicsKinds(ComponentRegistry& kinds) {
    kinds.add<BoxCollider>(
        "BoxCollider",
        [](Object& o, const ComponentFields& f) -> BoxCollider& {
            auto& c = o.addBehaviour<BoxCollider>();
            readCollider(c, f);
            c.size = f.vec3("size", c.size);
            return c;
        },
        [](const BoxCollider& c, FieldWriter& w) {
            writeCollider(c, w);
            w.vec3("size", c.size);
        });
    kinds.add<SphereCollider>(
        "SphereCollider",
        [](Object& o, const ComponentFields& f) -> SphereCollider& {
            auto& c = o.addBehaviour<SphereCollider>();
            readCollider(c, f);
            c.radius = f.number("radius", c.radius);
            return c;
        },
        [](const SphereCollider& c, FieldWriter& w) {
            writeCollider(c, w);
            w.number("radius", c.radius);
        });
    kinds.add<CapsuleCollider>(
        "CapsuleCollider",
        [](Object& o, const ComponentFields& f) -> CapsuleCollider& {
            auto& c = o.addBehaviour<CapsuleCollider>();
            readCollider(c, f);
            c.radius = f.number("radius", c.radius);
            c.height = f.number("height", c.height);
            c.direction = f.integer("direction", c.direction);
            return c;
        },
        [](const CapsuleCollider& c, FieldWriter& w) {
            writeCollider(c, w);
            w.number("radius", c.radius);
            w.number("height", c.height);
            w.integer("direction", c.direction);
        });
    kinds.add<CharacterController>(
        "CharacterController",
        [](Object& o, const ComponentFields& f) -> CharacterController& {
            auto& c = o.addBehaviour<CharacterController>();
            c.center = f.vec3("center", c.center);
            c.radius = f.number("radius", c.radius);
            c.height = f.number("height", c.height);
            c.slopeLimit = f.number("slopeLimit", c.slopeLimit);
            c.stepOffset = f.number("stepOffset", c.stepOffset);
            c.skinWidth = f.number("skinWidth", c.skinWidth);
            return c;
        },
        [](const CharacterController& c, FieldWriter& w) {
            w.vec3("center", c.center);
            w.number("radius", c.radius);
            w.number("height", c.height);
            w.number("slopeLimit", c.slopeLimit);
            w.number("stepOffset", c.stepOffset);
            w.number("skinWidth", c.skinWidth);
        });
    kinds.add<GroundGeometry>(
        "GroundGeometry",
        [](Object& o, const ComponentFields& f) -> GroundGeometry& {
            auto& g = o.addBehaviour<GroundGeometry>();
            readGround(g, f);
            return g;
        },
        writeGround);
}

}  // namespace engine
