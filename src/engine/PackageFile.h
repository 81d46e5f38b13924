#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// The package file format (docs/packages.md): a small header and a list of named assets.
// Reading checks every length against the bytes that are there and refuses anything that
// does not parse exactly; nothing in a file can make the reader read out of bounds, recurse
// without limit or allocate more than the file could describe.
class PackageFile {
public:
    static constexpr char kMagic[4] = {'G', 'C', 'P', 'K'};
    static constexpr std::uint16_t kVersion = 2;
    // Deepest object tree a template or scene may hold.
    static constexpr int kMaxTreeDepth = 64;

    std::vector<AssetPtr> assets;

    // The parsed package, or none with the reason in `error`.
    static std::optional<PackageFile> parse(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
    static std::optional<PackageFile> parse(const std::string& bytes, std::string* error = nullptr);

    std::vector<std::uint8_t> serialise() const;
};

}  // namespace engine
