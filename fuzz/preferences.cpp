// The preferences file as found on disk: any content must load without fault (a damaged file
// reads as empty), and whatever was loaded must save and load again undamaged.
#include "engine/Preferences.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gc-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) abort();
    g_dir = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string path = g_dir + "/" + engine::Preferences::kFileName;
    if (!engine::Files::writeAllAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes), size)))
        abort();
    int value = 0;
    {
        engine::Preferences prefs(g_dir);
        value = prefs.getInt("LastServer", -7);
        prefs.setString("fuzz", std::string(reinterpret_cast<const char*>(bytes), size));
        if (!prefs.save()) abort();
    }
    engine::LogCapture capture;
    engine::Preferences again(g_dir);
    if (capture.contains("damaged")) abort();
    if (again.getInt("LastServer", -7) != value) abort();
    if (again.getString("fuzz") != std::string(reinterpret_cast<const char*>(bytes), size)) abort();
    return 0;
}
