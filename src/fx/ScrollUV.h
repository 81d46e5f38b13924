#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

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
    // The local values of one ancestor, as the kept matrix below was made from them.
    struct Ancestor {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // The point in the parent's space: the parent's world-to-local matrix depends only on the
    // local values along the parent chain, so it is kept with them and made again only when
    // one of them (or the chain) is no longer the same to the bit. Every frame used to invert
    // the whole chain's matrix.
    glm::vec3 toParent(const glm::vec3& world);

    glm::vec3 origin_{0.0f};
    float t_ = 0;
    std::vector<Ancestor> chain_;
    glm::mat4 toLocal_{1.0f};
};

}  // namespace fx
