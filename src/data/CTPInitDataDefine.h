#pragma once

#include <string_view>

namespace data {

// A table reader: reads a whole deciphered table text and adds its rows to the reader's
// process-wide rows. Readers hold no state of their own.
class CTPInitDataDefine {
public:
    virtual ~CTPInitDataDefine() = default;
    virtual void InitData(std::string_view strData) = 0;
};

}  // namespace data
