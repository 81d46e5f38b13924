/*
 * Keeps settings as typed values under string keys in memory, and stores them as one sealed text
 * file in the data folder. The constructor loads that file; after that the getters and setters
 * work on the map alone, and changes only mark it dirty. The file is written when save() is
 * called, or by the destructor if changes are still unsaved. Keys and strings are escaped on the
 * way out and unescaped on the way in, so that tabs and line breaks within them cannot be mistaken
 * for the separators. Loading is all or nothing: one bad entry drops the whole set.
 */
#include "engine/Preferences.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SealedText.h"

namespace engine {
namespace {

// A sealed text (SealedText.h) with the header "GCPREFS 1" and one entry a line:
//   <kind>\t<escaped key>\t<escaped value>     kind: i, f or s
constexpr std::string_view kHeader = "GCPREFS 1";

// The backslash is escaped too, so unescape can tell a real tab from the two characters backslash
// and t: the tab becomes \t, the pair becomes \\t.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Undoes escape in one pass from left to right, so \\t gives a backslash and a t, not a tab. An
// unknown escape gives nullopt.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps on to the escaped character; a backslash at the very end has none and is refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Empty fields are kept, so an entry whose string value is empty still splits into three. The
// views point into the line and must not outlive it.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const auto pos = line.find('\t', start);
        out.push_back(line.substr(start, pos == std::string_view::npos ? pos : pos - start));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

template <class T>
bool parseWhole(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // is refused, as are empty text and numbers out of range.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// filePath_ is built from the member dataPath_, since the parameter has been moved from. The class
// must therefore declare dataPath_ first.
Preferences::Preferences(std::string dataPath)
    : dataPath_(std::move(dataPath)), filePath_(dataPath_ + "/" + kFileName) {
    load();
}

Preferences::~Preferences() {
    if (dirty_) save();
}

void Preferences::load() {
    values_.clear();
    // Temporary files of a save that never finished are of no use: the last good file is
    // still in place under its own name.
    std::error_code ec;
    const std::string prefix = std::string(kFileName) + ".tmp";
    for (std::filesystem::directory_iterator it(dataPath_, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) {
            // Has its own error code, because the loop ends when ec is set: a file that cannot be
            // removed does not stop the rest.
            std::error_code rmEc;
            std::filesystem::remove(it->path(), rmEc);
        }
    }
    // Having no file is not an error: the map stays empty and the getters return their defaults.
    if (!Files::exists(filePath_)) return;

    std::string error;
    const auto text = Files::readAllText(filePath_, &error);
    if (!text) {
        Log::error("Preferences: cannot read {}: {}", filePath_, error);
        return;
    }
    // Clears the entries read before the bad one, so callers never see half a file.
    const auto fail = [&](std::string_view why) {
        Log::error("Preferences: {} is damaged ({}); starting from defaults", filePath_, why);
        values_.clear();
    };
    std::string why;
    const auto lines = openSealedText(*text, kHeader, &why);
    if (!lines) return fail(why);
    for (const std::string_view line : *lines) {
        const auto fields = splitTabs(line);
        if (fields.size() != 3 || fields[0].size() != 1) return fail("bad entry");
        // Unescaping comes after the split; the other way round, a tab inside a value would count
        // as a separator.
        auto key = unescape(fields[1]);
        auto value = unescape(fields[2]);
        if (!key || !value) return fail("bad escape");
        switch (fields[0][0]) {
            case 'i': {
                int v = 0;
                if (!parseWhole(*value, v)) return fail("bad integer");
                values_[*key] = v;
                break;
            }
            case 'f': {
                float v = 0;
                if (!parseWhole(*value, v)) return fail("bad float");
                values_[*key] = v;
                break;
            }
            case 's':
                values_[*key] = std::move(*value);
                break;
            default:
                return fail("bad kind");
        }
    }
}

// The first call within a Runtime creates the object, and so reads the file; later calls find the
// same one.
Preferences& Preferences::current() {
    Runtime& runtime = Runtime::current();
    if (Preferences* prefs = runtime.find<Preferences>()) return *prefs;
    return runtime.emplace<Preferences>(AppPaths::current().persistentDataPath());
}

// A value of another type counts as absent: after setFloat on a key, getInt returns the default
// and does not convert.
int Preferences::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// Replaces the old value whatever its type, so a key holds one value of one type.
void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::deleteKey(const std::string& key) {
    // Deleting a key that is not there leaves nothing to save.
    if (values_.erase(key) != 0) dirty_ = true;
}

// The file itself stays until the next save, which writes it with no entries.
void Preferences::deleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::save() {
    std::vector<std::string> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            entries.push_back(fmt::format("i\t{}\t{}", escape(key), *i));
        } else if (const float* f = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float is written. 1.0 becomes "1", and
            // the letter f keeps it a float on loading.
            entries.push_back(fmt::format("f\t{}\t{}", escape(key), *f));
        } else {
            // The last branch takes the value to be a string; a type added to the variant needs
            // its own branch, or std::get throws here.
            entries.push_back(
                fmt::format("s\t{}\t{}", escape(key), escape(std::get<std::string>(value))));
        }
    }
    const std::string text = sealText(kHeader, entries);
    std::string error;
    // The folder is made first, and if that fails no write is tried. On failure dirty_ is left as
    // it was, so unsaved changes are tried again by a later save or the destructor.
    if (!Files::createDirectories(dataPath_, &error) ||
        !Files::writeAllAtomic(filePath_, text, &error)) {
        Log::error("Preferences: cannot save {}: {}", filePath_, error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
