#include "actor/CountingComponent.h"

#include <algorithm>
#include <cmath>

#include "actor/Actor.h"
#include "combat/ICombatUIManager.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"

namespace actor {

namespace {

std::string twoDigits(int value, bool pad) {
    return (pad ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string CountingComponent::ToTimeFormatHHMMSS(int timer) {
    const int hours = timer / 3600;
    const int minutes = (timer % 3600) / 60;
    const int seconds = timer % 60;
    return twoDigits(hours, timer <= 35999) + ":" + twoDigits(minutes, minutes <= 9) + ":" +
           twoDigits(seconds, seconds <= 9);
}

void CountingComponent::ready() {
    Actor* actor = ParentT();
    const auto& pd = actor ? actor->PropertyDictionary() : nullptr;
    _countingTime = pd ? static_cast<float>(foundation::PropertyAccessor::GetRefreshtime(*pd)) : 0;
    _isReady = true;
    _timeElapse = REFRESH_TIME;
}

void CountingComponent::tick() {
    if (_finishCount || !_isReady) return;
    const float dt = engine::Runtime::current().time().deltaTime();
    _countingTime -= dt;
    _timeElapse += dt;
    if (_timeElapse > REFRESH_TIME) {
        refreshName();
        _timeElapse = 0;
    }
    if (_countingTime <= 0) {
        _finishCount = true;
        Actor* actor = ParentT();
        if (actor && actor->CombatUIMgr && actor->actorVo)
            actor->CombatUIMgr->setName(actor->actorVo->name);
    }
}

void CountingComponent::refreshName() {
    Actor* actor = ParentT();
    if (actor == nullptr || actor->CombatUIMgr == nullptr) return;
    const int left = std::max(0, static_cast<int>(std::ceil(_countingTime)));
    actor->CombatUIMgr->setName(ToTimeFormatHHMMSS(left) + kReviveSuffix);
}

}  // namespace actor
