#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace toolkit {

// Which point of a rectangle sits at its object's position, numbered as scripts pass it:
// 0 top left, 1 top, 2 top right, 3 left, 4 centre, 5 right, 6 bottom left, 7 bottom,
// 8 bottom right. The number mod 3 is the column (left, centre, right), divided by 3 the row
// (top, middle, bottom).
enum class Pivot : std::uint8_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// The pivot with this number; nothing outside 0..8.
std::optional<Pivot> pivotFromNumber(int number);

// Where the pivot lies in its rectangle: x 0 at the left edge to 1 at the right, y 0 at the
// bottom edge to 1 at the top (y counts upwards, as the world does).
glm::vec2 pivotOffset(Pivot pivot);

// The pivot nearest to a point given in the same 0..1 terms (thirds of the rectangle).
Pivot nearestPivot(glm::vec2 relative);

// The horizontal column of a pivot: 0 left, 1 centre, 2 right.
inline int pivotColumn(Pivot pivot) {
    return static_cast<int>(pivot) % 3;
}
// The vertical row: 0 top, 1 middle, 2 bottom.
inline int pivotRow(Pivot pivot) {
    return static_cast<int>(pivot) / 3;
}

// An axis-aligned box given by its corners; empty until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& lo, const glm::vec3& hi) : min(lo), max(hi) {}
    static Bounds fromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Grows the box so that it holds the point.
    void encapsulate(const glm::vec3& p);
    bool contains(const glm::vec3& p) const;
    bool operator==(const Bounds&) const = default;
};

// The four corners of a rectangle in the order bottom left, top left, top right, bottom
// right.
using Corners = std::array<glm::vec3, 4>;

}  // namespace toolkit
