#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The layout of the small text files the engine keeps for itself (preferences, credentials):
//   <header>
//   <entry>                     one a line
//   END <entry count> <md5 of every line above, line feeds included>
// The closing line tells a whole file from one cut short or altered.

// The file's text for a header and entry lines (each given without its line feed).
std::string sealText(std::string_view header, const std::vector<std::string>& entries);

// The entry lines of a text sealed with `header`; none, with the reason in `why`, for a text
// that is cut short, altered or of another header.
std::optional<std::vector<std::string_view>> openSealedText(std::string_view text,
                                                            std::string_view header,
                                                            std::string* why = nullptr);

}  // namespace engine
