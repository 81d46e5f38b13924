#include "engine/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

constexpr float kEpsilon = 1e-7f;

float maxAbs(const glm::vec3& v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Ray against a sphere from outside; t of the entry point.
bool raySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float r,
               float& t) {
    const glm::vec3 oc = origin - center;
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - r * r;
    if (c > 0.0f && b > 0.0f) return false;
    const float h = b * b - c;
    if (h < 0.0f) return false;
    t = -b - std::sqrt(h);
    return t >= 0.0f;
}

}  // namespace

Aabb Obb::bounds() const {
    // The reach along each world axis: the sum of the half sizes times how far each of the
    // box's axes leans that way.
    glm::vec3 e(0.0f);
    for (int j = 0; j < 3; ++j) {
        const glm::vec3& axis = axes[j];
        e += glm::vec3(std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)) * half[j];
    }
    return {center - e, center + e};
}

bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Obb& box,
             RayHit& hit) {
    const glm::vec3 o = box.toLocal(origin);
    const glm::vec3 d = glm::transpose(box.axes) * dir;
    float tmin = -INFINITY;
    float tmax = INFINITY;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kEpsilon) {
            if (o[i] < -box.half[i] || o[i] > box.half[i]) return false;
            continue;
        }
        float t1 = (-box.half[i] - o[i]) / d[i];
        float t2 = (box.half[i] - o[i]) / d[i];
        float s = -1.0f;  // entering through the -half face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // An origin inside the box (or a ray that never enters it) does not hit.
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;
    hit.distance = tmin;
    hit.normal = box.axes[axis] * sign;
    return true;
}

bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Capsule& cap,
             RayHit& hit) {
    const glm::vec3 ba = cap.b - cap.a;
    const float r = cap.radius;
    if (glm::length(origin - closestPointSegment(origin, cap.a, cap.b)) < r) return false;
    float best = INFINITY;
    const float baba = glm::dot(ba, ba);
    if (baba > kEpsilon) {
        // The side: the infinite cylinder, kept where the point lies between the two ends.
        const glm::vec3 oa = origin - cap.a;
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(dir, oa);
        const float oaoa = glm::dot(oa, oa);
        const float a = baba - bard * bard;
        if (a > kEpsilon * baba) {
            const float b = baba * rdoa - baoa * bard;
            const float c = baba * oaoa - baoa * baoa - r * r * baba;
            const float h = b * b - a * c;
            if (h >= 0.0f) {
                const float t = (-b - std::sqrt(h)) / a;
                const float y = baoa + t * bard;
                if (t >= 0.0f && y > 0.0f && y < baba) best = t;
            }
        }
    }
    float t;
    if (raySphere(origin, dir, cap.a, r, t)) best = std::min(best, t);
    if (raySphere(origin, dir, cap.b, r, t)) best = std::min(best, t);
    // Nothing met leaves `best` infinite, which a ray without end must not take for a hit.
    if (best == INFINITY || !(best <= maxDistance)) return false;
    const glm::vec3 p = origin + dir * best;
    glm::vec3 n = p - closestPointSegment(p, cap.a, cap.b);
    const float len = glm::length(n);
    hit.distance = best;
    hit.normal = len > kEpsilon ? n / len : -dir;
    return true;
}

bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Triangle& tri,
             RayHit& hit) {
    const glm::vec3 e1 = tri.b - tri.a;
    const glm::vec3 e2 = tri.c - tri.a;
    const glm::vec3 pv = glm::cross(dir, e2);
    const float det = glm::dot(e1, pv);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 tv = origin - tri.a;
    const float u = glm::dot(tv, pv) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 qv = glm::cross(tv, e1);
    const float v = glm::dot(dir, qv) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(e2, qv) * inv;
    if (t < 0.0f || t > maxDistance) return false;
    glm::vec3 n = glm::normalize(glm::cross(e1, e2));
    if (glm::dot(n, dir) > 0.0f) n = -n;
    hit.distance = t;
    hit.normal = n;
    return true;
}

glm::vec3 closestPointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kEpsilon) return a;
    return a + ab * clamp01(glm::dot(p - a, ab) / len2);
}

Closest closestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // Both are points.
    } else if (a <= kEpsilon) {
        t = clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEpsilon * a * e ? clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp01((b - c) / a);
            }
        }
    }
    Closest out;
    out.onFirst = p1 + d1 * s;
    out.onSecond = p2 + d2 * t;
    out.distance = glm::length(out.onFirst - out.onSecond);
    return out;
}

namespace {

// closestPointTriangle, inlined where the segment-triangle search asks it twice.
[[gnu::always_inline]] inline glm::vec3 pointTriangle(const glm::vec3& p, const Triangle& tri) {
    const glm::vec3& a = tri.a;
    const glm::vec3& b = tri.b;
    const glm::vec3& c = tri.c;
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (std::fabs(denom) <= 1e-20f) return a;  // a degenerate triangle
    const float inv = 1.0f / denom;
    return a + ab * (vb * inv) + ac * (vc * inv);
}

}  // namespace

glm::vec3 closestPointTriangle(const glm::vec3& p, const Triangle& tri) {
    return pointTriangle(p, tri);
}

bool fartherThan(const glm::vec3& p, const Triangle& tri, float r) {
    const glm::vec3 v = pointTriangle(p, tri) - p;
    const float d2 = glm::dot(v, v);
    const float r2 = r * r;
    if (d2 > r2 * (1.0f + 1e-5f)) return true;
    if (d2 < r2 * (1.0f - 1e-5f)) return false;
    return glm::length(v) > r;
}

namespace {

// The answer the search below would give, when it can be told at once: the segment lies
// wholly on one side of the triangle's plane, one end is clearly the nearer to the plane, and
// that end stands over the inside of the triangle, clear of its edges by more than its height
// above it. Then that end and the point under it are closer than anything else of the segment
// and the triangle, by more than rounding can undo: the search, which considers the ends first
// and keeps the first of equals, ends with the same pair. An actor's body over the ground is
// the common case, so the test is made of products and comparisons, with no division:
// heights and clearances are compared in units of the normal's and the edges' lengths. What
// depends on the triangle alone (its edges, its normal and that root) comes in its frame, made
// once for ground that is tested again and again.
[[gnu::always_inline]] inline bool nearEndOverInside(const glm::vec3& p, const glm::vec3& q,
                                                     const Triangle& tri, const TriangleFrame& f,
                                                     Closest& out) {
    const glm::vec3& a = tri.a;
    const glm::vec3& b = tri.b;
    const glm::vec3& c = tri.c;
    const glm::vec3& ab = f.ab;
    const glm::vec3& ac = f.ac;
    const glm::vec3& n = f.normal;
    // The heights over the plane, times the normal's length.
    const float sp = glm::dot(p - a, n);
    const float sq = glm::dot(q - a, n);
    if (!((sp > 0.0f && sq > 0.0f) || (sp < 0.0f && sq < 0.0f))) return false;
    const float area2 = f.normalLength;
    if (!(area2 > 1e-6f)) return false;
    const float extent = std::max(std::max(maxAbs(p), maxAbs(q)), f.extent);
    // Far out the squares below could overflow, and the tolerances leave little: the search
    // answers there.
    if (!(extent < 1e5f)) return false;
    const float tol = (1e-4f + 1e-5f * extent) * area2;
    const float dp = std::fabs(sp);
    const float dq = std::fabs(sq);
    const float height = std::min(dp, dq);
    if (height <= tol || std::fabs(dp - dq) <= tol) return false;
    const glm::vec3& end = dp < dq ? p : q;
    const float clear = std::max(0.1f * area2, height) + 10.0f * tol;
    const float clear2 = clear * clear;
    // The point under the end, made as closestPointTriangle makes it. Its cross terms are how
    // far inside each edge the end lies, in the triangle's plane, times the normal's and the
    // edge's lengths: vc inside ab, va inside bc, vb inside ca.
    const glm::vec3 ap = end - a;
    const glm::vec3 bp = end - b;
    const glm::vec3 cp = end - c;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    const float vc = d1 * d4 - d3 * d2;
    const float vb = d5 * d2 - d1 * d6;
    const float va = d3 * d6 - d5 * d4;
    if (!(vc > 0.0f && va > 0.0f && vb > 0.0f)) return false;
    if (!(vc * vc > clear2 * f.ab2 && va * va > clear2 * f.bc2 && vb * vb > clear2 * f.ac2))
        return false;
    // Its corner and edge regions are ruled out above; they are checked again here as it
    // checks them, so that the point is the one it gives, whatever rounding did.
    if ((d1 <= 0.0f && d2 <= 0.0f) || (d3 >= 0.0f && d4 <= d3) ||
        (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) || (d6 >= 0.0f && d5 <= d6) ||
        (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) ||
        (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f))
        return false;
    const float denom = va + vb + vc;
    if (std::fabs(denom) <= 1e-20f) return false;
    const float inv = 1.0f / denom;
    out.onFirst = end;
    out.onSecond = a + ab * (vb * inv) + ac * (vc * inv);
    out.distance = glm::length(end - out.onSecond);
    return true;
}

// The full search, kept out of line so that the common case above pays nothing for it.
[[gnu::noinline]] Closest searchSegmentTriangle(const glm::vec3& p, const glm::vec3& q,
                                                const Triangle& tri) {
    Closest best;
    const glm::vec3 d = q - p;
    const float len = glm::length(d);
    if (len > kEpsilon) {
        RayHit h;
        if (raycast(p, d / len, len, tri, h)) {
            best.onFirst = best.onSecond = p + d * (h.distance / len);
            best.distance = 0.0f;
            return best;
        }
    }
    auto consider = [&best](const glm::vec3& onSeg, const glm::vec3& onTri) {
        const float dist = glm::length(onSeg - onTri);
        if (dist < best.distance) best = {dist, onSeg, onTri};
    };
    best.distance = INFINITY;
    consider(p, pointTriangle(p, tri));
    if (len > kEpsilon) {
        consider(q, pointTriangle(q, tri));
        const glm::vec3* v[3] = {&tri.a, &tri.b, &tri.c};
        for (int i = 0; i < 3; ++i) {
            // Its distance is the one `consider` would measure between the same two points.
            const Closest c = closestSegmentSegment(p, q, *v[i], *v[(i + 1) % 3]);
            if (c.distance < best.distance) best = c;
        }
    }
    return best;
}

}  // namespace

TriangleFrame frameOf(const Triangle& tri) {
    TriangleFrame f;
    f.ab = tri.b - tri.a;
    f.ac = tri.c - tri.a;
    f.bc = tri.c - tri.b;
    f.normal = glm::cross(f.ab, f.ac);
    f.normalLength = std::sqrt(glm::dot(f.normal, f.normal));
    f.ab2 = glm::dot(f.ab, f.ab);
    f.ac2 = glm::dot(f.ac, f.ac);
    f.bc2 = glm::dot(f.bc, f.bc);
    f.extent = std::max(maxAbs(tri.a), std::max(maxAbs(tri.b), maxAbs(tri.c)));
    return f;
}

Closest closestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const Triangle& tri) {
    return closestSegmentTriangle(p, q, tri, frameOf(tri));
}

Closest closestSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const Triangle& tri,
                               const TriangleFrame& frame) {
    // One answer, made where it is returned: an answer made aside and copied out stalls on
    // the stores that made it.
    Closest out;
    if (!nearEndOverInside(p, q, tri, frame, out)) out = searchSegmentTriangle(p, q, tri);
    return out;
}

Closest closestSegmentObb(const glm::vec3& p, const glm::vec3& q, const Obb& box) {
    // In the box's frame the squared distance of p + t (q - p) to the box is a sum of
    // squares, one per axis on which the point lies outside; between the places where the
    // point crosses a face plane it is one quadratic, minimised in closed form.
    const glm::vec3 a = box.toLocal(p);
    const glm::vec3 d = box.toLocal(q) - a;
    const glm::vec3& h = box.half;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    cuts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kEpsilon) continue;
        for (float bound : {-h[i], h[i]}) {
            const float t = (bound - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // a handful of values: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    auto dist2 = [&](float t) {
        const glm::vec3 pt = a + d * t;
        const glm::vec3 off = pt - glm::clamp(pt, -h, h);
        return glm::dot(off, off);
    };
    float bestT = 0.0f;
    float bestD = dist2(0.0f);
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        const glm::vec3 mid = a + d * (0.5f * (t0 + t1));
        float num = 0.0f;
        float den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float bound;
            if (mid[i] < -h[i]) {
                bound = -h[i];
            } else if (mid[i] > h[i]) {
                bound = h[i];
            } else {
                continue;
            }
            num += (a[i] - bound) * d[i];
            den += d[i] * d[i];
        }
        const float t = den > 0.0f ? std::clamp(-num / den, t0, t1) : t0;
        const float v = dist2(t);
        if (v < bestD) {
            bestD = v;
            bestT = t;
        }
    }
    if (dist2(1.0f) < bestD) {
        bestD = dist2(1.0f);
        bestT = 1.0f;
    }
    const glm::vec3 pt = a + d * bestT;
    Closest out;
    out.onFirst = box.toWorld(pt);
    out.onSecond = box.toWorld(glm::clamp(pt, -h, h));
    out.distance = std::sqrt(bestD);
    return out;
}

bool overlaps(const Capsule& x, const Capsule& y) {
    return closestSegmentSegment(x.a, x.b, y.a, y.b).distance <= x.radius + y.radius;
}

bool overlaps(const Capsule& x, const Obb& y) {
    return closestSegmentObb(x.a, x.b, y).distance <= x.radius;
}

bool overlaps(const Capsule& x, const Triangle& y) {
    return closestSegmentTriangle(x.a, x.b, y).distance <= x.radius;
}

bool overlaps(const Obb& x, const Obb& y) {
    // Separating axes: the three of each box and the nine cross products.
    glm::mat3 r;
    glm::mat3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(x.axes[i], y.axes[j]);
            absR[j][i] = std::fabs(r[j][i]) + 1e-6f;
        }
    }
    const glm::vec3 tw = y.center - x.center;
    const glm::vec3 t(glm::dot(tw, x.axes[0]), glm::dot(tw, x.axes[1]), glm::dot(tw, x.axes[2]));
    const glm::vec3& a = x.half;
    const glm::vec3& b = y.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[0][i] + b[1] * absR[1][i] + b[2] * absR[2][i];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[j][0] + a[1] * absR[j][1] + a[2] * absR[j][2];
        const float tp = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::fabs(tp) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[j][i2] + a[i2] * absR[j][i1];
            const float rb = b[j1] * absR[j2][i] + b[j2] * absR[j1][i];
            const float tp = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::fabs(tp) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine::shapes
