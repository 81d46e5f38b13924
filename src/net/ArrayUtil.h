#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

namespace net {

struct ArrayUtil {
    // Reverses the elements in place: element i swaps with element length - 1 - i for every
    // i below half the length, so the middle element of an odd length stays.
    template <std::ranges::random_access_range R>
    static void ReverseArray(R&& array) {
        const auto n = static_cast<std::size_t>(std::ranges::size(array));
        auto first = std::ranges::begin(array);
        for (std::size_t i = 0; i < n / 2; ++i) {
            using std::swap;
            swap(first[static_cast<std::ptrdiff_t>(i)],
                 first[static_cast<std::ptrdiff_t>(n - 1 - i)]);
        }
    }
};

}  // namespace net
