#pragma once

namespace actor {

// The actor subsystem's part of start-up, in one call: the game context makes the real actor
// registry, the scenes build actors through the factory's creators and get their
// area-of-interest component, the actor interpreter is installed and the clock steps it once
// a frame.
class ActorModule {
public:
    static void install();
};

}  // namespace actor
