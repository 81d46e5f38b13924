/*
 * Turns the world's colliders into a walkable navigation mesh and answers nearest point, path, ray
 * and random point queries on it. Triangles gathered from the world are cut into tiles by Recast,
 * and the tiles are then handed to Detour; tiles stored earlier skip the first step when their
 * fingerprint matches the current ground and settings. The queries of one mesh share its scratch
 * buffers and cached filter, even though they are const, so they must not run at the same time.
 * The current mesh and settings are per-run state, and without a mesh the Navigation queries
 * return false.
 */
#include "engine/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/CharacterController.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace engine {
namespace {

// The most cells (across x and z together) a build may cover.
constexpr double kMaxCells = static_cast<double>(1 << 28);

// The settings and the mesh change separately: editing the settings leaves the current mesh alone
// until the next rebuild.
struct NavigationState {
    NavMeshSettings settings;
    std::shared_ptr<NavMesh> mesh;
};

NavigationState& state() {
    return perRun<NavigationState>();
}

// Passing the free function as a template argument gives each Recast type a deleter without state.
// The early returns in buildTiles rely on it to release whatever has been allocated so far.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield,
                                RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour admits a polygon when one of its flags is in the include set and none is in the exclude
// set. Assembling gives each polygon the single flag 1 << area, so mask 5 admits areas 0 and 2,
// and -1 admits all sixteen.
dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    f.setExcludeFlags(0);
    return f;
}

// An object goes when any of its ancestors does, so the whole parent chain is asked. Without this,
// a rebuild would still count the colliders of objects about to disappear.
bool doomed(const Object& o) {
    for (const Object* p = &o; p != nullptr; p = p->parent())
        if (p->destroyRequested()) return true;
    return false;
}

// The triangles of the source as Recast takes them, with each one's box across.
struct Prepared {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // Recast areas: 0 solid only, 1 + n walkable area n
    std::vector<glm::vec4> bounds;     // min x, min z, max x, max z
    float bmin[3];
    float bmax[3];
};

// Steep and blocked triangles are kept with the null area instead of being dropped, because they
// must still stand as obstacles in the heightfield. Indices are used unchecked here, so the caller
// has to validate them first.
Prepared prepare(const NavMeshSource& src, float maxSlope) {
    Prepared p;
    p.verts.reserve(src.vertices.size() * 3);
    for (const glm::vec3& v : src.vertices) p.verts.insert(p.verts.end(), {v.x, v.y, v.z});
    // The least upward part of a unit normal that still counts as walkable: a limit of 45 degrees
    // gives about 0.707, and 0 degrees gives 1, flat ground only.
    const float walkableY = std::cos(glm::radians(std::clamp(maxSlope, 0.0f, 90.0f)));
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    for (std::size_t t = 0; t < src.triangleCount(); ++t) {
        int i0 = static_cast<int>(src.indices[t * 3]);
        int i1 = static_cast<int>(src.indices[t * 3 + 1]);
        int i2 = static_cast<int>(src.indices[t * 3 + 2]);
        const glm::vec3 &a = src.vertices[i0], &b = src.vertices[i1], &c = src.vertices[i2];
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // Such a triangle has no normal to divide out. The negated test also skips a length that
        // is not a number.
        if (!(len > 0.0f)) continue;  // degenerate
        n /= len;
        if (n.y < 0.0f) {
            std::swap(i1, i2);  // ground faces up, whichever way it was wound
            n = -n;
        }
        const std::uint8_t area = src.areas[t];
        unsigned char rc = RC_NULL_AREA;
        // The shift by one keeps area 0 apart from Recast's null area, which is 0 as well.
        if (area < NavMeshSource::kAreaCount && n.y >= walkableY)
            rc = static_cast<unsigned char>(area + 1);
        p.tris.insert(p.tris.end(), {i0, i1, i2});
        p.areas.push_back(rc);
        const glm::vec3 tmin = glm::min(a, glm::min(b, c));
        const glm::vec3 tmax = glm::max(a, glm::max(b, c));
        p.bounds.emplace_back(tmin.x, tmin.z, tmax.x, tmax.z);
        lo = glm::min(lo, tmin);
        hi = glm::max(hi, tmax);
    }
    // When no triangle was kept, the box is still inside out (FLT_MAX to -FLT_MAX), so callers
    // must check that areas is not empty before using it.
    for (int i = 0; i < 3; ++i) {
        p.bmin[i] = lo[i];
        p.bmax[i] = hi[i];
    }
    return p;
}

}  // namespace

// ---------------------------------------------------------------- NavMeshSource

void NavMeshSource::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                std::uint8_t area) {
    // Read before the insertion, so it names the first of the three new vertices. Vertices are not
    // shared between triangles: a second triangle added to an empty source uses indices 3, 4 and
    // 5.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshSource::addBox(const shapes::Obb& box, std::uint8_t area) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks the side in x, bit 1 in y and bit 2 in z; corner 6 is (-x, +y, +z). The
        // face table below depends on this numbering.
        const glm::vec3 corner((i & 1) ? box.half.x : -box.half.x,
                               (i & 2) ? box.half.y : -box.half.y,
                               (i & 4) ? box.half.z : -box.half.z);
        vertices.push_back(box.toWorld(corner));
    }
    // Two triangles per face: (corner bits) -x, +x, -y, +y, -z, +z.
    static constexpr std::uint32_t kFaces[12][3] = {
        {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
        {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
    };
    // For example the row {1, 3, 7} holds corners that all have bit 0 set, so it lies on the +x
    // face. One area is pushed per triangle to keep three indices to each area.
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        areas.push_back(area);
    }
}

NavMeshSource NavMeshSource::fromWorld(const NavMeshSettings& settings) {
    NavMeshSource src;
    std::uint32_t obstacleMask = 0;
    for (const std::string& name : settings.obstacleLayers) {
        const int layer = Layers::shared().nameToLayer(name);
        // Names that match no layer are ignored, so a misspelt obstacle layer simply blocks
        // nothing.
        if (layer >= 0) obstacleMask |= 1u << layer;
    }
    // Ordered as made, so the same world always gives the same mesh.
    std::vector<Collider*> colliders = PhysicsScene::current().colliders();
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    for (const Collider* c : colliders) {
        if (doomed(c->object())) continue;
        const WorldShape s = c->worldShape();
        // Ground is taken before the solid, body and layer tests, so it counts whatever its layer.
        // Ground that is not walkable still goes in, as blocked.
        if (s.kind == WorldShape::Kind::Ground) {
            const std::uint8_t area =
                s.ground->walkable ? static_cast<std::uint8_t>(std::clamp(s.ground->area, 0, 15))
                                   : kBlocked;
            for (const shapes::Triangle& t : s.ground->worldTriangles())
                src.addTriangle(t.a, t.b, t.c, area);
            continue;
        }
        if (!c->isSolid() || c->isBody()) continue;
        const int layer = c->layer();
        // The range test comes first because shifting a 32-bit value by a negative amount or by 32
        // or more is undefined.
        if (layer < 0 || layer >= 32 || (obstacleMask >> layer & 1u) == 0) continue;
        if (s.kind == WorldShape::Kind::Box) {
            src.addBox(s.box);
        } else {
            // A capsule goes in as its upright bounding box, so it blocks slightly more than its
            // round shape. Centre and half size come from the two corners: 1 to 3 gives centre 2
            // and half size 1.
            const shapes::Aabb b = s.capsule.bounds();
            src.addBox({(b.min + b.max) * 0.5f, glm::mat3(1.0f), (b.max - b.min) * 0.5f});
        }
    }
    return src;
}

// ---------------------------------------------------------------- NavMesh

struct NavMesh::Scratch {
    // The filter of the last area mask asked for (making one sets the cost of every area).
    dtQueryFilter filter = filterFor(-1);
    // Has to name the mask that filter was made from; both start at -1, and filterOf changes them
    // together.
    int filterMask = -1;
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
    std::vector<unsigned char> flags;
    std::vector<dtPolyRef> refs;
};

// Returns the one cached filter by reference. A later call with another mask rewrites that same
// object, so a query must not keep the reference beyond its own run.
const dtQueryFilter& NavMesh::filterOf(int areaMask) const {
    Scratch& w = *scratch_;
    if (w.filterMask != areaMask) {
        w.filter = filterFor(areaMask);
        w.filterMask = areaMask;
    }
    return w.filter;
}

// The query points into the mesh, so it is freed first. Both calls accept null, which lets a mesh
// abandoned halfway through assemble be destroyed as well.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

namespace {

// The return type converts to an empty optional, so a failing step can log its reason and leave in
// one statement.
std::nullopt_t notBuilt(const char* why) {
    Log::warn("navigation mesh not built: {}", why);
    return std::nullopt;
}

std::nullptr_t notAssembled(const char* why) {
    Log::warn("navigation mesh not built: {}", why);
    return nullptr;
}

// Checked when building and again when assembling, because stored tiles reach assemble without
// passing through buildTiles. The upper bound is there because Detour indexes its search nodes
// with 16 bits.
bool querySettingsInRange(const NavMeshSettings& s) {
    return s.maxPathPolygons >= 1 && s.maxSearchNodes >= 1 && s.maxSearchNodes <= 65535;
}

// FNV-1a over the bytes of each value, in order.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each byte is mixed in by xor and then multiplied, so the order of calls is part of the
    // result.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    template <class T>
    void value(const T& v) {
        // Hashes the bytes in memory, so T must have no padding. The result depends on the byte
        // order and on the size of types such as size_t, and 0.0 differs from -0.0.
        bytes(&v, sizeof v);
    }
};

}  // namespace

// Covers the geometry and the settings that shape the tiles. Settings that only steer queries are
// left out, and obstacle layers count through the triangles they contribute. A new setting that
// affects tiles has to be added here, or stored tiles made with another value would still be
// accepted.
std::uint64_t NavMeshSource::fingerprint(const NavMeshSettings& s) const {
    Digest d;
    for (const float f :
         {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
          s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        d.value(f);
    for (const int i : {s.regionMinSize, s.regionMergeSize, s.vertsPerPoly, s.tileSize}) d.value(i);
    // The lengths go in before the arrays, so that values cannot move from one array to the next
    // and give the same byte stream.
    d.value(vertices.size());
    d.bytes(vertices.data(), vertices.size() * sizeof(glm::vec3));
    d.value(indices.size());
    d.bytes(indices.data(), indices.size() * sizeof(std::uint32_t));
    d.bytes(areas.data(), areas.size());
    return d.h;
}

std::shared_ptr<NavMesh> NavMesh::build(const NavMeshSource& source,
                                        const NavMeshSettings& settings) {
    const std::optional<NavMeshTiles> tiles = buildTiles(source, settings);
    return tiles ? assemble(*tiles, settings) : nullptr;
}

// Works on plain data only and touches no Detour mesh, so its result can be stored and assembled
// later. One tile that fails fails the whole build, while a tile with nothing walkable is just
// left out.
std::optional<NavMeshTiles> NavMesh::buildTiles(const NavMeshSource& source,
                                                const NavMeshSettings& settings) {
    const NavMeshSettings& s = settings;
    // Written as !(x > 0), the size tests also refuse values that are not numbers, which would
    // otherwise reach the divisions below.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) ||
        s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f || s.vertsPerPoly < 3 ||
        s.vertsPerPoly > DT_VERTS_PER_POLYGON || s.tileSize < 8 || !querySettingsInRange(s))
        return notBuilt("a setting is out of range");
    // The two checks here make the unchecked indexing in prepare valid.
    if (source.indices.size() != source.areas.size() * 3)
        return notBuilt("the source is malformed");
    for (std::uint32_t i : source.indices)
        if (i >= source.vertices.size()) return notBuilt("the source is malformed");
    const Prepared p = prepare(source, s.agentMaxSlope);
    if (p.areas.empty()) return notBuilt("there is no ground");

    rcConfig base{};
    base.cs = s.cellSize;
    base.ch = s.cellHeight;
    base.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the cells never allow more than the
    // agent can do. With 0.3 high cells, height 2 becomes 7 cells and climb 0.4 becomes 1; with
    // 0.2 wide cells, radius 0.5 becomes 3.
    base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    base.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    base.maxSimplificationError = s.edgeMaxError;
    // The settings give region sizes as the side of a square, while Recast wants a cell count: 8
    // becomes 64.
    base.minRegionArea = s.regionMinSize * s.regionMinSize;
    base.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    base.maxVertsPerPoly = s.vertsPerPoly;
    base.detailSampleDist =
        s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    base.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    base.tileSize = s.tileSize;
    // Each tile is built with extra cells around it, so that erosion by the agent's radius and the
    // region search see the neighbouring ground. Radius 3 gives a border of 6, and a tile of 64
    // cells is then built 76 wide.
    base.borderSize = base.walkableRadius + 3;
    base.width = base.height = s.tileSize + base.borderSize * 2;

    // Cells across and tiles, counted before any of it is made.
    const double cellsX = std::ceil((static_cast<double>(p.bmax[0]) - p.bmin[0]) / s.cellSize);
    const double cellsZ = std::ceil((static_cast<double>(p.bmax[2]) - p.bmin[2]) / s.cellSize);
    // Counted in double, where the product cannot overflow an integer. The negated comparison also
    // refuses a result that is not a number.
    if (!(cellsX * cellsZ <= kMaxCells)) return notBuilt("the ground is too large for its cells");
    // At least one tile, even for ground with no extent along the axis. 130 cells in tiles of 64
    // need 3.
    const int tilesX = std::max(1, static_cast<int>(std::ceil(cellsX / s.tileSize)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil(cellsZ / s.tileSize)));
    const long tiles = static_cast<long>(tilesX) * tilesZ;
    // The bits needed to number the tiles: 5 tiles round up to 8 and take 3 bits. The count is
    // capped before it is narrowed, and the next test refuses counts that the capped bits cannot
    // hold.
    const unsigned int tileBits =
        std::min(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::min(tiles, 1L << 20)))),
                 static_cast<unsigned int>(NavMeshTiles::kMaxTileBits));
    if (tiles > (1L << tileBits)) return notBuilt("the ground is too large for its tiles");
    // Tile and polygon numbers share 22 bits of a 32-bit Detour reference, leaving ten for its
    // salt. With 3 tile bits, a tile may hold 1 << 19 polygons, which is 524288. assemble has to
    // use the same split.
    const int maxPolys = 1 << (22 - tileBits);

    NavMeshTiles out;
    out.source = source.fingerprint(s);
    out.origin = glm::vec3(p.bmin[0], p.bmin[1], p.bmin[2]);
    out.tileWidth = s.tileSize * s.cellSize;
    out.tileBits = static_cast<int>(tileBits);
    out.vertsPerPoly = s.vertsPerPoly;
    out.cellSize = s.cellSize;
    out.cellHeight = s.cellHeight;
    out.agentHeight = s.agentHeight;
    out.agentRadius = s.agentRadius;
    out.agentMaxClimb = s.agentMaxClimb;

    rcContext ctx(false);
    const float tileWorld = s.tileSize * s.cellSize;
    const float border = static_cast<float>(base.borderSize) * s.cellSize;
    // Which triangles each tile (with its border) takes, listed once before the tiles are
    // built.
    auto tileOf = [&](float v, int axis, int count) {
        // The clamp puts a point on the far edge into the last tile, and keeps boxes widened by
        // the border inside the grid.
        const int t = static_cast<int>(std::floor((v - p.bmin[axis]) / tileWorld));
        return std::clamp(t, 0, count - 1);
    };
    // Tile n owns the items from tileStart[n] up to tileStart[n + 1]. The first pass counts one
    // place ahead and the running sum turns the counts into starts: counts 2, 0, 3 become 0, 2, 2,
    // 5. The second pass writes the triangle numbers.
    std::vector<std::uint32_t> tileStart(static_cast<std::size_t>(tiles) + 1, 0u);
    std::vector<std::uint32_t> tileItems;
    for (int pass = 0; pass < 2; ++pass) {
        // The next free place of each tile. It is a copy because the second pass advances it,
        // while tileStart has to stay intact for the build loop.
        std::vector<std::uint32_t> fill(tileStart.begin(), tileStart.end() - 1);
        for (std::size_t t = 0; t < p.areas.size(); ++t) {
            const glm::vec4& b = p.bounds[t];
            // The box keeps its z range in y and w. Widening it by the border lists a triangle in
            // every tile whose bordered area it may touch, so one near an edge appears in several.
            for (int tz = tileOf(b.y - border, 2, tilesZ); tz <= tileOf(b.w + border, 2, tilesZ);
                 ++tz) {
                for (int tx = tileOf(b.x - border, 0, tilesX);
                     tx <= tileOf(b.z + border, 0, tilesX); ++tx) {
                    const std::size_t tile = static_cast<std::size_t>(tz) * tilesX + tx;
                    if (pass == 0) {
                        ++tileStart[tile + 1];
                    } else {
                        tileItems[fill[tile]++] = static_cast<std::uint32_t>(t);
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t i = 0; i + 1 < tileStart.size(); ++i) tileStart[i + 1] += tileStart[i];
            tileItems.resize(tileStart.back());
        }
    }
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            rcConfig cfg = base;
            // The box includes the border on all four sides, matching the widened cfg.width and
            // cfg.height. The height range is that of the whole ground, so cell heights line up
            // between neighbouring tiles.
            cfg.bmin[0] = p.bmin[0] + tx * tileWorld - border;
            cfg.bmin[1] = p.bmin[1];
            cfg.bmin[2] = p.bmin[2] + tz * tileWorld - border;
            cfg.bmax[0] = p.bmin[0] + (tx + 1) * tileWorld + border;
            cfg.bmax[1] = p.bmax[1];
            cfg.bmax[2] = p.bmin[2] + (tz + 1) * tileWorld + border;
            tileTris.clear();
            tileAreas.clear();
            const std::size_t tile = static_cast<std::size_t>(tz) * tilesX + tx;
            for (std::uint32_t k = tileStart[tile]; k < tileStart[tile + 1]; ++k) {
                const std::uint32_t t = tileItems[k];
                tileTris.insert(tileTris.end(), p.tris.begin() + t * 3, p.tris.begin() + t * 3 + 3);
                tileAreas.push_back(p.areas[t]);
            }
            // No ground in this tile is not a failure; the grid simply has a gap here.
            if (tileAreas.empty()) continue;

            Heightfield hf(rcAllocHeightfield());
            if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                            cfg.cs, cfg.ch))
                return notBuilt("Recast could not make a heightfield");
            if (!rcRasterizeTriangles(&ctx, p.verts.data(), static_cast<int>(p.verts.size() / 3),
                                      tileTris.data(), tileAreas.data(),
                                      static_cast<int>(tileAreas.size()), *hf, cfg.walkableClimb))
                return notBuilt("Recast could not rasterize the ground");
            // The order counts: the first filter makes low steps walkable, and the next two then
            // take away ledges and places without headroom. All three must run before compaction,
            // which keeps only the open space above the spans and their areas.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
            Compact chf(rcAllocCompactHeightfield());
            if (!chf ||
                !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
                return notBuilt("Recast could not compact the heightfield");
            // The compact form replaces the heightfield, so its memory is released before the
            // later stages allocate theirs.
            hf.reset();
            // Erosion comes first, so that regions cover only places where the agent's centre
            // fits. The distance field has to exist before the regions are grown from it.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
                !rcBuildDistanceField(&ctx, *chf) ||
                !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                return notBuilt("Recast could not find the regions");
            Contours cset(rcAllocContourSet());
            if (!cset ||
                !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
                return notBuilt("Recast could not trace the contours");
            // Erosion and the region limits can leave nothing in a tile; the others still go on.
            if (cset->nconts == 0) continue;
            PolyMesh pmesh(rcAllocPolyMesh());
            if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
                return notBuilt("Recast could not make the polygons");
            Detail dmesh(rcAllocPolyMeshDetail());
            if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                                 cfg.detailSampleMaxError, *dmesh))
                return notBuilt("Recast could not make the height detail");
            if (pmesh->npolys == 0) continue;
            if (pmesh->npolys > maxPolys || pmesh->npolys > NavMeshTiles::kMaxPolygons)
                return notBuilt("a tile has too many polygons");

            // Everything is copied into plain arrays, because the Recast objects are freed at the
            // end of this iteration. The reference holds only until the next tile is added.
            NavMeshTiles::Tile& made = out.tiles.emplace_back();
            made.x = tx;
            made.z = tz;
            made.bmin = glm::vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]);
            made.bmax = glm::vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]);
            made.vertices.assign(pmesh->verts, pmesh->verts + pmesh->nverts * 3);
            // Each polygon takes twice nvp entries: its vertex indices, then its neighbour data.
            // With 6 vertices to a polygon that is 12 entries.
            made.polygons.assign(pmesh->polys, pmesh->polys + pmesh->npolys * pmesh->nvp * 2);
            // Recast area 1 + n is area n.
            made.areas.resize(static_cast<std::size_t>(pmesh->npolys));
            for (int i = 0; i < pmesh->npolys; ++i)
                made.areas[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(pmesh->areas[i] - 1);
            made.detailMeshes.assign(dmesh->meshes, dmesh->meshes + dmesh->nmeshes * 4);
            made.detailVertices.assign(dmesh->verts, dmesh->verts + dmesh->nverts * 3);
            made.detailTriangles.assign(dmesh->tris, dmesh->tris + dmesh->ntris * 4);
        }
    }
    if (out.tiles.empty()) return notBuilt("nothing is walkable");
    return out;
}

// Checks its input again, since the tiles may have been parsed from stored bytes. A failure
// returns null, and the partly made mesh is released by its shared pointer.
std::shared_ptr<NavMesh> NavMesh::assemble(const NavMeshTiles& tiles,
                                           const NavMeshSettings& settings) {
    if (!querySettingsInRange(settings)) return notAssembled("a setting is out of range");
    if (tiles.tiles.empty()) return notAssembled("nothing is walkable");
    // The range test comes before the shifts that use tileBits, here and in the parameters below.
    if (tiles.tileBits < 0 || tiles.tileBits > NavMeshTiles::kMaxTileBits ||
        tiles.tiles.size() > (std::size_t{1} << tiles.tileBits))
        return notAssembled("the mesh has too many tiles");
    std::shared_ptr<NavMesh> nav(new NavMesh());
    // A copy, so a mesh goes on using the settings it was assembled with even when the current
    // ones change.
    nav->settings_ = settings;
    nav->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Passing the address of x relies on the three floats of a glm vector lying next to each
    // other, as the queries below do too.
    dtVcopy(params.orig, &tiles.origin.x);
    params.tileWidth = params.tileHeight = tiles.tileWidth;
    params.maxTiles = 1 << tiles.tileBits;
    params.maxPolys = 1 << (22 - tiles.tileBits);
    if (nav->mesh_ == nullptr || dtStatusFailed(nav->mesh_->init(&params)))
        return notAssembled("Detour refused the mesh");

    std::vector<unsigned short> flags;
    for (const NavMeshTiles::Tile& t : tiles.tiles) {
        const int polys = static_cast<int>(t.areas.size());
        if (polys > params.maxPolys) return notAssembled("a tile has too many polygons");
        // An area's flag bit selects it in area masks.
        flags.resize(t.areas.size());
        // Area 3 gets flag 8, the bit filterFor looks for. Areas must stay below 16 to fit the
        // 16-bit flags.
        for (std::size_t i = 0; i < t.areas.size(); ++i)
            flags[i] = static_cast<unsigned short>(1u << t.areas[i]);
        dtNavMeshCreateParams cp{};
        cp.verts = t.vertices.data();
        cp.vertCount = static_cast<int>(t.vertices.size() / 3);
        cp.polys = t.polygons.data();
        cp.polyAreas = t.areas.data();
        cp.polyFlags = flags.data();
        cp.polyCount = polys;
        cp.nvp = tiles.vertsPerPoly;
        cp.detailMeshes = t.detailMeshes.data();
        cp.detailVerts = t.detailVertices.data();
        cp.detailVertsCount = static_cast<int>(t.detailVertices.size() / 3);
        cp.detailTris = t.detailTriangles.data();
        cp.detailTriCount = static_cast<int>(t.detailTriangles.size() / 4);
        cp.walkableHeight = tiles.agentHeight;
        cp.walkableRadius = tiles.agentRadius;
        cp.walkableClimb = tiles.agentMaxClimb;
        cp.tileX = t.x;
        // Detour calls the second grid axis y; here it runs along world z.
        cp.tileY = t.z;
        cp.tileLayer = 0;
        dtVcopy(cp.bmin, &t.bmin.x);
        dtVcopy(cp.bmax, &t.bmax.x);
        cp.cs = tiles.cellSize;
        cp.ch = tiles.cellHeight;
        cp.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&cp, &data, &size)) return notAssembled("Detour refused a tile");
        // With this flag Detour owns and frees the data once the tile is in. When adding fails,
        // ownership stays here, so the data is freed by hand.
        if (dtStatusFailed(nav->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return notAssembled("Detour refused a tile");
        }
        nav->polygons_ += polys;
        ++nav->tiles_;
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (nav->query_ == nullptr ||
        dtStatusFailed(nav->query_->init(nav->mesh_, settings.maxSearchNodes)))
        return notAssembled("Detour refused the query");
    nav->scratch_ = std::make_unique<Scratch>();
    // A path visits at most n polygons and its corridor can bend into n + 1 corners, each of three
    // floats. Sizing the buffers here means that queries need not grow them.
    const auto n = static_cast<std::size_t>(settings.maxPathPolygons);
    nav->scratch_->polys.resize(n);
    nav->scratch_->straight.resize((n + 1) * 3);
    nav->scratch_->flags.resize(n + 1);
    nav->scratch_->refs.resize(n + 1);
    return nav;
}

// Finds the closest allowed polygon in a box around the point, then applies the true distance. The
// hit is cleared first, so a failed call leaves no old values in it.
bool NavMesh::samplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                             int areaMask) const {
    hit = NavMeshHit{};
    // Refuses a negative distance and one that is not a number.
    if (!(maxDistance >= 0.0f)) return false;
    const dtQueryFilter& filter = filterOf(areaMask);
    // A distance of 0 would give a box without size, so the search always has a little room; the
    // test below still uses the distance asked for.
    const float r = std::max(maxDistance, 1e-4f);
    const float ext[3] = {r, r, r};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, &filter, &ref, nearest)) || ref == 0)
        return false;
    const glm::vec3 at(nearest[0], nearest[1], nearest[2]);
    const float d = glm::length(at - point);
    // The corners of the search box lie farther out than its half size: at distance 1 they are
    // about 1.73 away. Such a point is refused here.
    if (d > maxDistance) return false;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.position = at;
    hit.normal = glm::vec3(0, 1, 0);
    hit.distance = d;
    // The mask has the same form as the area masks queries take: area 2 gives 4.
    hit.mask = 1 << area;
    hit.hit = true;
    // Kept so that a path to this hit can skip the search for its end polygon.
    hit.polygon = ref;
    return true;
}

bool NavMesh::isWalkable(const glm::vec3& point, int areaMask, float tolerance) const {
    NavMeshHit hit;
    return samplePosition(point, hit, tolerance, areaMask);
}

bool NavMesh::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                            NavMeshPath& path) const {
    path.clearCorners();
    const dtQueryFilter& filter = filterOf(areaMask);
    const float* ext = &settings_.pathEndExtents.x;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    // The statuses are not read, because a search that fails or finds nothing leaves its reference
    // at 0, which the next test catches.
    query_->findNearestPoly(&from.x, ext, &filter, &startRef, start);
    query_->findNearestPoly(&to.x, ext, &filter, &endRef, end);
    if (startRef == 0 || endRef == 0) return false;
    return pathBetween(filter, startRef, start, endRef, end, path);
}

bool NavMesh::calculatePath(const glm::vec3& from, const NavMeshHit& to, int areaMask,
                            NavMeshPath& path) const {
    path.clearCorners();
    const auto endRef = static_cast<dtPolyRef>(to.polygon);
    // Polygon references belong to one mesh, so a hit is accepted only if its reference is valid
    // in this one.
    if (!to.hit || endRef == 0 || !mesh_->isValidPolyRef(endRef)) return false;
    const dtQueryFilter& filter = filterOf(areaMask);
    dtPolyRef startRef = 0;
    float start[3];
    query_->findNearestPoly(&from.x, &settings_.pathEndExtents.x, &filter, &startRef, start);
    if (startRef == 0) return false;
    return pathBetween(filter, startRef, start, endRef, &to.position.x, path);
}

// Works in two steps: findPath gives the corridor of polygons, and findStraightPath pulls it tight
// into corners. A partial path also returns true, so callers who need to arrive must look at the
// status.
bool NavMesh::pathBetween(const dtQueryFilter& filter, std::uint64_t startPoly, const float* start,
                          std::uint64_t endPoly, const float* endPoint, NavMeshPath& path) const {
    const auto startRef = static_cast<dtPolyRef>(startPoly);
    const auto endRef = static_cast<dtPolyRef>(endPoly);
    float end[3] = {endPoint[0], endPoint[1], endPoint[2]};
    Scratch& w = *scratch_;
    int count = 0;
    const dtStatus st = query_->findPath(startRef, endRef, start, end, &filter, w.polys.data(),
                                         &count, static_cast<int>(w.polys.size()));
    if (dtStatusFailed(st) || count == 0) return false;
    // Either Detour reports that it got only part of the way, or the corridor ended before the
    // goal, as it does when the polygon buffer is full.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || w.polys[count - 1] != endRef;
    // Moves the goal to the nearest point on the last polygon reached, so the corners stay inside
    // the corridor. This changes the local copy and not the caller's point.
    if (partial) query_->closestPointOnPoly(w.polys[count - 1], end, end, nullptr);
    int corners = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, w.polys.data(), count,
                                                w.straight.data(), w.flags.data(), w.refs.data(),
                                                &corners, static_cast<int>(w.flags.size()))) ||
        corners == 0)
        return false;
    path.corners.resize(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
        path.corners[static_cast<std::size_t>(i)] =
            glm::vec3(w.straight[i * 3], w.straight[i * 3 + 1], w.straight[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true only when a wall stops the ray. An open ray returns false but still fills in the
// hit, with the far end as its position.
bool NavMesh::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                      int areaMask) const {
    hit = NavMeshHit{};
    const dtQueryFilter& filter = filterOf(areaMask);
    dtPolyRef startRef = 0;
    float start[3];
    query_->findNearestPoly(&from.x, &settings_.pathEndExtents.x, &filter, &startRef, start);
    if (startRef == 0) return false;
    Scratch& w = *scratch_;
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int count = 0;
    if (dtStatusFailed(query_->raycast(startRef, start, &to.x, &filter, &t, normal, w.polys.data(),
                                       &count, static_cast<int>(w.polys.size()))))
        return false;
    const glm::vec3 s(start[0], start[1], start[2]);
    // Detour leaves t at FLT_MAX when the ray arrives; otherwise it is the fraction travelled.
    // From x = 0 to x = 10, a t of 0.25 stops at 2.5.
    const bool blocked = t != FLT_MAX;
    glm::vec3 at = blocked ? s + (to - s) * t : to;
    if (count > 0) {
        // The ray is walked in the ground plane, so the height on the straight line may be off the
        // surface. It is taken from the last polygon visited, or from that polygon's closest point
        // when the height lookup fails.
        float h = at.y;
        if (dtStatusSucceed(query_->getPolyHeight(w.polys[count - 1], &at.x, &h))) {
            at.y = h;
        } else {
            float onPoly[3];
            if (dtStatusSucceed(
                    query_->closestPointOnPoly(w.polys[count - 1], &at.x, onPoly, nullptr)))
                at.y = onPoly[1];
        }
        unsigned char area = 0;
        mesh_->getPolyArea(w.polys[count - 1], &area);
        hit.mask = 1 << area;
    }
    hit.position = at;
    hit.normal = glm::vec3(normal[0], normal[1], normal[2]);
    // Measured from the start as snapped to the mesh, which may differ from the point passed in.
    hit.distance = glm::length(at - s);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::randomPointInCircle(const glm::vec3& center, float radius, glm::vec3& out,
                                  int areaMask) const {
    if (!(radius >= 0.0f)) return false;
    const dtQueryFilter& filter = filterOf(areaMask);
    // Points drawn evenly over the circle, kept where the mesh lies under (or over) them, so
    // the walkable part of the circle is covered evenly.
    const float ext[3] = {1e-3f, settings_.pathEndExtents.y, 1e-3f};
    // A circle with little walkable ground can use up all its tries and return false, with out
    // unchanged.
    for (int i = 0; i < settings_.randomPointTries; ++i) {
        const glm::vec2 u = Random::shared().insideUnitCircle() * radius;
        const glm::vec3 p(center.x + u.x, center.y, center.z + u.y);
        dtPolyRef ref = 0;
        float at[3];
        bool over = false;
        // Without the over test, a point just beside a polygon would be accepted on the strength
        // of the box's small width.
        if (dtStatusSucceed(query_->findNearestPoly(&p.x, ext, &filter, &ref, at, &over)) &&
            ref != 0 && over) {
            // Only the height comes from the mesh; x and z stay as drawn, which keeps the spread
            // even.
            out = glm::vec3(p.x, at[1], p.z);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- Navigation

NavMeshSettings& Navigation::settings() {
    return state().settings;
}

std::shared_ptr<NavMesh> Navigation::mesh() {
    return state().mesh;
}

void Navigation::setMesh(std::shared_ptr<NavMesh> mesh) {
    state().mesh = std::move(mesh);
}

bool Navigation::rebuild() {
    return rebuild({}, {});
}

// Stored tiles are tried first and used only if they parse, match the current world and are taken
// by Detour. In every other case the mesh is built from the world, so stale or damaged bytes cost
// time but not the mesh.
bool Navigation::rebuild(std::span<const std::uint8_t> built, std::string_view scene) {
    NavigationState& st = state();
    const NavMeshSource src = NavMeshSource::fromWorld(st.settings);
    bool walkable = false;
    for (std::uint8_t a : src.areas) walkable = walkable || a != NavMeshSource::kBlocked;
    // The old mesh goes before anything can fail, so after a false result queries find no mesh
    // instead of one for ground that has changed.
    st.mesh = nullptr;
    if (!walkable) return false;
    if (!built.empty()) {
        std::string error;
        if (const std::optional<NavMeshTiles> tiles = NavMeshTiles::parse(built, &error)) {
            // The world is gathered even when stored tiles are given, because this comparison
            // needs its triangles.
            if (tiles->source == src.fingerprint(st.settings)) {
                st.mesh = NavMesh::assemble(*tiles, st.settings);
                if (st.mesh) return true;
                Log::warn(
                    "navigation mesh of scene {} refused by Detour: building it from the "
                    "scene",
                    scene);
            } else {
                Log::info(
                    "navigation mesh of scene {} was built from other ground or settings: "
                    "building it from the scene",
                    scene);
            }
        } else {
            Log::warn("navigation mesh of scene {} refused ({}): building it from the scene", scene,
                      error);
        }
    }
    st.mesh = NavMesh::build(src, st.settings);
    return st.mesh != nullptr;
}

bool Navigation::samplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                                int areaMask) {
    // Cleared here as well, since without a mesh the inner call that would do it never runs.
    hit = NavMeshHit{};
    const NavMesh* m = state().mesh.get();
    return m != nullptr && m->samplePosition(point, hit, maxDistance, areaMask);
}

bool Navigation::isWalkable(const glm::vec3& point, int areaMask, float tolerance) {
    const NavMesh* m = state().mesh.get();
    return m != nullptr && m->isWalkable(point, areaMask, tolerance);
}

bool Navigation::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                               NavMeshPath& path) {
    // Without a mesh, the caller's earlier corners would otherwise remain and look like a fresh
    // path.
    path.clearCorners();
    const NavMesh* m = state().mesh.get();
    return m != nullptr && m->calculatePath(from, to, areaMask, path);
}

bool Navigation::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                         int areaMask) {
    hit = NavMeshHit{};
    const NavMesh* m = state().mesh.get();
    return m != nullptr && m->raycast(from, to, hit, areaMask);
}

bool Navigation::randomPointInCircle(const glm::vec3& center, float radius, glm::vec3& out,
                                     int areaMask) {
    const NavMesh* m = state().mesh.get();
    return m != nullptr && m->randomPointInCircle(center, radius, out, areaMask);
}

}  // namespace engine
