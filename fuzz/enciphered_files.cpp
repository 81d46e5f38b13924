// The application's enciphered files (the file list, the configuration document, the script
// packages) as the client deciphers them. Any bytes under any key must decipher without
// fault; what deciphers is a length the bytes can hold, enciphers back to bytes that
// decipher to it again, and goes on to the readers the client hands it to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "boot/VersionManager.h"
#include "data/Xxtea.h"
#include "engine/Log.h"
#include "engine/PackageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The first byte picks the key: the fallback, or a key of 0 to 20 bytes that follow it.
    std::string key(data::PackageCipherSettings::kDefaultFallbackKey);
    std::span<const std::uint8_t> input(bytes, size);
    if (size > 0 && bytes[0] < 21) {
        const std::size_t length = std::min<std::size_t>(bytes[0], size - 1);
        key.assign(reinterpret_cast<const char*>(bytes + 1), length);
        input = input.subspan(1 + length);
    }
    const auto plain = data::Xxtea::Decrypt(input, key);
    if (!plain) return 0;
    if (plain->size() > input.size() - 4) abort();
    const auto again = data::Xxtea::Decrypt(data::Xxtea::Encrypt(*plain, key), key);
    if (!again || *again != *plain) abort();
    const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    const auto list = VersionManager::LoadResPackageList(text);
    const auto document = nlohmann::json::parse(text, nullptr, false);
    const auto package = engine::PackageFile::parse(*plain);
    // A text that reads as one of them is no other kind of file.
    if (package && (document.is_object() || document.is_array())) abort();
    (void)list;
    return 0;
}
