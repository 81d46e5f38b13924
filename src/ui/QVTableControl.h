#pragma once

#include <cstdint>

#include "toolkit/Table.h"
#include "ui/QVListControl.h"

namespace ui {

// The script-fed list on a toolkit table (QVListControl says how it fills). After every fill
// it can click one cell by itself: the cell at the target index, when there is one, is
// reported to the click function and switched on (its toggle's value and its toggled
// objects' state).
class QVTableControl : public engine::Cloneable<QVTableControl, QVListControl<toolkit::Table>> {
public:
    QVTableControl() = default;
    QVTableControl(const QVTableControl& other)
        : engine::Cloneable<QVTableControl, QVListControl<toolkit::Table>>(other),
          _firstClickIndex(other._firstClickIndex) {}

    // -1: no automatic click.
    int32_t _firstClickIndex = -1;

    void UpdateAll() override;
    // Only 0 and above are taken; a negative index leaves the one set.
    void SetTargetClickIndex(int32_t index) {
        if (index >= 0) _firstClickIndex = index;
    }

private:
    void automaticClick();
};

}  // namespace ui
