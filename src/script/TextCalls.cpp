#include "script/TextCalls.h"

#include <fmt/format.h>
#include <utf8.h>

#include <cmath>
#include <filesystem>
#include <iterator>

#include "boot/IPlatform.h"
#include "data/GlobalData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/CommonUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TransformHelper.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

bool safeSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char c : segment) {
        if (c == '\0' || c == '\\' || c == ':') return false;
    }
    return true;
}

// A value rounded to two decimals, halves away from zero, read as the decimal the number
// prints as with seven significant digits (what a single-precision value holds).
std::string twoDecimals(float value) {
    const double v = value;
    const int magnitude = v == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(2, 6 - magnitude);
    std::string digits = fmt::format("{:.{}f}", std::fabs(v), decimals);
    // Cut after two decimals, then carry the rounding up through the digits.
    const std::size_t point = digits.find('.');
    const bool up = point + 3 < digits.size() && digits[point + 3] >= '5';
    digits.resize(point + 3);
    if (up) {
        std::size_t i = digits.size();
        for (;;) {
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
            --i;
            if (digits[i] == '.') continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
    }
    return v < 0.0 ? "-" + digits : digits;
}

}  // namespace

std::string TextCalls::customFileFolder() {
    return foundation::CommonUtils::persistentDataPath();
}

std::string TextCalls::customFilePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/') return {};
    std::string_view rest = fileName;
    for (;;) {
        const std::size_t slash = rest.find('/');
        if (!safeSegment(rest.substr(0, slash))) return {};
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Checked once more the way the file system will read it.
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(customFileFolder()).lexically_normal();
    const fs::path path = (folder / fileName).lexically_normal();
    const auto [end, unused] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    if (end != folder.end() && !end->empty()) return {};
    return customFileFolder() + fileName;
}

std::string TextCalls::LoadCustomFile(const std::string& fileName) {
    const std::string path = customFilePath(fileName);
    if (path.empty()) {
        engine::ScriptLog::error("LoadCustomFile: refused file name {}", fileName);
        return {};
    }
    if (!engine::Files::exists(path)) return {};
    std::string error;
    std::optional<std::string> text = engine::Files::readAllText(path, &error);
    if (!text) {
        engine::ScriptLog::error("{}", error);
        return {};
    }
    return *text;
}

bool TextCalls::SaveCustomFile(const std::string& fileName, const std::string& text) {
    const std::string path = customFilePath(fileName);
    if (path.empty()) {
        engine::ScriptLog::error("SaveCustomFile: refused file name {}", fileName);
        return false;
    }
    std::string error;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!engine::Files::createDirectories(folder, &error) ||
        !engine::Files::writeAllAtomic(path, text, &error)) {
        engine::ScriptLog::error("{}", error);
        return false;
    }
    return true;
}

int32_t TextCalls::RandomRange(int32_t minimum, int32_t maximum) {
    if (minimum == maximum) return minimum;
    return engine::Random::shared().range(minimum, maximum + 1);
}

glm::vec3 TextCalls::rotateByAngle(float angle, float x, float y, float z, float axisX, float axisY,
                                   float axisZ) {
    return foundation::TransformHelper::rotateByAngle(angle, {x, y, z}, {axisX, axisY, axisZ});
}

std::string TextCalls::StrReplace(const std::string& text, const std::string& oldPart,
                                  const std::string& newPart) {
    if (oldPart.empty()) {
        engine::Log::error("1 {} 2 {} 3 {}", text, oldPart, newPart);
        return text;
    }
    std::string out = text;
    foundation::StringUtils::replaceAll(out, oldPart, newPart);
    return out;
}

bool TextCalls::FindSubStr(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int32_t TextCalls::GetStrLen(const std::string& text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    int32_t units = 0;
    for (auto it = valid.begin(); it != valid.end();)
        units += utf8::unchecked::next(it) > 0xFFFF ? 2 : 1;
    return units;
}

std::string TextCalls::FormatBigdecimal(const std::string& text) {
    int64_t value = 0;
    if (!foundation::StringUtils::parseInt64(text, value)) value = 0;
    if (value > 100000000) return twoDecimals(static_cast<float>(value) / 100000000.0f) + "e";
    if (value < 10001) return text;
    return twoDecimals(static_cast<float>(value) / 10000.0f) + "w";
}

void TextCalls::CopyLabelToClipboard(const std::string& text) {
    if (const auto& platform = PlatformSlot::current().platform)
        platform->CopyTextToClipboard(text);
}

bool TextCalls::AddGlobalLuaData(const std::string& key, const LuaTableRef& table) {
    return data::GlobalData::Instance().globalLuaDatas.AddData(key, table);
}

void TextCalls::RemoveGlobalLuaDatas(const std::string& key) {
    data::GlobalData::Instance().globalLuaDatas.RemoveData(key);
}

void TextCalls::ClearGlobalLuaDatas() {
    data::GlobalData::Instance().globalLuaDatas.ClearData();
}

void TextCalls::Bind(lua_State* L) {
    using T = TextCalls;
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&T::LoadCustomFile>("LoadCustomFile"),
         lua::fn<&T::SaveCustomFile>("SaveCustomFile"), lua::fn<&T::RandomRange>("RandomRange"),
         lua::fn<&T::rotateByAngle>("rotateByAngle"), lua::fn<&T::StrReplace>("StrReplace"),
         lua::fn<&T::FindSubStr>("FindSubStr"), lua::fn<&T::GetStrLen>("GetStrLen"),
         lua::fn<&T::FormatBigdecimal>("FormatBigdecimal"),
         lua::fn<&T::CopyLabelToClipboard>("CopyLabelToClipboard"),
         lua::fn<&T::AddGlobalLuaData>("AddGlobalLuaData"),
         lua::fn<&T::RemoveGlobalLuaDatas>("RemoveGlobalLuaDatas"),
         lua::fn<&T::ClearGlobalLuaDatas>("ClearGlobalLuaDatas")});
}

}  // namespace script
