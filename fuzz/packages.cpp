// Feeds arbitrary bytes to the package file reader; whatever parses must serialise back to
// the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/PackageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = engine::PackageFile::parse(std::span<const std::uint8_t>(data, size));
    if (file) {
        const auto again = file->serialise();
        // Manifest dependencies are stored by index and texts byte for byte, so a file that
        // parses is already in the one form the writer produces.
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }
    return 0;
}
