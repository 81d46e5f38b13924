#include "engine/CredentialStore.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <optional>
#include <string_view>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// File layout (text, one entry a line; keys and values in hexadecimal, so that no byte of a
// secret needs escaping and none shows as text):
//   GCCRED 1
//   <hex key> <hex value>
//   END <entry count> <md5 of every line above, line feeds included>
constexpr std::string_view kHeader = "GCCRED 1";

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
    struct stat st {};
    if (::lstat(filePath_.c_str(), &st) != 0) return;  // nothing stored yet
    if (!S_ISREG(st.st_mode)) {
        Log::error("CredentialStore: {} is not a plain file; nothing is read from it", filePath_);
        return;
    }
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
    const auto damaged = [&] {
        Log::error("CredentialStore: {} is damaged; starting empty", filePath_);
        values_.clear();
    };
    std::string_view all(*text);
    if (all.empty() || all.back() != '\n') return damaged();
    all.remove_suffix(1);
    const auto lastBreak = all.rfind('\n');
    if (lastBreak == std::string_view::npos) return damaged();
    const std::string_view body = all.substr(0, lastBreak + 1);
    const std::string_view endLine = all.substr(lastBreak + 1);
    std::size_t start = 0;
    std::size_t lines = 0;
    while (start < body.size()) {
        const auto pos = body.find('\n', start);
        const std::string_view line = body.substr(start, pos - start);
        start = pos + 1;
        if (lines++ == 0) {
            if (line != kHeader) return damaged();
            continue;
        }
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return damaged();
        auto key = fromHex(line.substr(0, space));
        auto value = fromHex(line.substr(space + 1));
        if (!key || !value) return damaged();
        values_[std::move(*key)] = std::move(*value);
    }
    if (lines == 0 || endLine != fmt::format("END {} {}", lines - 1, Files::md5Hex(body)))
        return damaged();
}

bool CredentialStore::save() {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) body += toHex(key) + " " + toHex(value) + "\n";
    const std::string text = body + fmt::format("END {} {}\n", values_.size(), Files::md5Hex(body));
    std::string error;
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
    if (values_.erase(key) == 0) return true;
    return save();
}

}  // namespace engine
