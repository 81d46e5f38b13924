#pragma once

#include <string>

#include "actor/Actor.h"
#include "foundation/QVConcreteComponent.h"

namespace actor {

class Actor;

// The revive countdown of an NPC that comes back after a time: its name shows the time left,
// "01:02:05후 부활", refreshed every second, and the plain name returns at zero. The NPC
// builder adds it under "CountingComponent" when the NPC's revival time is above 0.
class CountingComponent : public foundation::QVConcreteComponent<Actor> {
public:
    static constexpr const char* kTag = "CountingComponent";
    static constexpr float REFRESH_TIME = 1.0f;
    static constexpr const char* kReviveSuffix = "후 부활";

    // Takes the actor's revival time and shows it in the first step.
    void ready() override;
    void suspend() override {}
    void tick() override;
    void destroy() override {}

    // hh:mm:ss of a number of seconds.
    static std::string ToTimeFormatHHMMSS(int timer);

    bool _finishCount = false;
    bool _isReady = false;
    float _countingTime = 0;
    float _timeElapse = 0;

private:
    void refreshName();
};

}  // namespace actor
