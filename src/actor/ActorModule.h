#pragma once

namespace actor {

// The actor subsystem's part of start-up: the game context makes the real actor registry,
// and the scenes build actors through the factory's creators.
class ActorModule {
public:
    static void install();
};

}  // namespace actor
