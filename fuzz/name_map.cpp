// The scrambled-name map file a build ships (ObfuscateAssetsReader): any bytes, unscrambled
// under any key through their UTF-16 code units, must read without fault into a two-way map
// of valid UTF-8 names whose lookups agree with it. The first byte gives the key's length,
// the key follows, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "res/ObfuscateAssetsReader.h"

namespace {

// Never destroyed: the handles of its objects outlive the process's own statics otherwise.
engine::Runtime* g_runtime = nullptr;

// Well-formed lead and continuation bytes (the decoder never makes overlong forms).
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80             ? 0
                              : (c & 0xE0) == 0xC0 ? 1
                              : (c & 0xF0) == 0xE0 ? 2
                              : (c & 0xF8) == 0xF0 ? 3
                                                   : 4;
        if (n == 4 || n > s.size() - i - 1) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_runtime = new engine::Runtime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLength = data[0] % 16;
    if (size < 1 + keyLength) return 0;
    const std::string key(reinterpret_cast<const char*>(data) + 1, keyLength);
    const std::string file(reinterpret_cast<const char*>(data) + 1 + keyLength,
                           size - 1 - keyLength);

    ObfuscateAssetsReader reader;  // no map file configured: off until the text is read
    reader.readMapText(file, key);
    if (!reader.IsObfuscateAsset()) __builtin_trap();
    // Unscrambled text has passed through UTF-16, so it is well-formed; an empty key leaves
    // the file's bytes as they are.
    const bool decoded = !key.empty();
    if (decoded && !validUtf8(ObfuscateAssetsReader::Xor(file, key))) __builtin_trap();
    for (const auto& [plain, scrambled] : reader.dicOriginal_Obuscate) {
        if (decoded && (!validUtf8(plain) || !validUtf8(scrambled))) __builtin_trap();
        if (plain.find('\n') != std::string::npos || plain.find('$') != std::string::npos)
            __builtin_trap();
        if (!reader.dicObuscate_Original.count(scrambled)) __builtin_trap();
        if (reader.GetObuscateFilePath(plain, false) != scrambled) __builtin_trap();
        reader.GetFilePath(plain, true);
    }
    for (const auto& [scrambled, plain] : reader.dicObuscate_Original) {
        if (!reader.dicOriginal_Obuscate.count(plain)) __builtin_trap();
        if (reader.GetOriginalFliePath(scrambled, false) != plain) __builtin_trap();
        if (!reader.IsContainFile(scrambled)) __builtin_trap();
    }
    return 0;
}
