#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Material;
class Object;
class Texture;
}  // namespace engine

namespace toolkit {

// The engine's canvas user interface, apart from the widget toolkit: a few screens show a
// render texture through it (a model view), and the touch code asks whether a point is over
// one of its pictures.
//
// A canvas covers the screen. Each rectangle below it is placed inside its parent rectangle
// (the canvas's is the screen, in pixels, origin bottom left): its anchors are points of the
// parent (0..1 on each axis), its pivot a point of its own, its anchored position the offset
// of its pivot from the anchors' point and its size delta what it adds to the anchors' span.
class RectTransform : public engine::Cloneable<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle on the screen: x, y (bottom left corner), width, height.
    glm::vec4 screenRect() const;
};

// A picture of the canvas: a texture (a render texture too) drawn with a material.
class RawImage : public engine::Cloneable<RawImage> {
public:
    std::shared_ptr<const engine::Texture> texture;
    std::shared_ptr<engine::Material> material;
    glm::vec4 color{1.0f};
    // Whether the canvas's ray test finds it.
    bool raycastTarget = true;
};

class Canvas : public engine::Cloneable<Canvas> {
public:
    // The objects below the canvas whose enabled raw image (a raycast target, on an active
    // object) covers the screen point, the one drawn last (the last in hierarchy order) first.
    std::vector<engine::Object*> raycast(glm::vec2 screen) const;
};

}  // namespace toolkit
