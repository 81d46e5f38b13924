#include "data/TplText.h"

#include <charconv>
#include <system_error>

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

template <class T>
std::optional<T> parseInteger(std::string_view cell) {
    std::string_view s = trim(cell);
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    for (char c : body)
        if (!isDigit(c)) return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    std::string_view digits = (!s.empty() && s.front() == '-') ? s : body;
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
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
    return parseInteger<std::int32_t>(cell).value_or(0);
}

std::int64_t ToLong(std::string_view cell) {
    return parseInteger<std::int64_t>(cell).value_or(0);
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
    return parseInteger<std::int32_t>(cell);
}

RowCutter::RowCutter(std::string_view text, std::string_view reader, std::size_t fieldCount)
    : rest_(text), reader_(reader), fieldCount_(fieldCount) {
    if (engine::Runtime* runtime = engine::Runtime::tryCurrent())
        runtime->singleton<RowsOfThisRun>();
    cells_.reserve(fieldCount_ + 1);
}

bool RowCutter::next() {
    for (;;) {
        std::size_t end = rest_.find('\n');
        // The piece after the last line feed is never read.
        if (end == std::string_view::npos) return false;
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (line_++ < 4) continue;  // headers

        cells_.clear();
        for (std::size_t start = 0;;) {
            std::size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos) {
                cells_.push_back(line.substr(start));
                break;
            }
            cells_.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        if (cells_.size() < fieldCount_) {
            reject(fmt::format("it has {} of {} cells", cells_.size(), fieldCount_));
            continue;
        }
        std::optional<std::int32_t> key = ParseKey(cells_[0]);
        if (!key) {
            reject("its key is not an integer");
            continue;
        }
        key_ = *key;
        return true;
    }
}

void RowCutter::reject(std::string_view why) const {
    engine::Log::error("{}: row on line {} skipped, {}", reader_, line_, why);
}

}  // namespace data::tpltext
