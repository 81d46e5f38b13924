#pragma once

#include "engine/Runtime.h"

namespace foundation::StateMachine {

// The key of the hero's last entered state, in any of the hero's layers. One per runtime.
class GlobalState {
public:
    static int PlayerState() { return value().playerState; }
    static void PlayerState(int key) { value().playerState = key; }

private:
    struct Value {
        int playerState = 0;
    };
    static Value& value() { return engine::Runtime::current().singleton<Value>(); }
};

}  // namespace foundation::StateMachine
