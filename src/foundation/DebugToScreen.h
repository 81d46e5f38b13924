#pragma once

#include "engine/Behaviour.h"

namespace foundation {

// The developer overlay on its own persistent engine object "DebugToScreen". It is created
// hidden; showDebugBtn decides whether it draws at all.
class DebugToScreen : public engine::Behaviour {
public:
    bool showDebugBtn = false;

    // Creates the object "DebugToScreen" (surviving scene changes) with the overlay on it and
    // reads the render toggles from the persisted preferences.
    static void Init();

    // Process-wide state of the overlay, kept per run.
    struct Shared {
        bool isInit = false;
        bool isPost = false;
        bool isHDR = false;
        bool isBloom = false;
    };
    static Shared& shared();
};

}  // namespace foundation
