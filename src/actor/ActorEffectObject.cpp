#include "actor/ActorEffectObject.h"

#include <algorithm>
#include <utility>

#include "engine/Transform.h"
#include "fx/Effect.h"

namespace actor {

void ActorEffectObject::addEffect(fx::Effect* effect) {
    if (effect == nullptr) return;
    hasList_ = true;
    effectList.emplace_back(effect);
    engine::Object* point = _mountPoint.get();
    effect->mountEffect(point ? &point->transform() : nullptr, true, false, offset, scale);
}

void ActorEffectObject::removeEffect(fx::Effect* effect) {
    if (effect == nullptr || !hasList_) return;
    std::erase(effectList, engine::Ref<fx::Effect>(effect));
    effect->dispose();
}

void ActorEffectObject::removeAll() {
    const std::vector<engine::Ref<fx::Effect>> effects = std::move(effectList);
    effectList.clear();
    for (const auto& ref : effects)
        if (fx::Effect* effect = ref.get()) effect->dispose();
}

fx::Effect* ActorEffectObject::getEffect(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= effectList.size()) return nullptr;
    return effectList[static_cast<std::size_t>(index)].get();
}

void ActorEffectObject::setVisible(bool bVisible) {
    if (engine::Object* point = _mountPoint.get()) point->setActive(bVisible);
}

}  // namespace actor
