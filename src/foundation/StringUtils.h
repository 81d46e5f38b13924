#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Splits of the compact list texts in configuration rows, server values and script
// arguments, and a few digit tests. Stateless; safe on any thread.
class StringUtils {
public:
    using Separators = std::vector<std::string>;

    static const Separators SEP_comma;      // ","
    static const Separators SEP_semicolon;  // ";"
    static const Separators SEP_line;       // "|"
    static const Separators SEP_underLine;  // "_"
    static const Separators SEP_pound;      // "#"

    // The pieces between occurrences of any of the separators, in order, empty pieces
    // dropped.
    static std::vector<std::string> splitToStr(std::string_view data, const Separators& separator);
    // Calls `piece` with each piece of splitToStr as a view into `data`, in order, for
    // readers that need no copies.
    template <class Piece>
    static void forEachPiece(std::string_view data, const Separators& separator, Piece&& piece);
    // One number per piece of splitToStr; a piece that is no such number gives 0.
    static std::vector<std::int32_t> splitToInt(std::string_view data, const Separators& separator);
    static std::vector<float> splitToFloat(std::string_view data, const Separators& separator);

    // How many bytes of `str` equal `v`.
    static int GetCharNum(std::string_view str, char v);
    // How many times `search`, read as a regular expression (ECMAScript dialect) matched
    // without regard to letter case, occurs in `str`; 0 when both are empty or the pattern
    // is invalid.
    static int CharNum(const std::string& str, const std::string& search);
    static bool HasNum(std::string_view t);
    static bool LastIsNum(std::string_view t);

    // The number forms the splits use, also for other readers of table and server texts:
    // white space around the number and a leading sign allowed; none when not a number or
    // out of range.
    static bool parseInt32(std::string_view text, std::int32_t& out);
    static bool parseInt64(std::string_view text, std::int64_t& out);
    // "." as decimal point, optional exponent; with `thousands`, "," in the integer part is
    // skipped.
    static bool parseFloat(std::string_view text, float& out, bool thousands = false);

    // Replaces every occurrence of `what` (not empty) by `with`, left to right.
    static void replaceAll(std::string& text, std::string_view what, std::string_view with);
    // The byte length of the first `count` code points of a valid UTF-8 text (all of it when
    // it has fewer).
    static std::size_t utf8PrefixBytes(std::string_view text, std::size_t count);
};

// The first separator that matches at a place wins.
template <class Piece>
void StringUtils::forEachPiece(std::string_view data, const Separators& separator, Piece&& piece) {
    if (separator.size() == 1 && separator.front().size() == 1) {
        // One separator of one byte, as every list of the tables has.
        const char sep = separator.front().front();
        std::size_t start = 0;
        while (start < data.size()) {
            std::size_t end = data.find(sep, start);
            if (end == std::string_view::npos) end = data.size();
            if (end > start) piece(data.substr(start, end - start));
            start = end + 1;
        }
        return;
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t matched = 0;
        for (const auto& sep : separator) {
            if (!sep.empty() && data.substr(i, sep.size()) == sep) {
                matched = sep.size();
                break;
            }
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        if (i > start) piece(data.substr(start, i - start));
        i += matched;
        start = i;
    }
    if (data.size() > start) piece(data.substr(start));
}

}  // namespace foundation
