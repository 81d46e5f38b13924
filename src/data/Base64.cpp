#include "data/Base64.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GC_BASE64_X86 1
#endif

namespace data::base64 {

namespace {

// The value of each Base64 digit shifted into its place in a group of four (six bits each,
// the first digit highest, as the three bytes read from the top), one table per place;
// every byte that is no digit has the top bit, which no digit's value reaches.
using DigitTable = std::array<std::uint32_t, 256>;
constexpr std::uint32_t kNoDigit = 0x80000000u;
constexpr std::array<DigitTable, 4> kDigitPlaces = [] {
    std::array<DigitTable, 4> tables{};
    for (auto& t : tables) t.fill(kNoDigit);
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint32_t v = 0; v < 64; ++v) {
        const auto c = static_cast<unsigned char>(kDigits[v]);
        for (int place = 0; place < 4; ++place) tables[place][c] = v << (18 - 6 * place);
    }
    return tables;
}();

// The vector ways store a whole register for the 12 or 24 bytes of a block: this many bytes
// of room behind the end take the spare ones (the scalar loop needs two).
constexpr std::size_t kRoom = 8;

#ifdef GC_BASE64_X86

// Both vector ways classify a digit by its two halves (four bits each). The high half picks
// one of four classes (0x2_, 0x3_, 0x4_ or 0x6_, 0x5_ or 0x7_; any other high half is no
// class), and the low half the set of classes in which it makes a digit: "+" 2B and "/" 2F,
// "0"-"9" 30-39, "A"-"O" 41-4F, "P"-"Z" 50-5A, and the same again for the small letters.
// A byte is a digit when the two meet. Its value is the byte plus a shift chosen by the high
// half, "/" taking the slot of the high half 1, which no digit has.
#define GC_BASE64_LOW_CLASSES \
    0x0A, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0C, 0x05, 0x04, 0x04, 0x04, 0x05
#define GC_BASE64_HIGH_CLASSES 0, 0, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0, 0, 0, 0, 0, 0, 0, 0
#define GC_BASE64_SHIFTS 0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0
// The three bytes of each group of four, from the top down, gathered to the front of a lane.
#define GC_BASE64_GATHER 2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1

// Decodes blocks of 32 digits while 32 are left, moving `in` and `out` past them; false when
// a block holds a byte that is no digit.
__attribute__((target("avx2"))) bool avx2Blocks(const unsigned char*& in, const unsigned char* end,
                                                unsigned char*& out) {
    const __m256i lowClasses = _mm256_setr_epi8(GC_BASE64_LOW_CLASSES, GC_BASE64_LOW_CLASSES);
    const __m256i highClasses = _mm256_setr_epi8(GC_BASE64_HIGH_CLASSES, GC_BASE64_HIGH_CLASSES);
    const __m256i shifts = _mm256_setr_epi8(GC_BASE64_SHIFTS, GC_BASE64_SHIFTS);
    const __m256i gather = _mm256_setr_epi8(GC_BASE64_GATHER, GC_BASE64_GATHER);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i slash = _mm256_set1_epi8('/');
    const __m256i pairs = _mm256_set1_epi32(0x01400140);
    const __m256i quads = _mm256_set1_epi32(0x00011000);
    for (; end - in >= 32; in += 32, out += 24) {
        const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(text, 4), nibble);
        const __m256i low = _mm256_and_si256(text, nibble);
        const __m256i meet = _mm256_and_si256(_mm256_shuffle_epi8(lowClasses, low),
                                              _mm256_shuffle_epi8(highClasses, high));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(meet, _mm256_setzero_si256())) != 0)
            return false;
        const __m256i slot = _mm256_add_epi8(high, _mm256_cmpeq_epi8(text, slash));
        const __m256i values = _mm256_add_epi8(text, _mm256_shuffle_epi8(shifts, slot));
        // Two digits to 12 bits, two of those to 24, then the bytes in order.
        const __m256i merged = _mm256_madd_epi16(_mm256_maddubs_epi16(values, pairs), quads);
        const __m256i bytes =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(merged, gather), lanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    }
    return true;
}

// The same 16 digits at a time.
__attribute__((target("ssse3"))) bool ssse3Blocks(const unsigned char*& in,
                                                  const unsigned char* end, unsigned char*& out) {
    const __m128i lowClasses = _mm_setr_epi8(GC_BASE64_LOW_CLASSES);
    const __m128i highClasses = _mm_setr_epi8(GC_BASE64_HIGH_CLASSES);
    const __m128i shifts = _mm_setr_epi8(GC_BASE64_SHIFTS);
    const __m128i gather = _mm_setr_epi8(GC_BASE64_GATHER);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i pairs = _mm_set1_epi32(0x01400140);
    const __m128i quads = _mm_set1_epi32(0x00011000);
    for (; end - in >= 16; in += 16, out += 12) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i high = _mm_and_si128(_mm_srli_epi16(text, 4), nibble);
        const __m128i low = _mm_and_si128(text, nibble);
        const __m128i meet =
            _mm_and_si128(_mm_shuffle_epi8(lowClasses, low), _mm_shuffle_epi8(highClasses, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(meet, _mm_setzero_si128())) != 0) return false;
        const __m128i slot = _mm_add_epi8(high, _mm_cmpeq_epi8(text, slash));
        const __m128i values = _mm_add_epi8(text, _mm_shuffle_epi8(shifts, slot));
        const __m128i merged = _mm_madd_epi16(_mm_maddubs_epi16(values, pairs), quads);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(merged, gather));
    }
    return true;
}

#undef GC_BASE64_LOW_CLASSES
#undef GC_BASE64_HIGH_CLASSES
#undef GC_BASE64_SHIFTS
#undef GC_BASE64_GATHER

#endif  // GC_BASE64_X86

Path widestSupported() {
    if (supported(Path::Avx2)) return Path::Avx2;
    if (supported(Path::Ssse3)) return Path::Ssse3;
    return Path::Scalar;
}

}  // namespace

bool supported(Path path) {
    switch (path) {
        case Path::Scalar:
            return true;
#ifdef GC_BASE64_X86
        case Path::Ssse3:
            __builtin_cpu_init();
            return __builtin_cpu_supports("ssse3");
        case Path::Avx2:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#else
        default:
            return false;
#endif
    }
    return false;
}

bool decodePlain(std::string_view text, std::string& out) {
    static const Path widest = widestSupported();
    return decodePlain(widest, text, out);
}

bool decodePlain(Path path, std::string_view text, std::string& out) {
    const std::size_t n = text.size();
    if (n == 0 || n % 4 != 0) return false;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t padding = in[n - 1] != '=' ? 0 : in[n - 2] != '=' ? 1 : 2;
    const std::size_t size = n / 4 * 3 - padding;
    out.resize(size + kRoom);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The groups without padding; the vector ways take what they can of them first.
    const unsigned char* const whole = in + (padding != 0 ? n - 4 : n);
#ifdef GC_BASE64_X86
    if (path == Path::Avx2 && !avx2Blocks(in, whole, o)) return false;
    if (path == Path::Ssse3 && !ssse3Blocks(in, whole, o)) return false;
#else
    (void)path;
#endif
    const auto& [d0, d1, d2, d3] = kDigitPlaces;
    // Two groups at a time make six bytes, written as one word of eight.
    for (; whole - in >= 8; in += 8, o += 6) {
        const std::uint64_t a = d0[in[0]] | d1[in[1]] | d2[in[2]] | d3[in[3]];
        const std::uint64_t b = d0[in[4]] | d1[in[5]] | d2[in[6]] | d3[in[7]];
        if ((a | b) & kNoDigit) return false;
        const std::uint64_t word = a << 40 | b << 16;  // the six bytes from the top down
        const std::uint64_t bytes =
            std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
        std::memcpy(o, &bytes, 8);
    }
    for (; in < whole; in += 4, o += 3) {
        const std::uint32_t v = d0[in[0]] | d1[in[1]] | d2[in[2]] | d3[in[3]];
        if (v & kNoDigit) return false;
        o[0] = static_cast<unsigned char>(v >> 16);
        o[1] = static_cast<unsigned char>(v >> 8);
        o[2] = static_cast<unsigned char>(v);
    }
    if (padding != 0) {
        const std::uint32_t v = d0[in[0]] | d1[in[1]] | (padding == 1 ? d2[in[2]] : 0);
        // The bits of the last digit past the last byte must be clear, as the general reader
        // demands.
        const std::uint32_t spare = padding == 1 ? 0xFFu : 0xFFFFu;
        if (v & (kNoDigit | spare)) return false;
        o[0] = static_cast<unsigned char>(v >> 16);
        if (padding == 1) o[1] = static_cast<unsigned char>(v >> 8);
    }
    out.erase(size);
    return true;
}

}  // namespace data::base64
