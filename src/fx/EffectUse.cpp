#include "fx/EffectUse.h"

#include <utility>

#include "engine/Object.h"
#include "engine/World.h"

namespace fx {

void EffectTimer::onUpdate() {
    timer -= world().time().deltaTime();
    if (timer <= 0) engine::Object::destroy(&object());
}

void EffectUse::onUpdate() {
    if (Life == -1) return;
    Life -= world().time().deltaTime();
    if (Life >= 0) return;
    Life = -1;
    if (finish_) {
        std::function<void()> finish = std::move(finish_);
        finish_ = nullptr;
        finish();
    }
    object().setActive(false);
}

}  // namespace fx
