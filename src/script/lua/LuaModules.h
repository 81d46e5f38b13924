#pragma once

struct lua_State;

namespace script::lua {

// Opens the native modules into the state, in this order: LPeg ("lpeg"), the protocol-buffers
// module ("pb"), then lua-cjson, whose module tables go into the registry's "_LOADED" as
// "cjson" and "cjson.safe", so that require finds them without a file. False when one of them
// failed to open (logged).
bool openNativeModules(lua_State* L);

}  // namespace script::lua
