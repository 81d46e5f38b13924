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

// An area of the navigation mesh: one outside 0 to 15 is reported and 0 taken.
struct AreaCodec : FieldCodec<int> {
    // The range test runs on whatever integer() returns. A value outside it, such as -1, gives a
    // warning and becomes 0, not the fallback.
    int read(const ComponentFields& f, std::string_view n, int fallback) const {
        const int area = f.integer(n, fallback);
        if (area >= 0 && area < GroundGeometry::kAreaCount) return area;
        Log::warn("GroundGeometry on {}: area {} is not 0 to 15, 0 taken", f.object().name(), area);
        return 0;
    }
    // Gives a value that differs from v but is still a valid area: 3 gives 4, and the modulo wraps
    // the highest area round to 0.
    int other(int v) const { return (v + 1) % GroundGeometry::kAreaCount; }
};

// Triangles as "vertices" (x, y, z each) and "triangles" (three vertex numbers each), or a
// height grid as "columns", "rows", "step" and "heights". What does not make ground is
// reported and leaves the ground empty.
void readGround(GroundGeometry& g, const ComponentFields& f) {
    // Returns nothing, so "return refuse(...)" reports and leaves this void function in one
    // statement.
    auto refuse = [&](const char* why) {
        Log::warn("GroundGeometry on {}: {}; it has no triangles", f.object().name(), why);
    };
    // The presence of "heights" picks the form. Once it is there, "vertices" and "triangles" are
    // not looked at, even if setHeightGrid turns the grid down.
    if (f.has("heights")) {
        if (!g.setHeightGrid(f.integer("columns"), f.integer("rows"), f.number("step"),
                             f.numbers("heights")))
            refuse("the height grid does not fit its columns, rows and step");
        return;
    }
    const std::vector<float> coords = f.numbers("vertices");
    const std::vector<float> corners = f.numbers("triangles");
    // Seven numbers leave a remainder of 1 and are refused here, before g is touched.
    if (coords.size() % 3 != 0) return refuse("the vertices are not in threes");
    std::vector<glm::vec3> vertices;
    vertices.reserve(coords.size() / 3);
    for (std::size_t i = 0; i + 2 < coords.size(); i += 3)
        vertices.emplace_back(coords[i], coords[i + 1], coords[i + 2]);
    std::vector<std::uint32_t> indices;
    indices.reserve(corners.size());
    for (float c : corners) {
        // Corners arrive as floats, so each is tested before the cast. Writing the first test as
        // !(c >= 0) also catches NaN, which fails every comparison. Below 16777216 (2 to the 24th)
        // a float holds each whole number exactly; above it, neighbouring vertex numbers would
        // round to the same float. A corner of 2.5 fails because its floor is 2.
        if (!(c >= 0.0f) || c >= 16777216.0f || std::floor(c) != c)
            return refuse("a triangle corner is not a vertex number");
        indices.push_back(static_cast<std::uint32_t>(c));
    }
    // Nothing above checks that the corners come in threes or name vertices that exist; that
    // verdict is left to the result of setTriangles. Both vectors are moved from here and must not
    // be read afterwards.
    if (!g.setTriangles(std::move(vertices), std::move(indices)))
        refuse("the triangles do not fit the vertices");
}

void writeGround(const GroundGeometry& g, FieldWriter& w) {
    // Ground with grid columns is written as its grid alone, without triangles. That puts
    // "heights" among the fields, which sends readGround down its grid branch on the way back.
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
    // The indices are turned into floats because numbers() takes those. The change is exact for
    // indices below 16777216, the same bound readGround sets on a corner.
    std::vector<float> corners(g.indices().begin(), g.indices().end());
    w.numbers("triangles", corners);
}

}  // namespace

void registerPhysicsKinds(ComponentRegistry& kinds) {
    // Built once, on the first call, and shared by the box, sphere and capsule kinds. A field
    // added here reaches those three but not CharacterController, which lists its own fields.
    static const KindFields<Collider> collider = {
        kind::field<&Collider::center, glm::vec3>("center"),
        kind::field<&Collider::isTrigger, bool>("isTrigger"),
    };
    kinds.declare<BoxCollider>(
        "BoxCollider",
        kind::extend<BoxCollider>(collider, {kind::field<&BoxCollider::size, glm::vec3>("size")}));
    kinds.declare<SphereCollider>(
        "SphereCollider", kind::extend<SphereCollider>(
                              collider, {kind::field<&SphereCollider::radius, float>("radius")}));
    kinds.declare<CapsuleCollider>(
        "CapsuleCollider",
        kind::extend<CapsuleCollider>(
            collider, {kind::field<&CapsuleCollider::radius, float>("radius"),
                       kind::field<&CapsuleCollider::height, float>("height"),
                       kind::field<&CapsuleCollider::direction, int>("direction")}));
    // A controller is never a trigger: of the collider's fields it takes the centre alone.
    kinds.declare<CharacterController>("CharacterController",
                                       {kind::field<&Collider::center, glm::vec3>("center"),
                                        kind::field<&CharacterController::radius, float>("radius"),
                                        kind::field<&CharacterController::height, float>("height"),
                                        kind::field<&CharacterController::slopeLimit>("slopeLimit"),
                                        kind::field<&CharacterController::stepOffset>("stepOffset"),
                                        kind::field<&CharacterController::skinWidth>("skinWidth")});
    // The triangles or the height grid are read together, after the area.
    kinds.declare<GroundGeometry>(
        "GroundGeometry", {kind::field<&GroundGeometry::walkable>("walkable"),
                           kind::field<&GroundGeometry::area>("area", AreaCodec{}),
                           kind::custom<GroundGeometry>("vertices", readGround, writeGround)});
}

}  // namespace engine
