#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace fx {

// A link between two nodes (and two part names) that an effect behaviour holds until its
// delay has run out.
struct LinkEffectData {
    engine::Ref<engine::Object> _linkFrom;
    engine::Ref<engine::Object> _linkTo;
    float _delay = 0;
    std::string _partF;
    std::string _partT;
};

}  // namespace fx
