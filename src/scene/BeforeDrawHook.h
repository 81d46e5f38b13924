#pragma once

#include "engine/Ref.h"
#include "engine/World.h"

namespace scene {

// Calls a behaviour's onWillRenderObject in every before-draw phase of the frame while the
// hook is on: what a scene object does just before it is drawn. A behaviour turns it on when
// it is enabled and off when it is disabled.
class BeforeDrawHook {
public:
    template <class B>
    void on(B& behaviour) {
        off(behaviour.world());
        engine::Ref<B> self(&behaviour);
        id_ = behaviour.world().addHook(engine::FrameHook::BeforeDraw, [self] {
            if (B* b = self.get()) b->onWillRenderObject();
        });
    }
    void off(engine::World& world) {
        if (id_ != 0) world.removeHook(id_);
        id_ = 0;
    }

private:
    engine::HookId id_ = 0;
};

}  // namespace scene
