#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVComponent.h"

namespace control {

// The hero's fight brain, a component the actor factory adds to the main hero under the tag
// "AIFightBrain". The control subsystem supplies it (Implement); until then the hero has none.
class AIFightBrain {
public:
    using Slot = engine::InstalledMaker<AIFightBrain, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }
};

}  // namespace control
