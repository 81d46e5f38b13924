#pragma once

// Projector shadows switched on and doing nothing, for the benchmarks that make actors: with
// them on, an actor needs no quad shadow asset.

#include "fx/ShadowHelper.h"

namespace bench {

struct ProjectorShadows : fx::ShadowImplement {
    void simpleInit(float, float) override {}
    void disable() override {}
    void changeRTSize(int) override {}
    bool isEnableShadow() override { return true; }
    void setEnableShadow(bool) override {}
    void setSoftShadow(bool) override {}
};

}  // namespace bench
