#pragma once

#include "engine/Behaviour.h"
#include "toolkit/Label.h"

namespace ui {

// The toolkit's label without additions, as the loading screen, the item cells and the
// script helpers name it; templates carry it as a kind of its own.
class UILabelEx : public engine::Cloneable<UILabelEx, toolkit::Label> {
public:
    UILabelEx() = default;
    UILabelEx(const UILabelEx&) = default;
};

}  // namespace ui
