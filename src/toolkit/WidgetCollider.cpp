/*
 * Fits an object's box collider to the widgets in its tree, measured in the collider's own space.
 */
#include "toolkit/WidgetCollider.h"

#include "engine/Collider.h"
#include "engine/Object.h"
#include "toolkit/Widget.h"

namespace toolkit {

void resizeToWidgets(engine::BoxCollider& collider) {
    // Inactive and disabled widgets count too, so the box does not depend on what is shown now.
    const Bounds b = Widget::relativeBounds(collider.transform(), true);
    collider.center = b.center();
    collider.size = b.size();
}

engine::BoxCollider& addWidgetCollider(engine::Object& object) {
    engine::BoxCollider& c = object.getOrAddBehaviour<engine::BoxCollider>();
    resizeToWidgets(c);
    return c;
}

}  // namespace toolkit
