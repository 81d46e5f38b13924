/*
 * Keeps a sorted map of secrets in memory and mirrors it to one sealed, hex-encoded file in the
 * data folder. The constructor fills the map from disk once, after which lookups read memory
 * alone. A change updates the map first and then rewrites the whole file, so the map stays the
 * authority even when writing fails. Reading takes all entries or none.
 */
#include "engine/CredentialStore.h"

#include <sys/stat.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SealedText.h"

namespace engine {
namespace {

// A sealed text (SealedText.h) with the header "GCCRED 1" and one entry a line,
// "<hex key> <hex value>": hexadecimal, so that no byte of a secret needs escaping and none
// shows as text.
constexpr std::string_view kHeader = "GCCRED 1";

// The loop variable is unsigned because a plain char may be negative for bytes from 0x80 up, which
// would index before the table. Byte 0x4a gives "4a".
std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Accepts just what toHex writes: an even number of lowercase digits. "4a" becomes 4 * 16 + 10 =
// 74, an empty text gives an empty string, and "4A" or "4" gives nullopt.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

CredentialStore::CredentialStore(std::string dataPath)
    : dataPath_(std::move(dataPath)), filePath_(dataPath_ + "/" + kFileName) {
    load();
}

CredentialStore& CredentialStore::current() {
    Runtime& runtime = Runtime::current();
    if (CredentialStore* store = runtime.find<CredentialStore>()) return *store;
    return runtime.emplace<CredentialStore>(AppPaths::current().persistentDataPath());
}

void CredentialStore::load() {
    values_.clear();
    // lstat looks at the name itself, so a symbolic link is seen as a link and refused below
    // instead of being followed.
    struct stat st {};
    if (::lstat(filePath_.c_str(), &st) != 0) return;  // nothing stored yet
    if (!S_ISREG(st.st_mode)) {
        Log::error("CredentialStore: {} is not a plain file; nothing is read from it", filePath_);
        return;
    }
    // The mask picks the group and other bits: 0644 & 077 is 044, so the mode is narrowed, while
    // 0600 gives 0.
    if ((st.st_mode & 077) != 0) {
        Log::warn("CredentialStore: {} could be read by others; it is now the owner's only",
                  filePath_);
        ::chmod(filePath_.c_str(), 0600);
    }
    std::string error;
    const auto text = Files::readAllText(filePath_, &error);
    if (!text) {
        Log::error("CredentialStore: cannot read {}: {}", filePath_, error);
        return;
    }
    const auto lines = openSealedText(*text, kHeader);
    // Clearing here also drops entries already taken from earlier lines, so a bad line never
    // leaves a half-filled map.
    const auto damaged = [&] {
        Log::error("CredentialStore: {} is damaged; starting empty", filePath_);
        values_.clear();
    };
    if (!lines) return damaged();
    for (const std::string_view line : *lines) {
        // Hex digits contain no space, so the first one is the separator. An empty value leaves
        // the space last on the line, and the rest decodes to an empty string.
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return damaged();
        auto key = fromHex(line.substr(0, space));
        auto value = fromHex(line.substr(space + 1));
        if (!key || !value) return damaged();
        values_[std::move(*key)] = std::move(*value);
    }
}

bool CredentialStore::save() {
    std::vector<std::string> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back(toHex(key) + " " + toHex(value));
    const std::string text = sealText(kHeader, entries);
    std::string error;
    // The folder comes first because the file is written inside it; if creating it fails, the
    // write is not attempted and error holds that reason.
    if (!Files::createDirectories(dataPath_, &error) ||
        !Files::writeAllAtomic(filePath_, text, &error, FileAccess::OwnerOnly)) {
        Log::error("CredentialStore: cannot write {}: {}", filePath_, error);
        return false;
    }
    return true;
}

std::string CredentialStore::get(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool CredentialStore::set(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    return save();
}

bool CredentialStore::remove(const std::string& key) {
    // An absent key counts as success and leaves the file untouched.
    if (values_.erase(key) == 0) return true;
    return save();
}

}  // namespace engine
