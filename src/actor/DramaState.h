#pragma once

#include <memory>

#include "foundation/AbstractState.h"

namespace actor {

class Actor;

// The "drama" state of an actor's control layer: the actor plays in a drama. It may pass to
// manual (501), automatic (502), semi-automatic (503) and follow-the-leader (505) control
// and adds nothing of its own to the base state. The fight state machine makes it with the
// other control states.
class DramaState : public foundation::StateMachine::AbstractState<Actor> {
public:
    static constexpr int KEY = 504;

    DramaState() {
        StateKey(KEY);
        // The same targets for every drama state: one table for all.
        static const RulesPtr rules =
            std::make_shared<const Rules>(Rules{{501, 502, 503, 505}, {}, {}});
        ShareRules(rules);
    }
};

}  // namespace actor
