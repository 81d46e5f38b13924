#include "control/ControlKinds.h"

#include "actor/Actor.h"
#include "control/AnimationTool.h"
#include "control/ControlPanel.h"
#include "control/JumpPoint.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace control {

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
