#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVComponent.h"

namespace combat {

// The scene-level buff component, made with each scene. The skills subsystem supplies the
// component (Implement); until then a scene has none.
class BuffComponent {
public:
    using Slot = engine::InstalledMaker<BuffComponent, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }
};

}  // namespace combat
