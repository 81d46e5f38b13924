/*
 * Counts a number of seconds down by frame time and writes what is left into the actor's displayed
 * name. ready() takes the start value and opens the gate that tick() checks; once the count
 * reaches zero, tick() restores the name from actorVo and does nothing more.
 */
#include "actor/CountingComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "actor/Actor.h"
#include "combat/ICombatUIManager.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"

namespace actor {

std::string CountingComponent::ToTimeFormatHHMMSS(int timer) {
    // Each part below 10 gets a leading 0 (hours: a timer of at most 35999).
    return fmt::format("{:02}:{:02}:{:02}", timer / 3600, (timer % 3600) / 60, timer % 60);
}

void CountingComponent::ready() {
    Actor* actor = ParentT();
    const auto& pd = actor ? actor->PropertyDictionary() : nullptr;
    _countingTime = pd ? static_cast<float>(foundation::PropertyAccessor::GetRefreshtime(*pd)) : 0;
    _isReady = true;
    // Starts at a full interval, so the first tick with a positive delta passes the strict
    // comparison and shows the time at once.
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
    // Rounding up shows 2.3 seconds as 00:00:03; the lower bound keeps a frame that overshoots
    // zero from giving a negative time.
    const int left = std::max(0, static_cast<int>(std::ceil(_countingTime)));
    actor->CombatUIMgr->setName(ToTimeFormatHHMMSS(left) + kReviveSuffix);
}

}  // namespace actor
