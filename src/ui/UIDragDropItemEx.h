#pragma once

#include <glm/vec3.hpp>

#include "toolkit/DragDropItem.h"

namespace ui {

// A drag-and-drop item that glides back to where its drag began once dropped: its position
// tween runs in world space from where it was let go to where it was picked up. It is
// interactable and waits 1 s before a press-and-hold pick-up.
class UIDragDropItemEx : public engine::Cloneable<UIDragDropItemEx, toolkit::DragDropItem> {
public:
    glm::vec3 _targetPos{0.0f};

protected:
    void onDragDropStart() override;
    void onDragDropRelease(engine::Object* surface) override;
};

}  // namespace ui
