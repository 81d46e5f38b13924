#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"

namespace foundation::testing {

// A fresh runtime on a manual clock for each test; frames advance only when stepped.
class ClockRuntime : public ::testing::Test {
protected:
    engine::ManualClock* clock() { return clock_; }
    engine::World& world() { return runtime_.world(); }
    engine::Time& time() { return runtime_.time(); }

    void step(double unscaledDelta, int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_.step(unscaledDelta);
    }

private:
    std::unique_ptr<engine::ManualClock> ownedClock_ = std::make_unique<engine::ManualClock>();
    engine::ManualClock* clock_ = ownedClock_.get();
    engine::Runtime runtime_{std::move(ownedClock_)};
};

}  // namespace foundation::testing
