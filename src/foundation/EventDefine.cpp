#include "foundation/EventDefine.h"

#include <array>

#include "engine/Runtime.h"

namespace foundation {
namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(EventDefine::Step::Buff) + 1;

struct Registration {
    std::array<std::function<void()>, kStepCount> steps;
    HandlerList<void()> hooks;
};

Registration& registration() {
    return engine::Runtime::current().singleton<Registration>();
}

}  // namespace

void EventDefine::setRegistrationStep(Step step, std::function<void()> work) {
    registration().steps.at(static_cast<std::size_t>(step)) = std::move(work);
}

HandlerList<void()>& EventDefine::RegisterActionEventDelegate() {
    return registration().hooks;
}

void EventDefine::registerActionEvents() {
    // Copy the steps: a step's work may install others.
    const auto steps = registration().steps;
    for (const auto& work : steps) {
        if (work) work();
    }
    registration().hooks.fire();
}

}  // namespace foundation
