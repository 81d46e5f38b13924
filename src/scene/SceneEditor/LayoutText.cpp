#include "scene/SceneEditor/LayoutText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace scene::SceneEditor {

std::string intText(std::int64_t value) {
    return fmt::format("{}", value);
}

std::string luaBool(bool value) {
    return value ? "true" : "false";
}

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also a negative zero
    // The general form with a precision of 7 is exactly this: fixed for decimal exponents from
    // -4 to 6, the exponent form with a sign and at least two digits otherwise, trailing zeros
    // dropped; only its exponent letter is lower case. (No locale takes part.)
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::general, 7)
                         .ptr;
    std::string text(buffer, end);
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string roundedText(float value) {
    return floatText(std::nearbyint(value));
}

std::int32_t truncated(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in float; everything below it truncates into range.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::string luaEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Three digits always, so that a digit after the escape cannot join it.
                if (byte < 0x20 || byte == 0x7f) {
                    out += fmt::format("\\{:03d}", byte);
                } else {
                    out += c;
                }
        }
    }
    return out;
}

nlohmann::ordered_json jsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    if (value == 0.0f) return 0.0;
    // The shortest text that reads back as this float, read as a double: the JSON writer then
    // prints that text again instead of the float's full double expansion.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

std::string jsonText(const nlohmann::ordered_json& document) {
    return document.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace scene::SceneEditor
