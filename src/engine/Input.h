#pragma once

#include <set>

#include "engine/PerRun.h"

namespace engine {

enum class KeyCode { W, A, S, D, Space, Escape };

// Which keys are held. Headless runs have no keyboard: tests and tools press and release
// keys here. One per runtime; main thread only.
class Input {
public:
    static bool GetKey(KeyCode key) { return perRun<Input>().held_.count(key) != 0; }
    static void setKey(KeyCode key, bool held) {
        if (held) {
            perRun<Input>().held_.insert(key);
        } else {
            perRun<Input>().held_.erase(key);
        }
    }

private:
    std::set<KeyCode> held_;
};

}  // namespace engine
