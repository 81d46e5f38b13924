#pragma once

#include "toolkit/Label.h"

namespace ui {

// The toolkit's label, as the loading screen and the script helpers name it.
using UILabelEx = toolkit::Label;

}  // namespace ui
