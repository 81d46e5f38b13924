#pragma once

// The Detour calls a careful caller writes by hand, for the benchmarks that compare the
// engine layer's and the project's path queries with them: one query object, one filter of
// every area, and buffers made once.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/NavMesh.h"

namespace bench {

class RawDetour {
public:
    explicit RawDetour(const engine::NavMesh& mesh)
        : query(mesh.detourQuery()),
          settings(mesh.settings()),
          polys(static_cast<std::size_t>(settings.maxPathPolygons)),
          straight((polys.size() + 1) * 3),
          flags(polys.size() + 1),
          refs(polys.size() + 1) {
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    // The corridor from the start polygon to the end polygon straightened into corners; the
    // number of corners (0 when there is no corridor).
    int corners(dtPolyRef startRef, const float* start, dtPolyRef endRef, float* end) {
        int n = 0;
        const dtStatus st = query.findPath(startRef, endRef, start, end, &filter, polys.data(), &n,
                                           static_cast<int>(polys.size()));
        if (dtStatusFailed(st) || n == 0) return 0;
        if (dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef)
            query.closestPointOnPoly(polys[n - 1], end, end, nullptr);
        int count = 0;
        query.findStraightPath(start, end, polys.data(), n, straight.data(), flags.data(),
                               refs.data(), &count, static_cast<int>(flags.size()));
        return count;
    }

    dtNavMeshQuery& query;
    const engine::NavMeshSettings& settings;
    dtQueryFilter filter;

private:
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
    std::vector<unsigned char> flags;
    std::vector<dtPolyRef> refs;
};

}  // namespace bench
