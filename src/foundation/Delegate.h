#pragma once

// Delegates with identity live in the engine layer, so that the widget toolkit (which sits
// below this folder) shares them; the client's code keeps calling them by these names.
#include "engine/Delegate.h"

namespace foundation {

using engine::Delegate;
using engine::OwnerToken;

}  // namespace foundation
