#pragma once

#include "engine/Runtime.h"

namespace engine {

// The instance of T for this run: the runtime's singleton while a runtime exists (so every
// test starts fresh), otherwise one process-wide instance for code that runs without a
// runtime (tools, plain unit tests). T must be default-constructible.
template <class T>
T& perRun() {
    if (Runtime* runtime = Runtime::tryCurrent()) return runtime->singleton<T>();
    static T fallback;
    return fallback;
}

}  // namespace engine
