#pragma once

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace fx {

// Scrolls "_MainTex" of its mesh renderer's first material with the game time.
class ScrollUV : public engine::Cloneable<ScrollUV> {
public:
    float MscrollSpeed_X = 0.1f;
    float MscrollSpeed_Y = 0.1f;

protected:
    void onUpdate() override;
};

// Turns by (x, y, z) degrees per second about its own axes.
class SelfRotate : public engine::Cloneable<SelfRotate> {
public:
    float x = 0;
    float y = 0;
    float z = 0;

protected:
    void onUpdate() override;
};

// Wobbles about the world position it started at.
class Wiggle : public engine::Cloneable<Wiggle> {
public:
    float fre = 1;
    float power = 0.2f;

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    glm::vec3 origin_{0.0f};
    float t_ = 0;
};

}  // namespace fx
