#pragma once

// What the world call families share: the hero and its parts, the current scene's
// area-of-interest component, and the number forms of the scripts' texts.

#include <cstdint>
#include <string_view>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "control/ActorCtrl.h"
#include "control/AiHero.h"
#include "control/AiManager.h"
#include "control/ManualCtrl.h"
#include "foundation/StringUtils.h"

namespace script::world {

inline actor::Actor* hero() {
    return dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
}
inline control::ActorCtrl* ctrlOf(actor::AbstractActor* a) {
    return a ? dynamic_cast<control::ActorCtrl*>(a->ActCtrl) : nullptr;
}
inline control::ManualCtrl* manualOf(actor::AbstractActor* a) {
    return a && a->ActCtrl ? dynamic_cast<control::ManualCtrl*>(a->ActCtrl->manual) : nullptr;
}
inline control::AiManager* aiOf(actor::Actor* a) {
    return a ? control::AiManager::of(a) : nullptr;
}
// The actor's current behaviour when it is the hero's automatic play.
inline control::AiHero* aiHeroOf(actor::Actor* a) {
    control::AiManager* ai = aiOf(a);
    return ai ? dynamic_cast<control::AiHero*>(ai->getCurrentAi()) : nullptr;
}
inline actor::AOIComponent* aoi() {
    return actor::AOIComponent::current();
}

// A decimal text as a number; 0 when it is none.
inline int32_t int32Or0(std::string_view text) {
    int32_t v = 0;
    return foundation::StringUtils::parseInt32(text, v) ? v : 0;
}
inline int64_t int64Or0(std::string_view text) {
    int64_t v = 0;
    return foundation::StringUtils::parseInt64(text, v) ? v : 0;
}

}  // namespace script::world
