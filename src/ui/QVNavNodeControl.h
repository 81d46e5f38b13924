#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace ui {

// A navigation node of the guide: a clickable widget known to the guide scripts by its node
// id. Only the id is here so far; the guide's registry of nodes and their click functions come
// with the red points and navigation nodes.

class QVNavNodeControl : public engine::Cloneable<QVNavNodeControl> {
public:
    bool SendCreateGameEvent = false;
    std::string nodeId;

    const std::string& NodeId() const { return nodeId; }
    void NodeId(const std::string& id) { nodeId = id; }
};

}  // namespace ui
