#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Ref.h"

namespace actor {
class AbstractActor;
}

namespace combat {

// What a requester hands to a skill's timeline: the target, its id text (server-echoed
// uses), the aimed ground point, the use's object id and the server's cool-down in ms.
struct SkillInputData {
    engine::Ref<actor::AbstractActor> target;
    std::string targetId;
    glm::vec3 skillPos{0, 0, 0};
    int32_t skillObjId = 0;
    int32_t cd = 0;
};

}  // namespace combat
