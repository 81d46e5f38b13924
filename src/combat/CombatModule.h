#pragma once

namespace combat {

// The skills subsystem's part of start-up: the makers of the actors' skill managers, fight
// state machines, overhead displays and name pads and of the scenes' buff component, and the
// registration of the fight-state and buff messages.
class CombatModule {
public:
    static void install();
};

}  // namespace combat
