#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace foundation {

// Plain values set on authored objects (a list cell's index in intData) or by the scripts.
class MonoData2 : public engine::Cloneable<MonoData2> {
public:
    int32_t intData = 0;
    float floatData = 0.0f;
    std::optional<std::string> stringData;
    bool booleanData = true;
};

}  // namespace foundation
