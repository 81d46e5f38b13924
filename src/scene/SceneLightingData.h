#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>

namespace data {
struct TplSceneLightingDetail;
}
namespace engine {
class Texture;
}

namespace scene {

// One light tone of a scene: the main and side lights, the ambient, scene and sky colours,
// fog, far clip plane, shadow colour, rim light, bloom and light-shaft values and a
// reflection path. Built from a lighting detail row or from the scene editor's text array;
// the scene proxy applies it or blends to it. Colours are red, green, blue, alpha.
class SceneLightingData {
public:
    // Positions of the editor's text array.
    static constexpr std::size_t kIndex = 0, kLightDir = 2, kLightColor = 3, kShadowColor = 4,
                                 kAmbient = 5, kScene = 6, kSky = 7, kFogColor = 8, kFogStart = 9,
                                 kFogEnd = 10, kFarClipPlane = 11, kRimColor = 12,
                                 kRimIntensity = 13, kRimSharp = 14, kSideDir = 15, kSideColor = 16,
                                 kBloom = 17, kShaft = 18, kRefPath = 20;
    static constexpr std::size_t kTextCount = kRefPath + 1;

    int index = 0;
    glm::vec4 lightColor{0.0f};
    glm::vec4 ambineColor{0.0f};
    glm::vec4 sceneColor{0.0f};
    glm::vec4 skyColor{0.0f};
    glm::vec3 lightDir{0.0f};
    glm::vec4 rimColor{0.0f};
    float rimSharp = 0;
    float rimInten = 0;
    glm::vec4 shadowColor{0.0f};
    glm::vec4 fogColor{0.0f};
    float fogStart = 0;
    float fogEnd = 0;
    float farClipPlane = 0;
    glm::vec4 sideColor{0.0f};
    glm::vec3 sideDir{0.0f};
    std::string refPath;
    float bloomAmount = 0;
    int bloomMode = 0;
    bool bloomMask = false;
    float bloomThreshold = 0;
    float bloomOrigin = 0;
    float bloomLen = 0;
    float bloomLenSP = 0;
    int bloomInterTimes = 0;
    glm::vec4 bloomColor{0.0f};
    float shaftSize = 0;
    float shaftDistance = 0;
    float shaftAmount = 0;
    float shaftBlend = 0;
    glm::vec4 shaftColor{0.0f};
    int weatherType = 0;
    bool trigger = false;
    std::shared_ptr<const engine::Texture> _customReflection;

    // A tone of that index with every value zero.
    explicit SceneLightingData(int toneIndex);
    // The tone of a lighting detail row; bloom and shaft values stay zero.
    explicit SceneLightingData(const data::TplSceneLightingDetail& row);
    // The tone of the editor's text array (positions above; 1 and 19 are not read). A list
    // with fewer numbers than its value needs, and an array too short for a position, leave
    // that value zero and are reported on the engine log.
    explicit SceneLightingData(std::span<const std::string> values);
};

}  // namespace scene
