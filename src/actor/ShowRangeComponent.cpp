#include "actor/ShowRangeComponent.h"

#include "actor/Actor.h"
#include "combat/WarningUtils.h"
#include "engine/Transform.h"

namespace actor {

void ShowRangeComponent::ready() {
    Actor* actor = ParentT();
    if (actor == nullptr) return;
    rangeSprite_ =
        combat::WarningUtils::addRangeSprite(2, actor->transform().position(), {0, 0}, 1);
    if (rangeSprite_ == nullptr) return;
    rangeSprite_->setColor(tineColor, lineColor);
    rangeSprite_->setMaterialFloat("_LineWidth", 0.05f);
}

void ShowRangeComponent::tick() {
    Actor* actor = ParentT();
    if (rangeSprite_ == nullptr || actor == nullptr) return;
    rangeSprite_->setPosition(actor->transform().position() + glm::vec3(0, 0.15f, 0));
}

void ShowRangeComponent::showRange(float range) {
    if (rangeSprite_ != nullptr && range != currentRange) rangeSprite_->setSize({range, range});
    currentRange = range;
}

void ShowRangeComponent::destroy() {
    combat::WarningUtils::removeSprite(rangeSprite_);
    rangeSprite_ = nullptr;
}

}  // namespace actor
