#pragma once

#include <initializer_list>
#include <set>
#include <string>

struct lua_State;

namespace script::lua {

// What the scripts can reach in a state, read back from the state itself, as lines
// "Scope.member":
// - the members of every global table (recursively; nested tables as "A.B.member"), the
//   class-wide properties of defineStatics included, and "_G.name" for a global that is no
//   table;
// - the methods and fields of every metatable of objects handed to the scripts (by its
//   class name), as defineObjects and defineClass lay them out, and the names a hand-written
//   index declared with noteFields.
// Globals in `baseline` (a state's globals before the registrations, see globalNames) and
// metatables in `baselineClasses` are left out.
std::set<std::string> reachableNames(lua_State* L, const std::set<std::string>& baseline,
                                     const std::set<std::string>& baselineClasses);

// The names of the state's globals, and of the metatables in its registry.
std::set<std::string> globalNames(lua_State* L);
std::set<std::string> classNames(lua_State* L);

// Declares fields of the objects of `className` that a hand-written __index answers, so that
// reachableNames lists them.
void noteFields(lua_State* L, const char* className, std::initializer_list<const char*> fields);

}  // namespace script::lua
