/*
 * Reads script values as text or as int, giving nullopt when a value has no such form. The two
 * table functions fetch a field and pass it to the matching converter, so a null table and an
 * unusable field look the same to the caller.
 */
#include "ui/ScriptTableFields.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "script/CSHelper.h"

namespace ui {

std::optional<std::string> scriptText(const script::ScriptValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        // A whole double prints without a fraction, 3.0 as "3"; the bound keeps the cast within
        // range. Others get 14 significant digits, so 0.1 + 0.2 reads "0.3".
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 1e15)
            return fmt::format("{}", static_cast<long long>(*d));
        return fmt::format("{:.14g}", *d);
    }
    if (const auto* b = std::get_if<bool>(&value)) return std::string(*b ? "true" : "false");
    return std::nullopt;
}

std::optional<int> scriptInteger(const script::ScriptValue& value) {
    constexpr double kLow = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<int>::max());
    if (const auto* d = std::get_if<double>(&value)) {
        // NaN would pass the range comparison below, so it is rejected first.
        if (!std::isfinite(*d)) return std::nullopt;
        // Cut towards zero before the range check: -2.7 gives -2.
        const double t = std::trunc(*d);
        if (t < kLow || t > kHigh) return std::nullopt;
        return static_cast<int>(t);
    }
    if (const auto* i = std::get_if<int64_t>(&value)) {
        if (*i < kLow || *i > kHigh) return std::nullopt;
        return static_cast<int>(*i);
    }
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&value)) {
        int out = 0;
        const char* end = s->data() + s->size();
        const auto r = std::from_chars(s->data(), end, out);
        // The whole string must be an integer that fits: "42" is taken, "4.2", "42 " and "" are
        // not.
        if (r.ec == std::errc() && r.ptr == end) return out;
    }
    return std::nullopt;
}

std::optional<std::string> tableText(const script::LuaTableRef& table, const std::string& key) {
    if (!table) return std::nullopt;
    return scriptText(script::CSHelper::GetField(table, key));
}

std::optional<int> tableInteger(const script::LuaTableRef& table, const std::string& key) {
    if (!table) return std::nullopt;
    return scriptInteger(script::CSHelper::GetField(table, key));
}

}  // namespace ui
