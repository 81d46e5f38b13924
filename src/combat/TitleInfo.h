#pragma once

#include <cstdint>
#include <string>

namespace combat {

// One title to show on a name pad.
struct TitleInfo {
    static constexpr int32_t TYPE_PIC = 0;
    static constexpr int32_t TYPE_LAB = 1;
    static constexpr int32_t TYPE_TEMPLATE = 2;
    static constexpr int32_t TYPE_FRAME = 3;

    int32_t index = 0;  // ordering key, larger first
    std::string name;   // text of a text title
    std::string picName;
    std::string templateName;
    int32_t type = 0;
    std::string namePrefix;  // frame-animation prefix of a framed title
};

}  // namespace combat
