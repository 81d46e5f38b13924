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

// The touch trackers and the gyroscope parallax. The trackers' and the check's touch mode
// follows the platform at their start; MultiTouch keeps its onScale flag.
void registerTouchKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains("MultiTouch"))
        kinds.add<MultiTouch>(
            "MultiTouch",
            [](engine::Object& o, const engine::ComponentFields& f) -> MultiTouch& {
                MultiTouch& touch = o.addBehaviour<MultiTouch>();
                touch.onScale = f.flag("onScale", touch.onScale);
                return touch;
            },
            [](const MultiTouch& touch, engine::FieldWriter& w) {
                w.flag("onScale", touch.onScale);
            });
    if (!kinds.contains("TouchCheck"))
        kinds.add<TouchCheck>(
            "TouchCheck",
            [](engine::Object& o, const engine::ComponentFields&) -> TouchCheck& {
                return o.addBehaviour<TouchCheck>();
            },
            [](const TouchCheck&, engine::FieldWriter&) {});
    if (!kinds.contains("TouchSpin"))
        kinds.add<TouchSpin>(
            "TouchSpin",
            [](engine::Object& o, const engine::ComponentFields&) -> TouchSpin& {
                return o.addBehaviour<TouchSpin>();
            },
            [](const TouchSpin&, engine::FieldWriter&) {});
    if (kinds.contains("GyroControl")) return;
    kinds.add<GyroControl>(
        "GyroControl",
        [](engine::Object& o, const engine::ComponentFields& f) -> GyroControl& {
            GyroControl& gyro = o.addBehaviour<GyroControl>();
            gyro.currentType = f.integer("currentType", gyro.currentType);
            gyro.step = f.vec2("step", gyro.step);
            gyro.reverse = f.vec2("reverse", gyro.reverse);
            gyro.range = f.number("range", gyro.range);
            gyro.freezeX = f.flag("freezeX", gyro.freezeX);
            gyro.freezeY = f.flag("freezeY", gyro.freezeY);
            gyro.limitXMin = f.number("limitXMin", gyro.limitXMin);
            gyro.limitXMax = f.number("limitXMax", gyro.limitXMax);
            gyro.limitYMin = f.number("limitYMin", gyro.limitYMin);
            gyro.limitYMax = f.number("limitYMax", gyro.limitYMax);
            return gyro;
        },
        [](const GyroControl& gyro, engine::FieldWriter& w) {
            w.integer("currentType", gyro.currentType);
            w.vec2("step", gyro.step);
            w.vec2("reverse", gyro.reverse);
            w.number("range", gyro.range);
            w.flag("freezeX", gyro.freezeX);
            w.flag("freezeY", gyro.freezeY);
            w.number("limitXMin", gyro.limitXMin);
            w.number("limitXMax", gyro.limitXMax);
            w.number("limitYMin", gyro.limitYMin);
            w.number("limitYMax", gyro.limitYMax);
        });
}

}  // namespace

void registerControlKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains(JumpPoint::kKind))
        kinds.add<JumpPoint>(
            JumpPoint::kKind,
            [](engine::Object& o, const engine::ComponentFields& f) -> JumpPoint& {
                JumpPoint& pad = o.addBehaviour<JumpPoint>();
                pad._checkInterval = f.number("_checkInterval", pad._checkInterval);
                pad._enterRange = f.number("_enterRange", pad._enterRange);
                pad._jumpThreshold = f.number("_jumpThreshold", pad._jumpThreshold);
                return pad;
            },
            [](const JumpPoint& pad, engine::FieldWriter& w) {
                w.number("_checkInterval", pad._checkInterval);
                w.number("_enterRange", pad._enterRange);
                w.number("_jumpThreshold", pad._jumpThreshold);
            });
    if (!kinds.contains(ControlPanel::kKind))
        kinds.add<ControlPanel>(
            ControlPanel::kKind,
            [](engine::Object& o, const engine::ComponentFields& f) -> ControlPanel& {
                ControlPanel& panel = o.addBehaviour<ControlPanel>();
                panel.followMove = f.flag("followMove", panel.followMove);
                panel.hideWhileIdle = f.flag("hideWhileIdle", panel.hideWhileIdle);
                panel.stopHangWhileMove = f.flag("stopHangWhileMove", panel.stopHangWhileMove);
                return panel;
            },
            [](const ControlPanel& panel, engine::FieldWriter& w) {
                w.flag("followMove", panel.followMove);
                w.flag("hideWhileIdle", panel.hideWhileIdle);
                w.flag("stopHangWhileMove", panel.stopHangWhileMove);
            });
    registerTouchKinds(kinds);
    if (kinds.contains(AnimationTool::kKind)) return;
    kinds.add<AnimationTool>(
        AnimationTool::kKind,
        [](engine::Object& o, const engine::ComponentFields& f) -> AnimationTool& {
            AnimationTool& tool = o.addBehaviour<AnimationTool>();
            tool.playAnimation = f.flag("playAnimation", false);
            const std::string path = f.text("animCtrl");
            engine::Ref<engine::Object> holder(path.empty() ? &o : f.objectAt(path));
            // The animator may be built after the tool: look it up once the tree is whole.
            f.afterBuild([&tool, holder] {
                engine::Object* at = holder.get();
                tool.animCtrl = at ? at->getBehaviour<engine::Animator>() : nullptr;
            });
            return tool;
        },
        [](const AnimationTool& tool, engine::FieldWriter& w) {
            w.flag("playAnimation", tool.playAnimation);
            if (const engine::Animator* animator = tool.animCtrl.get()) {
                const engine::Object& root = *const_cast<engine::Object&>(tool.object()).root();
                const std::string path = engine::objectPath(animator->object(), root);
                if (&animator->object() != &tool.object()) w.text("animCtrl", path);
            }
        });
}

}  // namespace control
