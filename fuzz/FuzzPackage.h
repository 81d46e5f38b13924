#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/PackageFile.h"

namespace fuzz_package {

// A package file holding one asset whose payload is the fuzzer's bytes.
inline std::vector<std::uint8_t> wrap(engine::AssetKind kind, std::string_view name,
                                      const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> b(engine::PackageFile::kMagic, engine::PackageFile::kMagic + 4);
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    b.push_back(static_cast<std::uint8_t>(engine::PackageFile::kVersion));
    b.push_back(static_cast<std::uint8_t>(engine::PackageFile::kVersion >> 8));
    b.push_back(0);
    b.push_back(0);
    u32(1);
    b.push_back(static_cast<std::uint8_t>(kind));
    u32(static_cast<std::uint32_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    u32(static_cast<std::uint32_t>(size));
    b.insert(b.end(), data, data + size);
    return b;
}

}  // namespace fuzz_package
