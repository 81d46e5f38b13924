/*
 * Empties all the handler slots of a listener in one call, which onDestroyed also uses to let go
 * of the handlers.
 */
#include "toolkit/EventListener.h"

namespace toolkit {

void EventListener::clear() {
    onSubmit.clear();
    onClick.clear();
    onDoubleClick.clear();
    onHover.clear();
    onPress.clear();
    onSelect.clear();
    onScroll.clear();
    onDragStart.clear();
    onDrag.clear();
    onDragOver.clear();
    onDragOut.clear();
    onDragEnd.clear();
    onDrop.clear();
    onKey.clear();
    onTooltip.clear();
}

}  // namespace toolkit
