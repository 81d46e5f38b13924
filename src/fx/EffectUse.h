#pragma once

#include <functional>

#include "engine/Behaviour.h"

namespace fx {

// Destroys its own node once `timer` seconds have run out.
class EffectTimer : public engine::Cloneable<EffectTimer> {
public:
    float timer = 0;

protected:
    void onUpdate() override;
};

// Counts its life down (-1: no countdown); when it runs out, calls the script function it was
// given once and deactivates its node.
class EffectUse : public engine::Cloneable<EffectUse> {
public:
    float Life = -1;

    void SetEffectFinishLuaFuction(std::function<void()> function) {
        finish_ = std::move(function);
    }

protected:
    void onUpdate() override;

private:
    std::function<void()> finish_;
};

}  // namespace fx
