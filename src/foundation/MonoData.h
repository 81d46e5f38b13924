#pragma once

#include <any>

#include "engine/Behaviour.h"

namespace foundation {

// Attaches one value of any kind to an engine object (the scripts keep a table on an
// object with it; item cells attach themselves). Add it with getOrAddBehaviour.
class MonoData : public engine::Cloneable<MonoData> {
public:
    std::any data;
};

}  // namespace foundation
