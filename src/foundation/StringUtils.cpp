/*
 * Cuts list texts into strings or numbers, reads single numbers strictly, and offers small
 * counting and replacing helpers. The splits walk the text through forEachPiece, which hands them
 * views, and the numeric ones pass each view to the same parsers that outside callers use. A
 * parser reports failure through its result and leaves the output alone, so a split can put 0 in
 * place of a bad piece and still give one number per non-empty piece. The only shared state is the
 * constant separator lists.
 */
#include "foundation/StringUtils.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

namespace foundation {
namespace {

// Compares against fixed ASCII characters instead of calling std::isspace, whose answer depends on
// the locale and which is undefined for negative char values such as UTF-8 bytes can give.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts optional white space, one sign and then digits only; "1 2", "+-3" and a lone "-" are
// refused. `out` is written only on success.
template <class T>
bool parseInteger(std::string_view text, T& out) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // Accumulate toward the sign so that the most negative value fits.
    T value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        const T digit = static_cast<T>(c - '0');
        if (negative) {
            // Tests before multiplying, so the arithmetic itself cannot overflow. For 32 bits and
            // digit 8 the bound is -214748364, which lets -2147483648 through; digit 9 moves the
            // bound to -214748363 and the same prefix is refused.
            if (value < (std::numeric_limits<T>::min() + digit) / 10) return false;
            value = static_cast<T>(value * 10 - digit);
        } else {
            if (value > (std::numeric_limits<T>::max() - digit) / 10) return false;
            value = static_cast<T>(value * 10 + digit);
        }
    }
    out = value;
    return true;
}

}  // namespace

// These lists each hold one separator of one byte, so splits with them take the short path of
// forEachPiece. They are built during static initialization, so initializers in other source files
// cannot count on them being ready.
const StringUtils::Separators StringUtils::SEP_comma{","};
const StringUtils::Separators StringUtils::SEP_semicolon{";"};
const StringUtils::Separators StringUtils::SEP_line{"|"};
const StringUtils::Separators StringUtils::SEP_underLine{"_"};
const StringUtils::Separators StringUtils::SEP_pound{"#"};

namespace {

// At most the pieces there are, so that a list is filled without growing.
std::size_t mostPieces(std::string_view data, const StringUtils::Separators& separator) {
    // 0 means no estimate: with several or longer separators the vector simply grows as pieces
    // arrive.
    if (data.empty() || separator.size() != 1 || separator.front().size() != 1) return 0;
    // An upper bound, since empty pieces are dropped later: "a,,b" counts two commas and reserves
    // three places for two pieces.
    return static_cast<std::size_t>(std::count(data.begin(), data.end(), separator.front()[0])) + 1;
}

}  // namespace

std::vector<std::string> StringUtils::splitToStr(std::string_view data,
                                                 const Separators& separator) {
    std::vector<std::string> pieces;
    pieces.reserve(mostPieces(data, separator));
    forEachPiece(data, separator, [&](std::string_view p) { pieces.emplace_back(p); });
    return pieces;
}

// The numbers are read from the pieces in place: no text is copied.
std::vector<std::int32_t> StringUtils::splitToInt(std::string_view data,
                                                  const Separators& separator) {
    std::vector<std::int32_t> out;
    out.reserve(mostPieces(data, separator));
    forEachPiece(data, separator, [&](std::string_view p) {
        std::int32_t value = 0;
        // A bad piece keeps its place as 0, while an empty one has none: "3|x||5" split at "|"
        // gives 3, 0, 5.
        out.push_back(parseInt32(p, value) ? value : 0);
    });
    return out;
}

std::vector<float> StringUtils::splitToFloat(std::string_view data, const Separators& separator) {
    std::vector<float> out;
    out.reserve(mostPieces(data, separator));
    forEachPiece(data, separator, [&](std::string_view p) {
        float value = 0.0f;
        // Thousands separators are allowed here, so "1,200.5|x" split at "|" gives 1200.5 and 0.
        // When the comma is itself the separator, it has already been cut out of the pieces.
        out.push_back(parseFloat(p, value, true) ? value : 0.0f);
    });
    return out;
}

bool StringUtils::parseInt32(std::string_view text, std::int32_t& out) {
    return parseInteger(text, out);
}

bool StringUtils::parseInt64(std::string_view text, std::int64_t& out) {
    return parseInteger(text, out);
}

// Checks the whole form by hand first, then lets std::from_chars convert it. The check shuts out
// forms from_chars would take, such as "inf" and "nan", and `out` stays untouched on failure.
bool StringUtils::parseFloat(std::string_view text, float& out, bool thousands) {
    text = trim(text);
    // Checked first; the number is read from the text itself unless a leading plus or a
    // thousands separator has to be left out.
    bool leftOut = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        leftOut = text[i] == '+';
        ++i;
    }
    // Integer part, with thousands separators skipped after its first digit.
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // One digit on either side of the point is enough, so ".5" and "5." both pass while
            // "." does not.
            digits = true;
        } else if (thousands && c == ',' && digits) {
            // Group lengths are not checked: "1,2" reads as 12.
            leftOut = true;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool expDigits = false;
        for (; i < text.size() && isDigit(text[i]); ++i) expDigits = true;
        if (!expDigits) return false;
    }
    // Whatever the scan did not consume makes the text invalid, including a comma after the
    // decimal point or in the exponent. This is why the copy below may drop each comma it meets.
    if (i != text.size()) return false;
    // Declared outside the branch because `number` may point into it until the conversion is done.
    std::string clean;
    std::string_view number = text;
    if (leftOut) {
        clean.reserve(text.size());
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            // from_chars takes a leading minus but no leading plus. "+1,234.5" becomes "1234.5"; a
            // plus in the exponent stays.
            if ((at == 0 && c == '+') || c == ',') continue;
            clean += c;
        }
        number = clean;
    }
    float value = 0.0f;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    // Also refuses values outside the range of float, such as "1e60".
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

int StringUtils::GetCharNum(std::string_view str, char v) {
    int n = 0;
    for (char c : str) n += c == v ? 1 : 0;
    return n;
}

int StringUtils::CharNum(const std::string& str, const std::string& search) {
    // An empty pattern matches the empty text once, so this case needs its own answer.
    if (str.empty() && search.empty()) return 0;
    try {
        const std::regex re(search, std::regex::ECMAScript | std::regex::icase);
        // Counts matches that do not overlap: "aa" occurs twice in "AAaa". Special characters keep
        // their regex meaning, so "." counts nearly every character. Matching stays inside the try
        // because it can throw regex_error too.
        return static_cast<int>(std::distance(std::sregex_iterator(str.begin(), str.end(), re),
                                              std::sregex_iterator()));
    } catch (const std::regex_error&) {
        return 0;
    }
}

bool StringUtils::HasNum(std::string_view t) {
    for (char c : t) {
        if (isDigit(c)) return true;
    }
    return false;
}

bool StringUtils::LastIsNum(std::string_view t) {
    // The empty test must come first, as back() on an empty view is undefined.
    return !t.empty() && isDigit(t.back());
}

void StringUtils::replaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty `what` would be found at every position and the loop would not end.
    if (what.empty()) return;
    // Continues behind the inserted text, so replacing "a" by "aa" ends and does not replace its
    // own output. Neither view may point into `text`, whose buffer can move.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// Gives a cut on a code point boundary, fit for substr: "aé" with count 1 gives 1, with count 2
// gives 3. The text must be valid, because the unchecked step trusts the lead byte and does not
// look at the end.
std::size_t StringUtils::utf8PrefixBytes(std::string_view text, std::size_t count) {
    auto it = text.begin();
    for (std::size_t i = 0; i < count && it != text.end(); ++i) utf8::unchecked::next(it);
    return static_cast<std::size_t>(it - text.begin());
}

}  // namespace foundation
