#include "data/TplText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <iterator>
#include <limits>
#include <system_error>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace data::tpltext {

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal with an optional sign, white space around it, in range of T; false otherwise.
// One pass: the digits gather in an unsigned magnitude that may reach one past T's largest
// value, for the smallest negative. (A flag and an out value rather than an optional: the
// optional comes back through memory, and reading it whole stalls on its two parts.)
template <class T>
[[gnu::always_inline]] inline bool parseInteger(std::string_view cell, T& value) {
    using U = std::make_unsigned_t<T>;
    const char* p = cell.data();
    const char* end = p + cell.size();
    // Most cells are a few digits alone, and up to nine of them fit either width: such a
    // cell needs no trimming, no sign and no check against the limit.
    if (cell.size() - 1 < 9) {
        std::uint32_t small = 0;
        const char* at = p;
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit > 9) break;
            small = small * 10 + digit;
        }
        if (at == end) {
            value = static_cast<T>(small);
            return true;
        }
    }
    while (p != end && isBlank(*p)) ++p;
    while (end != p && isBlank(end[-1])) --end;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end) return false;
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) return false;
        // Past the limit the cell is out of range whatever follows. Below 64 bits the
        // magnitude cannot wrap before it passes the limit.
        if constexpr (sizeof(T) < sizeof(std::uint64_t)) {
            magnitude = magnitude * 10 + digit;
        } else if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
                   __builtin_add_overflow(magnitude, digit, &magnitude)) {
            return false;
        }
        if (magnitude > limit) return false;
    }
    const auto bits = static_cast<U>(magnitude);
    value = static_cast<T>(negative ? static_cast<U>(0u - bits) : bits);
    return true;
}

// digits [. digits] | . digits, then an optional exponent with its own sign.
bool isDecimal(std::string_view s) {
    std::size_t i = 0, n = s.size(), mantissa = 0;
    while (i < n && isDigit(s[i])) ++i, ++mantissa;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < n && isDigit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

// Rows read while a runtime exists are forgotten when that runtime ends, as every other
// process-wide state is.
struct RowsOfThisRun {
    RowsOfThisRun() = default;
    RowsOfThisRun(const RowsOfThisRun&) = delete;
    RowsOfThisRun& operator=(const RowsOfThisRun&) = delete;
    ~RowsOfThisRun() { ClearAllTables(); }
};

}  // namespace

std::int32_t ToInt(std::string_view cell) {
    std::int32_t value;
    return parseInteger(cell, value) ? value : 0;
}

std::int64_t ToLong(std::string_view cell) {
    std::int64_t value;
    return parseInteger(cell, value) ? value : 0;
}

float ToFloat(std::string_view cell) {
    std::string_view s = trim(cell);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!isDecimal(s)) return 0.0f;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return 0.0f;
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseKey(std::string_view cell) {
    std::int32_t value;
    if (!parseInteger(cell, value)) return std::nullopt;
    return value;
}

RowCutter::RowCutter(std::string_view text, std::string_view reader, std::size_t fieldCount)
    : rest_(text), reader_(reader), fieldCount_(fieldCount) {
    if (engine::Runtime* runtime = engine::Runtime::tryCurrent())
        runtime->singleton<RowsOfThisRun>();
    // Cells past the field count are counted but never read; the key cell always is.
    width_ = std::max<std::size_t>(fieldCount_, 1);
    if (width_ <= std::size(inPlace_)) {
        cells_ = inPlace_;
    } else {
        onHeap_.resize(width_);
        cells_ = onHeap_.data();
    }
}

bool RowCutter::next() {
    for (;;) {
        if (line_ < 4) {  // headers
            std::size_t end = rest_.find('\n');
            if (end == std::string_view::npos) return false;
            rest_.remove_prefix(end + 1);
            ++line_;
            continue;
        }
        // One pass over the line finds both its tabs and its end.
        const char* const begin = rest_.data();
        const char* const end = begin + rest_.size();
        const char* cell = begin;
        const char* at = begin;
        const char* lineEnd = nullptr;
        std::size_t count = 0;  // cells ended by a tab
        std::string_view* const cells = cells_;
        const std::size_t width = width_;
        auto cut = [&](const char* tab) {
            if (count < width) cells[count] = std::string_view(cell, tab - cell);
            ++count;
            cell = tab + 1;
        };
#ifdef __SSE2__
        const __m128i tab = _mm_set1_epi8('\t');
        const __m128i lineFeed = _mm_set1_epi8('\n');
        for (; end - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            auto tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
            const auto feeds =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
            if (feeds != 0) tabs &= (feeds & (0u - feeds)) - 1;  // the tabs before the end
            for (; tabs != 0; tabs &= tabs - 1) cut(at + std::countr_zero(tabs));
            if (feeds != 0) {
                lineEnd = at + std::countr_zero(feeds);
                break;
            }
        }
#endif
        if (lineEnd == nullptr) {
            for (; at != end; ++at) {
                if (*at == '\n') {
                    lineEnd = at;
                    break;
                }
                if (*at == '\t') cut(at);
            }
        }
        // The piece after the last line feed is never read.
        if (lineEnd == nullptr) return false;
        if (count < width) cells[count] = std::string_view(cell, lineEnd - cell);
        rest_.remove_prefix(static_cast<std::size_t>(lineEnd + 1 - begin));
        ++line_;

        if (count + 1 < fieldCount_) {
            reject(fmt::format("it has {} of {} cells", count + 1, fieldCount_));
            continue;
        }
        if (!parseInteger(cells_[0], key_)) {
            reject("its key is not an integer");
            continue;
        }
        return true;
    }
}

void RowCutter::reject(std::string_view why) const {
    engine::Log::error("{}: row on line {} skipped, {}", reader_, line_, why);
}

}  // namespace data::tpltext
