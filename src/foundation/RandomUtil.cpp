/*
 * Draws 32-bit numbers from the kernel's random source and records them, along with ids reserved
 * through AddId, in one set, so a draw that hits a taken value is repeated. Reserve known ids
 * before drawing, since AddId cannot recall a number already returned.
 */
#include "foundation/RandomUtil.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/PerRun.h"
#include "foundation/StringUtils.h"

namespace foundation {
namespace {

void fill(unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // A call may return fewer bytes than asked, so the next one continues at the first
        // unfilled byte.
        const ssize_t n = ::getrandom(buffer + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("getrandom: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::unordered_set<std::int32_t>& RandomUtil::oldList() {
    struct List {
        std::unordered_set<std::int32_t> ids;
    };
    return engine::perRun<List>().ids;
}

std::int32_t RandomUtil::Next() {
    for (;;) {
        unsigned char rb[4];
        fill(rb, sizeof rb);
        const std::uint32_t bits =
            static_cast<std::uint32_t>(rb[0]) | static_cast<std::uint32_t>(rb[1]) << 8 |
            static_cast<std::uint32_t>(rb[2]) << 16 | static_cast<std::uint32_t>(rb[3]) << 24;
        // Negative values are negated with 32-bit wrap-around (the lowest stays as it is).
        const std::uint32_t magnitude = (bits & 0x80000000u) ? 0u - bits : bits;
        // Bits 0xFFFFFFFF arrive here as 1, while 0x80000000 becomes -2147483648.
        const auto value = static_cast<std::int32_t>(magnitude);
        if (oldList().insert(value).second) return value;
    }
}

void RandomUtil::AddId(std::int32_t key) {
    oldList().insert(key);
}

bool RandomUtil::AddId(std::string_view key) {
    std::int32_t value = 0;
    if (!StringUtils::parseInt32(key, value)) return false;
    // An id already present still yields true: the result tells only whether the text parsed.
    oldList().insert(value);
    return true;
}

}  // namespace foundation
