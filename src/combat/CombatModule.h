#pragma once

namespace combat {

// The skills subsystem's part of start-up: the actors make their skill managers and fight
// state machines here.
class CombatModule {
public:
    static void install();
};

}  // namespace combat
