#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace tabletest {

// Four header lines, as every table text starts.
inline const std::string kHeaders = "id\tname\nint\tstring\nnotes\tmore notes\n0\t1\n";

// A row line of `fieldCount` cells, each empty unless `cells` gives it (by column), ending
// in a line feed.
inline std::string Row(std::size_t fieldCount, const std::map<std::size_t, std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        if (i) line += '\t';
        auto it = cells.find(i);
        if (it != cells.end()) line += it->second;
    }
    return line + "\n";
}

}  // namespace tabletest
