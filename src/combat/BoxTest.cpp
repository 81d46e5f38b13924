#include "combat/BoxTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace combat {

namespace {

// The unit vector, or zero for a vector too short to have a direction.
glm::vec2 unit(glm::vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

}  // namespace

BoxTest BoxTest::getBoxTest(glm::vec3 dir, glm::vec3 center, float width, float length) {
    BoxTest box;
    box.init(dir, center, width, length);
    return box;
}

void BoxTest::init(glm::vec3 dir, glm::vec3 center, float width, float length) {
    hDir = unit({dir.x, dir.z});
    if (hDir.x < 0) hDir = -hDir;
    if (hDir.y == 0) {
        vDir = {0.0f, 1.0f};
    } else {
        vDir = unit({1.0f, -hDir.x / hDir.y});
        if (vDir.y < 0) vDir = -vDir;
    }
    const glm::vec2 c{center.x, center.z};
    const glm::vec2 h = hDir * (length * 0.5f);
    const glm::vec2 v = vDir * (width * 0.5f);
    p1 = c - h - v;
    p2 = c + h - v;
    p3 = c - h + v;
    p4 = c + h + v;
}

bool BoxTest::intersect(const foundation::Rect& rect) const {
    const std::array<glm::vec2, 4> corners{{{rect.x, rect.y},
                                            {rect.x + rect.width, rect.y},
                                            {rect.x, rect.y + rect.height},
                                            {rect.x + rect.width, rect.y + rect.height}}};
    auto spans = [&](glm::vec2 axis, glm::vec2 low, glm::vec2 high) {
        float lo = glm::dot(corners[0], axis), hi = lo;
        for (const glm::vec2& c : corners) {
            lo = std::min(lo, glm::dot(c, axis));
            hi = std::max(hi, glm::dot(c, axis));
        }
        return hi >= glm::dot(low, axis) && lo <= glm::dot(high, axis);
    };
    // The bounding rectangle first: it is the cheapest of the three and rejects most.
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    if (rect.x + rect.width < minX || rect.x > maxX || rect.y + rect.height < minY || rect.y > maxY)
        return false;
    return spans(hDir, p1, p2) && spans(vDir, p1, p3);
}

}  // namespace combat
