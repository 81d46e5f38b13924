#pragma once

namespace combat {

// The skills subsystem's part of start-up: the makers of the actors' skill managers and fight
// state machines and of the scenes' buff component, and the registration of the fight-state
// and buff messages.
class CombatModule {
public:
    static void install();
};

}  // namespace combat
