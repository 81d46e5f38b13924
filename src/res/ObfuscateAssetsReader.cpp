#include "res/ObfuscateAssetsReader.h"

#include "boot/IPlatform.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"

namespace {

std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        auto cont = [&](std::size_t k) {
            return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        };
        auto bits = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3F; };
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && cont(1)) {
            cp = ((c & 0x1F) << 6) | bits(1);
            len = 2;
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            cp = ((c & 0x0F) << 12) | (bits(1) << 6) | bits(2);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            cp = ((c & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void putUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Lone surrogates become U+FFFD, as a text encoder does.
std::string toUtf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            putUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            putUtf8(out, 0xFFFD);
        } else {
            putUtf8(out, u);
        }
    }
    return out;
}

std::string config(const std::string& key, const std::string& fallback) {
    auto& slot = PlatformSlot::current();
    if (!slot.platform) return fallback;
    return slot.platform->GetConfigValue(key, fallback);
}

}  // namespace

std::string ObfuscateAssetsReader::Xor(const std::string& utf8, const std::string& key) {
    const std::u16string k = toUtf16(key);
    if (k.empty()) return utf8;
    std::u16string text = toUtf16(utf8);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(text[i] ^ k[i % k.size()]);
    return toUtf8(text);
}

ObfuscateAssetsReader& ObfuscateAssetsReader::Instance() {
    return engine::Runtime::current().singleton<ObfuscateAssetsReader>();
}

void ObfuscateAssetsReader::Init() {
    Instance();
}

ObfuscateAssetsReader::ObfuscateAssetsReader() {
    isObfuscateAsset = true;
    streamingAssetPath = engine::AppPaths::current().streamingAssetsPath();
    const std::string path = streamingAssetPath + config("resourceInfo", "");
    if (!engine::Files::exists(path) || engine::Files::isDirectory(path)) {
        isObfuscateAsset = false;
        return;
    }
    const std::string key = config("abmixkey", kFallbackKey);
    const auto text = engine::Files::readAllText(path);
    const std::string plain = Xor(text ? *text : std::string(), key);
    std::size_t start = 0;
    while (start <= plain.size()) {
        auto end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        const std::string line = plain.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // A line without "$" maps the name to the empty text; later lines win.
        const auto dollar = line.find('$');
        const std::string original = line.substr(0, dollar);
        const std::string scrambled =
            dollar == std::string::npos ? std::string() : line.substr(dollar + 1);
        const auto second = scrambled.find('$');
        const std::string scrambledName = scrambled.substr(0, second);
        dicOriginal_Obuscate[original] = scrambledName;
        dicObuscate_Original[scrambledName] = original;
    }
    isObfuscateAsset = true;
}

bool ObfuscateAssetsReader::IsContainFile(const std::string& name) const {
    return IsContainOriginalFile(name) || IsContainObuscateFile(name);
}

bool ObfuscateAssetsReader::IsContainOriginalFile(const std::string& name) const {
    return isObfuscateAsset && dicOriginal_Obuscate.count(name) > 0;
}

bool ObfuscateAssetsReader::IsContainObuscateFile(const std::string& name) const {
    return isObfuscateAsset && dicObuscate_Original.count(name) > 0;
}

std::string ObfuscateAssetsReader::GetOriginalFliePath(const std::string& name,
                                                       bool appendStreamingAssetPath) const {
    std::string r = name;
    if (IsContainObuscateFile(name)) r = dicObuscate_Original.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}

std::string ObfuscateAssetsReader::GetObuscateFilePath(const std::string& name,
                                                       bool appendStreamingAssetPath) const {
    std::string r = name;
    if (IsContainOriginalFile(name)) r = dicOriginal_Obuscate.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}

std::string ObfuscateAssetsReader::GetFilePath(const std::string& name,
                                               bool appendStreamingAssetPath) const {
    if (!isObfuscateAsset) return name;
    std::string r = name;
    if (IsContainOriginalFile(name)) r = dicOriginal_Obuscate.at(name);
    if (IsContainObuscateFile(name)) r = dicObuscate_Original.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}
