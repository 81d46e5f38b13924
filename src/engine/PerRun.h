#pragma once

#include <functional>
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

// The function that a higher layer installs for this run to make what a lower layer needs
// (a controller, a component, a registry), one per Tag: none before it is installed, and none
// without a runtime, when make gives an empty result.
template <class Tag, class Sig>
class InstalledMaker;

template <class Tag, class Result, class... Args>
class InstalledMaker<Tag, Result(Args...)> {
public:
    using Maker = std::function<Result(Args...)>;

    static Result make(Args... args) {
        const Runtime* runtime = Runtime::tryCurrent();
        const Holder* holder = runtime ? runtime->find<Holder>() : nullptr;
        if (holder == nullptr || !holder->maker) return Result{};
        return holder->maker(std::forward<Args>(args)...);
    }
    static void set(Maker maker) {
        Runtime::current().singleton<Holder>().maker = std::move(maker);
    }

private:
    struct Holder {
        Maker maker;
    };
};

}  // namespace engine
