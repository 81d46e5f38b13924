// The stored form of a built navigation mesh (docs/packages.md, "Navigation meshes").
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/ByteCodec.h"
#include "engine/NavMesh.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'G', 'C', 'N', 'M'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kNone = 0xffff;  // no corner, or no neighbour
constexpr std::uint16_t kPortal = 0x8000;
constexpr std::uint16_t kNoSide = 0xf;
// The farthest a tile's place may lie from the first tile; its neighbours' places stay
// far inside an int.
constexpr std::int32_t kMostTilePlace = 1 << 20;
// Cell sizes and tile widths a mesh may have: Detour divides by them and turns the quotients
// into integers.
constexpr float kLeastSize = 1e-3f;
constexpr float kMostSize = 1e4f;
// Detour quantises a tile's extent in cells to 16 bits, and a detail vertex's offset from
// the tile's corner in cells to an int.
constexpr double kMostTileCells = 65535.0;
constexpr double kMostDetailCells = 1e9;

// A detail triangle's edge flags, two bits per edge: bit 0 of each marks an edge on the
// polygon's border. Detour's nearest point on a polygon needs one such edge.
constexpr std::uint8_t kAnyBorderEdge = 0x15;

constexpr std::size_t kMinTile = 4 + 4 + 6 * 4 + 4 + 4 + 4 + 4;
constexpr std::size_t kMinPolygonDetail = 4 * 4;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool sizeInRange(float v) {
    return v >= kLeastSize && v <= kMostSize;
}

glm::vec3 readVec3(ByteReader& r) {
    glm::vec3 v;
    v.x = r.f32();
    v.y = r.f32();
    v.z = r.f32();
    return v;
}

void writeVec3(ByteWriter& w, const glm::vec3& v) {
    w.f32(v.x);
    w.f32(v.y);
    w.f32(v.z);
}

// A polygon is convex and not flat across (x and z), its corners wound as Recast winds them
// (clockwise seen from above) and none repeated: a ray along the mesh leaves it for good.
bool convex(const NavMeshTiles::Tile& t, const std::uint16_t* p, int corners) {
    auto at = [&](int k) {
        const std::size_t v = std::size_t{p[k % corners]} * 3;
        return std::pair<std::int64_t, std::int64_t>(t.vertices[v], t.vertices[v + 2]);
    };
    std::int64_t area = 0;
    for (int k = 0; k < corners; ++k) {
        const auto [x0, z0] = at(k);
        const auto [x1, z1] = at(k + 1);
        const auto [x2, z2] = at(k + 2);
        if (x0 == x1 && z0 == z1) return false;
        if ((x1 - x0) * (z2 - z1) - (z1 - z0) * (x2 - x1) > 0) return false;
        area += x0 * z1 - x1 * z0;
    }
    return area < 0;
}

// A tile's polygons hold together: corners and neighbours in range, the unused slots after
// the last corner empty, and each polygon's height detail within the detail lists, with at
// least one triangle and a border edge among them (Detour's nearest point on a polygon walks
// the border edges of its detail triangles).
bool checkPolygons(ByteReader& r, const NavMeshTiles::Tile& t, int nvp) {
    const std::size_t vertices = t.vertices.size() / 3;
    const std::size_t polygons = t.areas.size();
    const std::size_t detailVertices = t.detailVertices.size() / 3;
    const std::size_t detailTriangles = t.detailTriangles.size() / 4;
    std::size_t uniqueDetail = 0;
    for (std::size_t i = 0; i < polygons; ++i) {
        const std::uint16_t* p = &t.polygons[i * static_cast<std::size_t>(nvp) * 2];
        int corners = 0;
        while (corners < nvp && p[corners] != kNone) ++corners;
        if (corners < 3) {
            r.fail(fmt::format("polygon {} has {} corners", i, corners));
            return false;
        }
        for (int j = 0; j < nvp; ++j) {
            const std::uint16_t corner = p[j];
            const std::uint16_t next = p[nvp + j];
            if (j >= corners) {
                if (corner != kNone || next != kNone) {
                    r.fail(fmt::format("polygon {} has a slot after its last corner", i));
                    return false;
                }
                continue;
            }
            if (corner >= vertices) {
                r.fail(fmt::format("polygon {} names vertex {} of {}", i, corner, vertices));
                return false;
            }
            const bool fine = (next & kPortal) != 0 ? ((next & 0xf) <= 3 || (next & 0xf) == kNoSide)
                                                    : next < polygons;
            if (!fine) {
                r.fail(fmt::format("polygon {} has a neighbour {:#x} out of range", i, next));
                return false;
            }
        }
        if (!convex(t, p, corners)) {
            r.fail(fmt::format("polygon {} is not convex", i));
            return false;
        }
        for (int j = 0; j < corners; ++j) {
            const std::uint16_t next = p[nvp + j];
            if ((next & kPortal) != 0) continue;
            // The neighbour across the edge from corner a to corner b has the edge from b to
            // a, with this polygon across it.
            const std::uint16_t a = p[j], b = p[(j + 1) % corners];
            const std::uint16_t* q = &t.polygons[next * static_cast<std::size_t>(nvp) * 2];
            bool back = false;
            for (int k = 0; k < nvp && q[k] != kNone && !back; ++k) {
                const int following = k + 1 < nvp && q[k + 1] != kNone ? k + 1 : 0;
                back = q[k] == b && q[following] == a && q[nvp + k] == i;
            }
            if (!back) {
                r.fail(
                    fmt::format("polygon {} and its neighbour {} do not share an edge", i, next));
                return false;
            }
        }
        if (t.areas[i] >= NavMeshSource::kAreaCount) {
            r.fail(fmt::format("polygon {} has area {}", i, t.areas[i]));
            return false;
        }
        const std::uint32_t* d = &t.detailMeshes[i * 4];
        const std::uint64_t vertexBase = d[0], vertexCount = d[1], triangleBase = d[2],
                            triangleCount = d[3];
        if (vertexCount < static_cast<std::uint64_t>(corners) || vertexCount - corners > 255 ||
            vertexBase + vertexCount > detailVertices || triangleCount < 1 || triangleCount > 255 ||
            triangleBase + triangleCount > detailTriangles) {
            r.fail(fmt::format("polygon {} has its height detail out of range", i));
            return false;
        }
        uniqueDetail += static_cast<std::size_t>(vertexCount) - static_cast<std::size_t>(corners);
        bool border = false;
        for (std::uint64_t k = triangleBase; k < triangleBase + triangleCount; ++k) {
            const std::uint8_t* tri = &t.detailTriangles[static_cast<std::size_t>(k) * 4];
            if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount) {
                r.fail(fmt::format("polygon {} has a detail triangle out of range", i));
                return false;
            }
            border = border || (tri[3] & kAnyBorderEdge) != 0;
        }
        if (!border) {
            r.fail(fmt::format("polygon {} has no border edge in its height detail", i));
            return false;
        }
    }
    if (uniqueDetail >= kNone) {
        r.fail("a tile has too many detail vertices");
        return false;
    }
    return true;
}

bool readTile(ByteReader& r, NavMeshTiles::Tile& t, const NavMeshTiles& mesh) {
    t.x = r.i32();
    t.z = r.i32();
    t.bmin = readVec3(r);
    t.bmax = readVec3(r);
    if (r.failed()) return false;
    if (t.x < 0 || t.z < 0 || t.x > kMostTilePlace || t.z > kMostTilePlace) {
        r.fail(fmt::format("tile place ({}, {}) out of range", t.x, t.z));
        return false;
    }
    if (!finite(t.bmin) || !finite(t.bmax)) {
        r.fail("a tile's bounds are not finite");
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        // Detour measures all three axes in cells across.
        const double extent = static_cast<double>(t.bmax[k]) - t.bmin[k];
        if (!(extent >= 0.0) || extent / mesh.cellSize > kMostTileCells) {
            r.fail("a tile's bounds are out of range");
            return false;
        }
    }
    const std::uint32_t vertices = r.count(3 * 2, "vertex");
    if (r.failed()) return false;
    if (vertices == 0 || vertices >= kNone) {
        r.fail(fmt::format("a tile has {} vertices", vertices));
        return false;
    }
    t.vertices.resize(std::size_t{vertices} * 3);
    for (std::uint16_t& v : t.vertices) v = r.u16();
    if (r.failed()) return false;
    // A polygon's corners lie within its tile's bounds, give or take a cell. A corner far
    // outside lays the tile over its neighbours, and a ray along the mesh can then pass from
    // one to the other and back without end.
    for (std::size_t i = 0; i < t.vertices.size(); ++i) {
        const int axis = static_cast<int>(i % 3);
        const double cell = axis == 1 ? mesh.cellHeight : mesh.cellSize;
        const double most = (static_cast<double>(t.bmax[axis]) - t.bmin[axis]) / cell + 1.0;
        if (t.vertices[i] > most) {
            r.fail(fmt::format("vertex {} lies outside its tile", i / 3));
            return false;
        }
    }

    const std::size_t nvp = static_cast<std::size_t>(mesh.vertsPerPoly);
    const std::uint32_t polygons = r.count(nvp * 2 * 2 + 1 + kMinPolygonDetail, "polygon");
    if (r.failed()) return false;
    if (polygons == 0 || polygons > NavMeshTiles::kMaxPolygons ||
        polygons > (1u << (22 - mesh.tileBits))) {
        r.fail(fmt::format("a tile has {} polygons", polygons));
        return false;
    }
    t.polygons.resize(std::size_t{polygons} * nvp * 2);
    t.areas.resize(polygons);
    for (std::uint32_t i = 0; i < polygons; ++i) {
        for (std::size_t j = 0; j < nvp * 2; ++j) t.polygons[i * nvp * 2 + j] = r.u16();
        t.areas[i] = r.u8();
    }
    t.detailMeshes.resize(std::size_t{polygons} * 4);
    for (std::uint32_t& d : t.detailMeshes) d = r.u32();

    const std::uint32_t detailVertices = r.count(3 * 4, "detail vertex");
    if (r.failed()) return false;
    t.detailVertices.resize(std::size_t{detailVertices} * 3);
    for (std::size_t i = 0; i < t.detailVertices.size(); ++i) {
        const float v = r.f32();
        const int axis = static_cast<int>(i % 3);
        const double cells = (static_cast<double>(v) - t.bmin[axis]) / mesh.cellSize;
        if (!std::isfinite(v) || !(std::abs(cells) <= kMostDetailCells)) {
            r.fail(fmt::format("detail vertex {} is not finite or lies too far off", i / 3));
            return false;
        }
        t.detailVertices[i] = v;
    }
    const std::uint32_t detailTriangles = r.count(4, "detail triangle");
    if (r.failed()) return false;
    t.detailTriangles.resize(std::size_t{detailTriangles} * 4);
    for (std::uint8_t& b : t.detailTriangles) b = r.u8();
    if (r.failed()) return false;
    return checkPolygons(r, t, mesh.vertsPerPoly);
}

}  // namespace

std::vector<std::uint8_t> NavMeshTiles::serialise() const {
    ByteWriter w;
    w.bytes({reinterpret_cast<const std::uint8_t*>(kMagic), 4});
    w.u16(kVersion);
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(source));
    w.u32(static_cast<std::uint32_t>(source >> 32));
    writeVec3(w, origin);
    w.f32(tileWidth);
    w.u8(static_cast<std::uint8_t>(tileBits));
    w.u8(static_cast<std::uint8_t>(vertsPerPoly));
    for (const float f : {cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb}) w.f32(f);
    w.u32(static_cast<std::uint32_t>(tiles.size()));
    const auto nvp = static_cast<std::size_t>(vertsPerPoly);
    for (const Tile& t : tiles) {
        w.i32(t.x);
        w.i32(t.z);
        writeVec3(w, t.bmin);
        writeVec3(w, t.bmax);
        w.u32(static_cast<std::uint32_t>(t.vertices.size() / 3));
        for (const std::uint16_t v : t.vertices) w.u16(v);
        w.u32(static_cast<std::uint32_t>(t.areas.size()));
        for (std::size_t i = 0; i < t.areas.size(); ++i) {
            for (std::size_t j = 0; j < nvp * 2; ++j) w.u16(t.polygons[i * nvp * 2 + j]);
            w.u8(t.areas[i]);
        }
        for (const std::uint32_t d : t.detailMeshes) w.u32(d);
        w.u32(static_cast<std::uint32_t>(t.detailVertices.size() / 3));
        for (const float f : t.detailVertices) w.f32(f);
        w.u32(static_cast<std::uint32_t>(t.detailTriangles.size() / 4));
        w.bytes(t.detailTriangles);
    }
    return std::move(w.out);
}

std::optional<NavMeshTiles> NavMeshTiles::parse(std::span<const std::uint8_t> bytes,
                                                std::string* error) {
    ByteReader r(bytes);
    auto refuse = [&]() -> std::optional<NavMeshTiles> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    const auto magic = r.take(4);
    if (r.failed() || std::memcmp(magic.data(), kMagic, 4) != 0) {
        r.fail("not a navigation mesh (bad magic)");
        return refuse();
    }
    const std::uint16_t version = r.u16();
    const std::uint16_t flags = r.u16();
    if (!r.failed() && version != kVersion) r.fail(fmt::format("unsupported version {}", version));
    if (!r.failed() && flags != 0) r.fail(fmt::format("unknown flags {}", flags));
    NavMeshTiles m;
    const std::uint64_t low = r.u32();
    m.source = low | static_cast<std::uint64_t>(r.u32()) << 32;
    m.origin = readVec3(r);
    m.tileWidth = r.f32();
    m.tileBits = r.u8();
    m.vertsPerPoly = r.u8();
    m.cellSize = r.f32();
    m.cellHeight = r.f32();
    m.agentHeight = r.f32();
    m.agentRadius = r.f32();
    m.agentMaxClimb = r.f32();
    if (r.failed()) return refuse();
    if (!finite(m.origin) || !sizeInRange(m.tileWidth) || !sizeInRange(m.cellSize) ||
        !sizeInRange(m.cellHeight) || !std::isfinite(m.agentHeight) || m.agentHeight < 0.0f ||
        !std::isfinite(m.agentRadius) || m.agentRadius < 0.0f || !std::isfinite(m.agentMaxClimb) ||
        m.agentMaxClimb < 0.0f) {
        r.fail("a setting of the mesh is out of range or not finite");
        return refuse();
    }
    if (m.tileBits > kMaxTileBits || m.vertsPerPoly < 3 || m.vertsPerPoly > 6) {
        r.fail(fmt::format("{} tile bits or {} corners per polygon out of range", m.tileBits,
                           m.vertsPerPoly));
        return refuse();
    }
    const std::uint32_t count = r.count(kMinTile, "tile");
    if (r.failed()) return refuse();
    if (count == 0 || count > (1u << m.tileBits)) {
        r.fail(fmt::format("{} tiles for {} tile bits", count, m.tileBits));
        return refuse();
    }
    m.tiles.resize(count);
    std::set<std::pair<std::int32_t, std::int32_t>> places;
    for (Tile& t : m.tiles) {
        if (!readTile(r, t, m)) return refuse();
        if (!places.emplace(t.x, t.z).second) {
            r.fail(fmt::format("tile ({}, {}) stored twice", t.x, t.z));
            return refuse();
        }
    }
    if (r.remaining() != 0) {
        r.fail(fmt::format("{} bytes left over", r.remaining()));
        return refuse();
    }
    return m;
}

}  // namespace engine
