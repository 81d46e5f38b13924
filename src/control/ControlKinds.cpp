#include "control/ControlKinds.h"

#include "actor/Actor.h"
#include "control/AnimationTool.h"
#include "control/ControlPanel.h"
#include "control/GyroControl.h"
#include "control/JumpPoint.h"
#include "control/MultiTouch.h"
#include "control/TouchSpin.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace control {

namespace {

namespace kind = engine::kind;
using engine::ComponentFields;
using engine::FieldWriter;

// The touch trackers and the gyroscope parallax. The trackers' and the check's touch mode
// follows the platform at their start; MultiTouch keeps its onScale flag.
void registerTouchKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains("MultiTouch"))
        kinds.declare<MultiTouch>("MultiTouch", {kind::field<&MultiTouch::onScale>("onScale")});
    if (!kinds.contains("TouchCheck")) kinds.declare<TouchCheck>("TouchCheck", {});
    if (!kinds.contains("TouchSpin")) kinds.declare<TouchSpin>("TouchSpin", {});
    if (kinds.contains("GyroControl")) return;
    kinds.declare<GyroControl>(
        "GyroControl",
        {kind::field<&GyroControl::currentType>("currentType"),
         kind::field<&GyroControl::step>("step"), kind::field<&GyroControl::reverse>("reverse"),
         kind::field<&GyroControl::range>("range"), kind::field<&GyroControl::freezeX>("freezeX"),
         kind::field<&GyroControl::freezeY>("freezeY"),
         kind::field<&GyroControl::limitXMin>("limitXMin"),
         kind::field<&GyroControl::limitXMax>("limitXMax"),
         kind::field<&GyroControl::limitYMin>("limitYMin"),
         kind::field<&GyroControl::limitYMax>("limitYMax")});
}

// The animator the tool drives: the one on the object at the field's path, or on the tool's
// own object when the field is absent or empty; written only when it is on another object.
engine::KindField<AnimationTool> animatorField() {
    return kind::custom<AnimationTool>(
        "animCtrl",
        [](AnimationTool& tool, const ComponentFields& f) {
            const std::string path = f.text("animCtrl");
            engine::Ref<engine::Object> holder(path.empty() ? &tool.object() : f.objectAt(path));
            // The animator may be built after the tool: look it up once the tree is whole.
            f.afterBuild([self = engine::Ref<AnimationTool>(&tool), holder] {
                if (!self) return;
                engine::Object* at = holder.get();
                self->animCtrl = at ? at->getBehaviour<engine::Animator>() : nullptr;
            });
        },
        [](const AnimationTool& tool, FieldWriter& w) {
            if (const engine::Animator* animator = tool.animCtrl.get()) {
                const engine::Object& root = *const_cast<engine::Object&>(tool.object()).root();
                const std::string path = engine::objectPath(animator->object(), root);
                if (&animator->object() != &tool.object()) w.text("animCtrl", path);
            }
        });
}

}  // namespace

void registerControlKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains(JumpPoint::kKind))
        kinds.declare<JumpPoint>(JumpPoint::kKind,
                                 {kind::field<&JumpPoint::_checkInterval>("_checkInterval"),
                                  kind::field<&JumpPoint::_enterRange>("_enterRange"),
                                  kind::field<&JumpPoint::_jumpThreshold>("_jumpThreshold")});
    if (!kinds.contains(ControlPanel::kKind))
        kinds.declare<ControlPanel>(
            ControlPanel::kKind,
            {kind::field<&ControlPanel::followMove>("followMove"),
             kind::field<&ControlPanel::hideWhileIdle>("hideWhileIdle"),
             kind::field<&ControlPanel::stopHangWhileMove>("stopHangWhileMove")});
    registerTouchKinds(kinds);
    if (kinds.contains(AnimationTool::kKind)) return;
    kinds.declare<AnimationTool>(
        AnimationTool::kKind,
        {kind::field<&AnimationTool::playAnimation>("playAnimation"), animatorField()});
}

}  // namespace control
