#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace toolkit {
class Panel;
}

namespace ui {

// Puts particle effects from the effect table into the widget hierarchy. Each effect sits in a
// holder object "DaskEffect_<id>" under the widget that asked for it (one holder per id and
// parent), draws at its panel's render queue plus an offset, drops its "H" and "M" detail
// children by the effect detail level, lives for the table's lifetime and can be clipped
// softly by a panel. The loads run on the manager's own object, so they outlive the view that
// asked.
class UIEffectMgr : public engine::Cloneable<UIEffectMgr> {
public:
    // The manager, made on first use under the UI camera ("UI Root/Camera", else the object
    // tagged "MainCamera"); none (and an error line) while neither exists.
    static UIEffectMgr* instance();
    static engine::Transform* mTranRoot();
    static void mTranRoot(engine::Transform* root);

    // The holder of the effect under `parent`, reused when it exists (restarting it and its
    // life), made and loaded otherwise; none for a null parent or an id without a table row.
    static engine::Object* GetEffectById(int queue, int id, engine::Object* parent);
    // As GetEffectById, and clipped by `panelClip` when it is given.
    static engine::Object* GetEffectById_clipping(int queue, int id, engine::Object* parent,
                                                  toolkit::Panel* panelClip);
    // Gives every active renderer under `effect` the panel's soft clip ("_ClipRange0",
    // "_ClipArgs0").
    static void checkPanelClip(engine::Object* effect, toolkit::Panel* panelClip);
    static void MoveEffect(engine::Object* fx, engine::Object* parent);
    // Gives the object and all its descendants its parent's layer when it differs.
    static void checkAndChangeLayer(engine::Object* effectGo);
    static void changeChildGoLayer(engine::Object* parentTrans, int layer);
    // The render queues and detail levels of the direct children of `go`, recursively.
    static void AddUIRenderQueueToChild(engine::Object* go, int queue);

private:
    static engine::Object* getEffect(int queue, int id, engine::Object* parent,
                                     toolkit::Panel* panelClip, bool clipping);
    static engine::Routine load(std::string path, engine::Ref<engine::Object> holder, int queue,
                                engine::Ref<toolkit::Panel> panelClip);
};

}  // namespace ui
