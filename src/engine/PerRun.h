#pragma once

#include <memory>
#include <utility>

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

// The one implementation that a higher layer installs behind a front for this run, kept in
// the runtime's storage: none before it is installed, and none without a runtime.
template <class Impl>
class InstalledSlot {
public:
    static std::shared_ptr<Impl> get() {
        const Runtime* runtime = Runtime::tryCurrent();
        const Holder* holder = runtime ? runtime->find<Holder>() : nullptr;
        return holder ? holder->implementation : nullptr;
    }
    static void set(std::shared_ptr<Impl> implementation) {
        Runtime::current().singleton<Holder>().implementation = std::move(implementation);
    }

private:
    struct Holder {
        std::shared_ptr<Impl> implementation;
    };
};

}  // namespace engine
