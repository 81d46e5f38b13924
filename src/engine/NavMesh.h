#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Shapes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// How navigation meshes are built and queried (docs/navigation.md). One per run
// (Navigation::settings()); a build reads it when it starts.
struct NavMeshSettings {
    // --- building ---
    float cellSize = 0.2f;              // voxel size across (x and z), world units
    float cellHeight = 0.05f;           // voxel size up (the mesh lies up to this above the ground)
    float agentHeight = 1.4f;           // headroom a walker needs
    float agentRadius = 0.3f;           // how far the mesh keeps from walls and edges
    float agentMaxClimb = 0.4f;         // highest ledge a walker steps up
    float agentMaxSlope = 45.0f;        // steepest walkable ground, degrees
    int regionMinSize = 8;              // islands smaller than this many cells square are dropped
    int regionMergeSize = 20;           // regions smaller than this many cells square are merged
    float edgeMaxLength = 12.0f;        // longest border edge, world units (0: no limit)
    float edgeMaxError = 1.3f;          // how far a simplified border may stray, cells
    int vertsPerPoly = 6;               // 3 to 6
    float detailSampleDistance = 6.0f;  // height detail sample spacing, cells (below 1: none)
    float detailSampleMaxError = 1.0f;  // height detail tolerance, cell heights
    int tileSize = 256;                 // cells across one tile
    // Solid colliders (not triggers, not bodies) on these layers cut holes into the mesh.
    std::vector<std::string> obstacleLayers = {"Scene", "SceneMisc", "Wall"};

    // --- queries ---
    // How far (half box, world units) a path's ends may lie from the mesh.
    glm::vec3 pathEndExtents{1.0f, 2.0f, 1.0f};
    int maxPathPolygons = 1024;  // longest polygon corridor of a path
    int maxSearchNodes = 4096;   // search nodes of one path query (at most 65535)
    int randomPointTries = 30;   // draws of a random point before giving up
};

// What a build is made of: triangles in world space, each with its area. Walkable areas are
// 0..15 (a path's area mask has bit n for area n); kBlocked triangles are solid but never
// walkable.
struct NavMeshSource {
    static constexpr std::uint8_t kBlocked = 255;
    static constexpr int kAreaCount = 16;

    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<std::uint8_t> areas;     // one per triangle

    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint8_t area);
    void addBox(const shapes::Obb& box, std::uint8_t area = kBlocked);
    std::size_t triangleCount() const { return areas.size(); }

    // The run's walkable ground (GroundGeometry) and the solid colliders on the obstacle
    // layers, as they stand now; objects on their way out are left out.
    static NavMeshSource fromWorld(const NavMeshSettings& settings);

    // A digest of the triangles, their areas and the settings that shape a build: a mesh
    // built from an equal source with equal settings is the same mesh.
    std::uint64_t fingerprint(const NavMeshSettings& settings) const;
};

// What Recast makes of a source, tile by tile: the polygons and their height detail, which
// Detour assembles into a mesh. The content builder stores it with a scene (a "navmesh"
// asset, docs/packages.md) so that loading the scene only reads it.
struct NavMeshTiles {
    static constexpr int kMaxTileBits = 14;
    static constexpr int kMaxPolygons = 0x7fff;  // per tile: a neighbour index is 15 bits

    struct Tile {
        std::int32_t x = 0;
        std::int32_t z = 0;
        glm::vec3 bmin{0.0f};
        glm::vec3 bmax{0.0f};
        std::vector<std::uint16_t> vertices;  // three per vertex, in cells above bmin
        // 2 * vertsPerPoly per polygon: its corners (0xffff after the last), then the
        // neighbour across each edge (a polygon index, or 0x8000 | the side a portal leads to:
        // 0 -x, 1 +z, 2 +x, 3 -z, 0xf none).
        std::vector<std::uint16_t> polygons;
        std::vector<std::uint8_t> areas;  // one per polygon, 0..15
        std::vector<std::uint32_t>
            detailMeshes;                   // per polygon: vertex base, count, triangle base, count
        std::vector<float> detailVertices;  // three per vertex
        std::vector<std::uint8_t> detailTriangles;  // per triangle: three corners, edge flags

        bool operator==(const Tile&) const = default;
    };

    std::uint64_t source = 0;  // the fingerprint of what it was built from
    glm::vec3 origin{0.0f};
    float tileWidth = 0.0f;
    int tileBits = 0;  // tiles the mesh may hold: 1 << tileBits
    int vertsPerPoly = 0;
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    float agentHeight = 0.0f;
    float agentRadius = 0.0f;
    float agentMaxClimb = 0.0f;
    std::vector<Tile> tiles;

    bool operator==(const NavMeshTiles&) const = default;

    std::vector<std::uint8_t> serialise() const;
    // Refuses, with the reason, bytes that do not parse exactly or a mesh that does not hold
    // together (an index out of range, a number that is not finite).
    static std::optional<NavMeshTiles> parse(std::span<const std::uint8_t> bytes,
                                             std::string* error = nullptr);
};

// A point on the mesh that a query found.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // raycast: the normal of the edge it stopped at
    float distance = 0.0f;
    int mask = 0;  // bit of the area of the polygon there
    bool hit = false;
    // The mesh polygon the point lies on (samplePosition), 0 for none; valid for the mesh
    // that answered.
    std::uint64_t polygon = 0;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The corners of a path, its first corner the start. Reuse one for many queries: its list
// keeps its room.
class NavMeshPath {
public:
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void clearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// A navigation mesh built with Recast and queried with Detour. Area masks select polygons by
// their area (bit n for area n; -1 for all). Main thread only.
class NavMesh {
public:
    // Builds the mesh; nullptr, with the reason on the engine log, when nothing walkable is
    // left or Recast or Detour refuse.
    static std::shared_ptr<NavMesh> build(const NavMeshSource& source,
                                          const NavMeshSettings& settings);
    // The Recast half of a build: the tiles, or none with the reason on the engine log.
    static std::optional<NavMeshTiles> buildTiles(const NavMeshSource& source,
                                                  const NavMeshSettings& settings);
    // The Detour half: the mesh of tiles built here or read back, queried with the query
    // settings of `settings`; nullptr, with the reason on the engine log, when Detour
    // refuses them.
    static std::shared_ptr<NavMesh> assemble(const NavMeshTiles& tiles,
                                             const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int polygonCount() const { return polygons_; }
    int tileCount() const { return tiles_; }
    const NavMeshSettings& settings() const { return settings_; }

    // The nearest point of the mesh within `maxDistance` of `point` (a ball, not a box).
    bool samplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                        int areaMask = -1) const;
    // A point of the mesh lies within `tolerance` of `point`.
    bool isWalkable(const glm::vec3& point, int areaMask = -1, float tolerance = 0.1f) const;
    // The corners from `from` to `to`, both first put on the mesh (within the path end
    // extents). An end that cannot be reached gives the path to the reachable point nearest
    // it (partial). False, with no corners, when an end is off the mesh.
    bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                       NavMeshPath& path) const;
    // The same to a point this mesh's samplePosition found, which is on the mesh already.
    bool calculatePath(const glm::vec3& from, const NavMeshHit& to, int areaMask,
                       NavMeshPath& path) const;
    // Walks the mesh surface straight from `from` towards `to`: true when an edge stops it
    // before `to` (hit tells where), false when it gets there (hit.position = `to` on the
    // mesh).
    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                 int areaMask = -1) const;
    // A point of the mesh within `radius` (across) of `center`, drawn evenly over the
    // walkable part of the circle with the run's random source; false when the draws keep
    // missing the mesh.
    bool randomPointInCircle(const glm::vec3& center, float radius, glm::vec3& out,
                             int areaMask = -1) const;

    // The Detour objects, for tools and for comparing against raw Detour.
    const dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& detourQuery() const { return *query_; }

private:
    NavMesh() = default;
    struct Scratch;

    const dtQueryFilter& filterOf(int areaMask) const;
    bool pathBetween(const dtQueryFilter& filter, std::uint64_t startRef, const float* start,
                     std::uint64_t endRef, const float* endPoint, NavMeshPath& path) const;

    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<Scratch> scratch_;
    int polygons_ = 0;
    int tiles_ = 0;
};

// The run's navigation mesh: made from the world's ground when a scene loads (read from the
// scene's built mesh when it was built from the same ground), or set by hand (tests). The
// query functions answer false while there is none.
class Navigation {
public:
    static NavMeshSettings& settings();
    static std::shared_ptr<NavMesh> mesh();
    static void setMesh(std::shared_ptr<NavMesh> mesh);
    // Builds from the world's ground as it stands (NavMeshSource::fromWorld); with no
    // walkable ground the run has no mesh. True when a mesh was built.
    static bool rebuild();
    // The same with the mesh the content builder stored for `scene`: taken as it is when it
    // was built from the ground that stands now with the run's settings, built afresh when
    // it was not, or when it does not read (which the engine log reports).
    static bool rebuild(std::span<const std::uint8_t> built, std::string_view scene);

    static bool samplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = -1);
    static bool isWalkable(const glm::vec3& point, int areaMask = -1, float tolerance = 0.1f);
    static bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                              NavMeshPath& path);
    static bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                        int areaMask = -1);
    static bool randomPointInCircle(const glm::vec3& center, float radius, glm::vec3& out,
                                    int areaMask = -1);
};

}  // namespace engine
