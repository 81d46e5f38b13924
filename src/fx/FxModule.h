#pragma once

namespace fx {

// The effects subsystem's part of start-up: the sound service behind SoundFxManager, the
// clock's frame steps of the sound service and of the trail hand-over, the developer tools'
// report of live effects, the shaders and the component kinds effect resources are authored with.
// Safe to call more than once in a run (the sound service is made anew each time).
class FxModule {
public:
    static constexpr const char* ADDITIVE_SHADER = "Custom/Effect/Additive";
    static constexpr const char* ALPHA_BLEND_SHADER = "Custom/Effect/AlphaBlend";

    static void install();
};

}  // namespace fx
