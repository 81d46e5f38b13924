#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "foundation/ObjectArray.h"

namespace control {

// The hero's manual control, as far as the game utilities and the actors reach it.
class ManualCtrl {
public:
    virtual ~ManualCtrl() = default;

    // The hero's automatic-combat flag.
    virtual bool isHang() const = 0;
    // Hands the position and the data to the hero's automatic play, which walks the hero
    // there; on arrival, data element 0, when it is a std::function<void()>, is called.
    virtual void reachPlace(glm::vec3 position, foundation::ObjectArray data) = 0;
    // Switches the hero's automatic play on or off (the default does nothing).
    virtual void setHang(bool value, const std::string& monsterRefId, int autoArea) {}
    // Makes the hero's main automatic play the current one (the default does nothing).
    virtual void setMainAI() {}
};

}  // namespace control
