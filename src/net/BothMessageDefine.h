#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace net {

// The received ids that go to the scripts as well as to native code: the request result.
class BothMessageDefine {
public:
    static const std::vector<int16_t>& GetAllBothMessage() {
        static const std::vector<int16_t> list = {99};
        return list;
    }
    static bool IsBothMessage(int16_t id) {
        const auto& list = GetAllBothMessage();
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

}  // namespace net
