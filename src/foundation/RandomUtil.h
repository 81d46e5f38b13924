#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace foundation {

// Unique random identifiers from the system's cryptographic source: each Next() is a value
// that was neither handed out nor reserved before, never negative except the lowest 32-bit
// value. The handed-out set belongs to the run and is used on the main thread.
class RandomUtil {
public:
    static std::int32_t Next();
    static void AddId(std::int32_t key);
    // Reads a decimal 32-bit integer; false (nothing recorded) when the text is no such
    // number.
    static bool AddId(std::string_view key);

private:
    static std::unordered_set<std::int32_t>& oldList();
};

}  // namespace foundation
