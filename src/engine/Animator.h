#pragma once

#include <map>
#include <string>

#include "engine/Behaviour.h"

namespace engine {

// An object's animation controller as far as code drives it: named float parameters.
class Animator : public Behaviour {
public:
    void SetFloat(const std::string& name, float value) {
        floats_[name] = value;
        ++counts_[name];
    }
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    // How often a parameter has been set, for tests.
    int setCount(const std::string& name) const {
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, int> counts_;
};

}  // namespace engine
