#include "ui/UIDragDropItemEx.h"

#include "engine/Transform.h"
#include "toolkit/Tween.h"

namespace ui {

void UIDragDropItemEx::onDragDropStart() {
    toolkit::DragDropItem::onDragDropStart();
    _targetPos = transform().position();
}

void UIDragDropItemEx::onDragDropRelease(engine::Object* surface) {
    toolkit::DragDropItem::onDragDropRelease(surface);
    toolkit::TweenPosition* tween = object().getBehaviour<toolkit::TweenPosition>();
    if (tween == nullptr) return;
    tween->worldSpace = true;
    tween->from = transform().position();
    tween->to = _targetPos;
    tween->resetToBeginning();
    tween->playForward();
}

}  // namespace ui
