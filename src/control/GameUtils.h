#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

namespace control {

// Game-level operations that scene objects, the automatic play and the script bridge share.
// No state; main thread only.
class GameUtils {
public:
    // Walks the hero toward a ground point near (x, 0, y) and records the seek as the last
    // one of kind 2; touchDelegate, when given, runs on arrival. Nothing without a hero.
    static void heroSeekPathPositionWithDelegate(float x, float y, float range,
                                                 std::function<void()> touchDelegate);
    // The ground point under dest for range 0, otherwise a random reachable point within
    // range of dest.
    static glm::vec3 findPositionWithinRange(glm::vec3 dest, float range);
    // Starts the drama of a drama point; an unknown point is logged.
    static void PlayDramaCutSceneById(int32_t id);
    // Whether the hero exists, has its controller and is in automatic combat.
    static bool isHang();
};

}  // namespace control
