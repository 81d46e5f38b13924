/*
 * Turns integers into big-endian bytes and back, and decodes UTF-8 text that may be malformed. The
 * span-based reads pass through checkRange before touching memory, while the load and store
 * helpers beneath them trust their caller. Both text decoders measure the ASCII prefix first and
 * enter the slower decodeFrom only when some byte lies outside ASCII.
 */
#include "net/QVNetworkBitConverter.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

#include "net/WireReadError.h"

namespace net {

std::array<uint8_t, 2> QVNetworkBitConverter::GetBytes(int16_t value) {
    std::array<uint8_t, 2> out{};
    // The cast to unsigned keeps the bit pattern, so negative values travel as two's complement:
    // -2 becomes 0xFFFE and is stored as FF FE.
    storeU16(out.data(), static_cast<uint16_t>(value));
    return out;
}

std::array<uint8_t, 4> QVNetworkBitConverter::GetBytes(int32_t value) {
    std::array<uint8_t, 4> out{};
    storeU32(out.data(), static_cast<uint32_t>(value));
    return out;
}

std::array<uint8_t, 8> QVNetworkBitConverter::GetBytes(int64_t value) {
    std::array<uint8_t, 8> out{};
    storeU64(out.data(), static_cast<uint64_t>(value));
    return out;
}

void QVNetworkBitConverter::checkRange(std::span<const uint8_t> bytes, int64_t start,
                                       int64_t count) {
    const auto size = static_cast<int64_t>(bytes.size());
    // Comparing count with size - start, rather than start + count with size, cannot overflow once
    // start is known to lie in 0..size. With 10 bytes, start 8 and count 4 give 4 > 2 and throw;
    // start 10 with count 0 passes as an empty read.
    if (start < 0 || count < 0 || start > size || count > size - start) {
        throw WireReadError(fmt::format("read of {} bytes at offset {} passes the end of {} bytes",
                                        count, start, size));
    }
}

int16_t QVNetworkBitConverter::ToInt16(std::span<const uint8_t> bytes, int32_t start) {
    checkRange(bytes, start, 2);
    return static_cast<int16_t>(loadU16(bytes.data() + start));
}

uint16_t QVNetworkBitConverter::ToUInt16(std::span<const uint8_t> bytes, int32_t start) {
    checkRange(bytes, start, 2);
    return loadU16(bytes.data() + start);
}

int32_t QVNetworkBitConverter::ToInt32(std::span<const uint8_t> bytes, int32_t start) {
    checkRange(bytes, start, 4);
    return static_cast<int32_t>(loadU32(bytes.data() + start));
}

int64_t QVNetworkBitConverter::ToInt64(std::span<const uint8_t> bytes, int32_t start) {
    checkRange(bytes, start, 8);
    return static_cast<int64_t>(loadU64(bytes.data() + start));
}

float QVNetworkBitConverter::ToFloat(std::span<const uint8_t> bytes, int32_t start) {
    checkRange(bytes, start, 4);
    const uint8_t* p = bytes.data() + start;
    // The first byte lands in the lowest bits, so 00 00 80 3F gives 0x3F800000, which is 1.0.
    const uint32_t bits =
        uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    return std::bit_cast<float>(bits);
}

std::string QVNetworkBitConverter::ToStr(std::span<const uint8_t> bytes, int32_t start,
                                         int32_t count) {
    // This also refuses a negative count, which the cast below would turn into a huge size.
    checkRange(bytes, start, count);
    return decodeUtf8(bytes.data() + start, static_cast<std::size_t>(count));
}

namespace {

// Bounds of the second byte of a sequence by its lead byte; later bytes are 80..BF.
struct LeadInfo {
    int length;  // 0: not a lead byte
    uint8_t lo;
    uint8_t hi;
};

// The narrowed second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and code points
// above U+10FFFF (F4). ED must be tested before the E1..EF range that contains it. Continuation
// bytes, C0, C1 and F5 upwards start no sequence and get length 0.
LeadInfo leadInfo(uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The length of the plain ASCII prefix, eight bytes at a time while none has its top bit set.
std::size_t asciiPrefix(const uint8_t* bytes, std::size_t count) {
    std::size_t ascii = 0;
    for (; ascii + 8 <= count; ascii += 8) {
        uint64_t word;
        // memcpy allows any alignment of the input, and the mask is the same in either byte order.
        std::memcpy(&word, bytes + ascii, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (ascii < count && bytes[ascii] < 0x80) ++ascii;
    return ascii;
}

}  // namespace

std::string QVNetworkBitConverter::decodeUtf8(const uint8_t* bytes, std::size_t count) {
    const std::size_t ascii = asciiPrefix(bytes, count);
    // The usual text is plain ASCII: one copy, nothing to check further.
    if (ascii == count) return std::string(reinterpret_cast<const char*>(bytes), count);
    std::string out;
    decodeFrom(bytes, count, ascii, out);
    return out;
}

std::string_view QVNetworkBitConverter::decodeUtf8View(const uint8_t* bytes, std::size_t count,
                                                       std::string& scratch) {
    const std::size_t ascii = asciiPrefix(bytes, count);
    // This view points into the caller's bytes and is valid only as long as they are; the other
    // return depends on scratch in the same way.
    if (ascii == count) return {reinterpret_cast<const char*>(bytes), count};
    scratch.clear();
    decodeFrom(bytes, count, ascii, scratch);
    return scratch;
}

void QVNetworkBitConverter::decodeFrom(const uint8_t* bytes, std::size_t count, std::size_t ascii,
                                       std::string& out) {
    // Only a starting size: one bad byte becomes three bytes of output, so the text can outgrow
    // count.
    out.reserve(count);
    out.append(reinterpret_cast<const char*>(bytes), ascii);
    std::size_t i = ascii;
    while (i < count) {
        // Runs of ASCII go over in one append.
        std::size_t j = i;
        while (j < count && bytes[j] < 0x80) ++j;
        if (j > i) {
            out.append(reinterpret_cast<const char*>(bytes + i), j - i);
            i = j;
            if (i == count) break;
        }
        const LeadInfo lead = leadInfo(bytes[i]);
        if (lead.length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Take the longest valid prefix; a sequence cut short is one replacement, and
        // decoding resumes at the byte that broke it.
        std::size_t n = 1;
        // For E2 82 41 the lead asks for three bytes; 82 is accepted and 41 breaks the loop at n =
        // 2. One replacement is written, i moves by 2, and 41 is then copied as the letter A.
        while (n < static_cast<std::size_t>(lead.length) && i + n < count) {
            const uint8_t c = bytes[i + n];
            const uint8_t lo = n == 1 ? lead.lo : uint8_t{0x80};
            const uint8_t hi = n == 1 ? lead.hi : uint8_t{0xBF};
            if (c < lo || c > hi) break;
            ++n;
        }
        if (n == static_cast<std::size_t>(lead.length)) {
            out.append(reinterpret_cast<const char*>(bytes + i), n);
        } else {
            out += kReplacement;
        }
        // n is at least 1, so the outer loop moves forward even when the lead byte stands alone.
        i += n;
    }
}

}  // namespace net
