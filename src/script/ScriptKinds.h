#pragma once

namespace script {

// The script layer's template component kinds: "LuaBehaviour" (no fields), so that a
// template can bind its instance to the script module named like the object, and
// "DramaEditor" (the drama editing scene's start-up; field LUA, true). Added once per
// run; a second call changes nothing.
void registerComponentKinds();

}  // namespace script
