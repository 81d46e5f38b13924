#pragma once

#include <optional>

#include "engine/Runtime.h"
#include "engine/World.h"

namespace toolkit {

// Holds the run's memory release back for its lifetime: toolkit code that calls out to
// handlers, which may destroy objects and behaviours, keeps what it still reads in memory
// (Refs tell what is gone). Nothing without a runtime.
class Hold {
public:
    Hold() {
        if (engine::Runtime* rt = engine::Runtime::tryCurrent()) busy_.emplace(rt->world());
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    std::optional<engine::World::Busy> busy_;
};

}  // namespace toolkit
