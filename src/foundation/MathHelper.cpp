/*
 * Forwards each chance, drawing and geometry call to an exchangeable implementation kept in
 * per-run storage. Installing one must come first, since the forwarding calls go through a check
 * that throws when the slot is empty.
 */
#include "foundation/MathHelper.h"

#include <stdexcept>

#include "engine/PerRun.h"

namespace foundation {
namespace {

struct Slot {
    std::shared_ptr<MathImplement> implementation;
};

// The installed implementation belongs to the run.
std::shared_ptr<MathImplement>& slot() {
    return engine::perRun<Slot>().implementation;
}

// The reference adds no owner: replacing the implementation during one of its own calls destroys
// it unless someone else shares it.
MathImplement& impl() {
    if (!slot()) throw std::logic_error("MathHelper: no implementation installed");
    return *slot();
}

}  // namespace

const std::shared_ptr<MathImplement>& MathHelper::Implement() {
    return slot();
}
// Takes over the caller's share and drops the previous one. Passing null empties the slot, so
// later forwarded calls throw.
void MathHelper::Implement(std::shared_ptr<MathImplement> implementation) {
    slot() = std::move(implementation);
}

bool MathHelper::getChance(float percent) {
    return impl().getChance(percent);
}
bool MathHelper::getChance(float percent, float max) {
    return impl().getChance(percent, max);
}
engine::Object* MathHelper::drawCheckBox(const Rect& rect, const glm::vec4& color) {
    return impl().drawCheckBox(rect, color);
}
engine::Object* MathHelper::drawCheckBox(const glm::vec3& center, const glm::vec3& dir, float width,
                                         float length, float height, const glm::vec4& color) {
    return impl().drawCheckBox(center, dir, width, length, height, color);
}
bool MathHelper::circleIntersects(const Rect& rect, const glm::vec3& center, float r) {
    return impl().circleIntersects(rect, center, r);
}
std::array<std::int32_t, 2> MathHelper::longToInt(std::int64_t value) {
    return impl().longToInt(value);
}

}  // namespace foundation
