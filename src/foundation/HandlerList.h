#pragma once

// The handler list lives in the engine layer beside the delegates it holds, so that the
// widget toolkit (which sits below this folder) shares it; the client's code keeps calling it
// by this name.
#include "engine/HandlerList.h"
#include "foundation/Delegate.h"

namespace foundation {

using engine::HandlerList;

}  // namespace foundation
