/*
 * Adds an automatic click to the table's update: beginFill decides whether there is a fill to run,
 * and the click follows once the cells are in place.
 */
#include "ui/QVTableControl.h"

#include "toolkit/Toggle.h"

namespace ui {

void QVTableControl::UpdateAll() {
    bool refreshed = false;
    const auto fill = beginFill(&refreshed);
    if (fill) immediateFill(fill->first, fill->second);
    // _firstClickIndex is kept, so later updates click again.
    if (fill || refreshed) automaticClick();
}

void QVTableControl::automaticClick() {
    if (!_table || _firstClickIndex < 0 || _firstClickIndex >= childCount()) return;
    engine::Object* cell = layoutObject()->child(static_cast<std::size_t>(_firstClickIndex));
    click(cell, _firstClickIndex);
    if (toolkit::Toggle* toggle = cell->getBehaviour<toolkit::Toggle>()) toggle->setValue(true);
    if (toolkit::ToggledObjects* objects = cell->getBehaviour<toolkit::ToggledObjects>())
        objects->setState(true);
}

}  // namespace ui
