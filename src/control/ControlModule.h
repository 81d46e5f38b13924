#pragma once

namespace control {

// The control subsystem's part of start-up: the actors' proxies make their movement
// controllers here, by kind, and the actors' AI components their AI managers; the scene data
// finds the control kinds (AnimationTool).
class ControlModule {
public:
    static void install();
};

}  // namespace control
