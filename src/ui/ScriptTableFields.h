#pragma once

#include <optional>
#include <string>

#include "script/ScriptValue.h"

namespace ui {

// Values of a script table read by key, the way the widgets fed from display tables read
// them: a key that is absent (or holds nil) reads as none.

// The value as text: a text as it is, a number as the scripts write it (whole numbers
// without a fraction), a boolean as "true" or "false"; none for nil or a value of another
// kind.
std::optional<std::string> scriptText(const script::ScriptValue& value);
// The value as an integer: a number truncated toward zero, a decimal text, a boolean as 1 or
// 0; none otherwise.
std::optional<int> scriptInteger(const script::ScriptValue& value);

std::optional<std::string> tableText(const script::LuaTableRef& table, const std::string& key);
std::optional<int> tableInteger(const script::LuaTableRef& table, const std::string& key);

}  // namespace ui
