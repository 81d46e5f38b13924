#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_web {

// A web request's outcome as the callbacks take it, from fuzz bytes: the first byte chooses
// the state (odd: "error", else "OK"), the rest is the body. None for no bytes.
struct Answer {
    std::string state;
    std::string body;
};

inline bool answerOf(const std::uint8_t* bytes, std::size_t size, Answer& out) {
    if (size == 0) return false;
    out.state = (bytes[0] & 1) != 0 ? "error" : "OK";
    out.body.assign(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    return true;
}

}  // namespace fuzz_web
