#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace scene::SceneEditor {

// The number and string forms of the layout texts that the game server and the client's
// data build read. They are part of those files' format: change nothing here without the
// readers on the other side.

// A whole number in decimal.
std::string intText(std::int64_t value);
// "true" or "false".
std::string luaBool(bool value);
// The general float form: at most 7 significant digits, "." as decimal point, no trailing
// zeros; the exponent form ("1E-05", "1.234568E+07") below 1e-4 and from 1e7 on. A negative
// zero is written "0".
std::string floatText(float value);
// The value rounded to a whole number, halves to the even neighbour, in the float form
// (so "12", "-3", and the exponent form for very large values).
std::string roundedText(float value);
// The value cut towards zero. Values beyond the 32-bit range give its nearest end and a
// NaN gives 0.
std::int32_t truncated(float value);
// The bytes of a text as they may stand between single quotes of a Lua literal: the
// backslash, the quote, carriage return, line feed, tab and the other control characters
// become Lua escapes; every other byte (UTF-8 included) stays as it is.
std::string luaEscape(std::string_view text);

// A float as a JSON number with its shortest text ("0.1", not the double expansion).
nlohmann::ordered_json jsonFloat(float value);
// A JSON document as the layout files carry it: indented by four, invalid UTF-8 replaced.
std::string jsonText(const nlohmann::ordered_json& document);

}  // namespace scene::SceneEditor
