#pragma once

#include <stdexcept>
#include <string>

namespace net {

// A read of outside bytes that cannot be satisfied: it would pass the end of the bytes, start
// before them, or meet a negative string count. The unpacking of that message ends; the
// frame reader's guard logs it and goes on with the next frame, and the script binding turns
// it into an error of the script's call.
class WireReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace net
