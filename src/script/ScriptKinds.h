#pragma once

namespace script {

// The script layer's template component kinds: "LuaBehaviour" (no fields), so that a
// template can bind its instance to the script module named like the object. Added once per
// run; a second call changes nothing.
void registerComponentKinds();

}  // namespace script
