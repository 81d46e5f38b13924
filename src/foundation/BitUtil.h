#pragma once

#include <cstdint>
#include <span>

namespace foundation {

// Bit operations on 32-bit signed integers; shift counts are taken modulo 32.
class BitUtil {
public:
    static std::int32_t lshift(std::int32_t value, std::int32_t shift) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << (shift & 31));
    }
    // The sign bit is copied in.
    static std::int32_t rshift(std::int32_t value, std::int32_t shift) {
        return value >> (shift & 31);
    }
    static std::int32_t b_not(std::int32_t value) { return ~value; }
    static std::int32_t b_and(std::int32_t a, std::int32_t b) { return a & b; }
    static std::int32_t b_or(std::int32_t a, std::int32_t b) { return a | b; }
    static std::int32_t b_xor(std::int32_t a, std::int32_t b) { return a ^ b; }
    // Of all elements, from all bits set (and) or from 0 (or, exclusive or).
    static std::int32_t b_and2(std::span<const std::int32_t> args) {
        std::int32_t r = -1;
        for (auto v : args) r &= v;
        return r;
    }
    static std::int32_t b_or2(std::span<const std::int32_t> args) {
        std::int32_t r = 0;
        for (auto v : args) r |= v;
        return r;
    }
    static std::int32_t b_xor2(std::span<const std::int32_t> args) {
        std::int32_t r = 0;
        for (auto v : args) r ^= v;
        return r;
    }
};

}  // namespace foundation
