/*
 * Keeps one exchangeable implementation per run and forwards each vector or angle call to it,
 * answering with zeros while none is installed.
 */
#include "foundation/TransformHelper.h"

#include "engine/PerRun.h"

namespace foundation {
namespace {

struct Slot {
    std::shared_ptr<TransformImplement> implementation;
};

// The installed implementation belongs to the run.
std::shared_ptr<TransformImplement>& slot() {
    // Handed out by reference, so the getter, the setter and the forwarding calls all work on the
    // same pointer.
    return engine::perRun<Slot>().implementation;
}

}  // namespace

const std::shared_ptr<TransformImplement>& TransformHelper::Implement() {
    return slot();
}
void TransformHelper::Implement(std::shared_ptr<TransformImplement> implementation) {
    // Replaces the earlier implementation for the rest of the run; a null pointer uninstalls it
    // and brings the zero results back.
    slot() = std::move(implementation);
}

glm::vec3 TransformHelper::rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source) {
    return slot() ? slot()->rotateAxixsY(baseDir, source) : glm::vec3(0.0f);
}
float TransformHelper::getAngleFromToAxixsY(const glm::vec3& dir) {
    return slot() ? slot()->getAngleFromToAxixsY(dir) : 0.0f;
}
float TransformHelper::getAngleFromToAxixsZ(const glm::vec3& dir) {
    return slot() ? slot()->getAngleFromToAxixsZ(dir) : 0.0f;
}
glm::vec3 TransformHelper::rotateByAngle(float angle, const glm::vec3& source,
                                         const glm::vec3& axis) {
    return slot() ? slot()->rotateByAngle(angle, source, axis) : glm::vec3(0.0f);
}

}  // namespace foundation
