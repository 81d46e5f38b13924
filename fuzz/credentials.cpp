// The credential store's file as found on disk: any content must load without fault (a
// damaged file reads as empty), and what was loaded must store and load again undamaged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/CredentialStore.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "gc-fuzz-cred-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) abort();
    g_dir = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string path = g_dir + "/" + engine::CredentialStore::kFileName;
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    if (!engine::Files::writeAllAtomic(path, input, nullptr, engine::FileAccess::OwnerOnly))
        abort();
    std::string value;
    {
        engine::CredentialStore store(g_dir);
        value = store.get("password", "none");
        if (!store.set("fuzz", input)) abort();
    }
    engine::LogCapture capture;
    engine::CredentialStore again(g_dir);
    if (capture.contains("damaged")) abort();
    if (again.get("password", "none") != value) abort();
    if (again.get("fuzz") != input) abort();
    return 0;
}
