// The preferences file as found on disk. The first byte chooses the form: the bytes as they
// are (nearly always a damaged file, which must read as empty without fault), or the bytes as
// the entry lines of a file with a valid header and closing checksum line, so the entries
// themselves are read. Either way, whatever was loaded must save, load again undamaged and
// save to the very same file; a text of any bytes set beside them must come back as it was.
#include "engine/Preferences.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SealedText.h"

namespace {

std::string g_dir;

std::string fileText(const std::string& path) {
    auto text = engine::Files::readAllText(path);
    if (!text) abort();
    return *text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    // A memory-backed folder where there is one: every save syncs its file to the disk.
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "gc-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) abort();
    g_dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file(rest);
    if ((data[0] & 1) != 0) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start <= rest.size()) {
            const auto end = rest.find('\n', start);
            lines.emplace_back(
                rest.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        file = engine::sealText("GCPREFS 1", lines);
    }
    const std::string path = g_dir + "/" + engine::Preferences::kFileName;
    if (!engine::Files::writeAllAtomic(path, file)) abort();

    int value = 0;
    std::string saved;
    {
        engine::Preferences prefs(g_dir);
        value = prefs.getInt("LastServer", -7);
        prefs.setString("fuzz", std::string(rest));
        if (!prefs.save()) abort();
        saved = fileText(path);
    }
    engine::LogCapture capture;
    engine::Preferences again(g_dir);
    if (capture.contains("damaged")) abort();
    if (again.getInt("LastServer", -7) != value) abort();
    if (again.getString("fuzz") != rest) abort();
    if (!again.save() || fileText(path) != saved) abort();
    return 0;
}
