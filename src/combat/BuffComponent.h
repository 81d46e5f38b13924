#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace combat {

// The scene component that takes the server's buff messages (1501 attached, 1502 detached),
// finds each target actor and passes the buff to the actor's buff component, and tells the
// scripts about the hero's and the bosses' buffs. A record for an actor that is not there is
// skipped (on a detach, the hero's cached buffs still lose it).
//
// The scene makes it through Create, which the skills subsystem's set-up fills; until then a
// scene has none. What the scene calls is inline.
class BuffComponent : public foundation::QVConcreteComponent<scene::SceneBase> {
public:
    using Slot = engine::InstalledMaker<BuffComponent, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    void ready() override;
    void suspend() override {}
    void destroy() override {}

    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
    void OnAttach(foundation::QVSimulationObject* sender, const Pack& pack);
    void OnDetach(foundation::QVSimulationObject* sender, const Pack& pack);
};

}  // namespace combat
