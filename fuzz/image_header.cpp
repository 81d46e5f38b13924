// The header reader of downloaded pictures (Texture::fromImageBytes): any bytes must be
// read without fault as a PNG or JPEG size or refused; a size is never zero, and it comes
// from the header alone, so more bytes behind it change nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const auto texture = engine::Texture::fromImageBytes("fuzz", bytes);
    if (!texture) return 0;
    if (texture->width() == 0 || texture->height() == 0) __builtin_trap();
    bytes.push_back(0);
    bytes.push_back(0xFF);
    const auto longer = engine::Texture::fromImageBytes("fuzz", bytes);
    if (!longer || longer->width() != texture->width() || longer->height() != texture->height())
        __builtin_trap();
    return 0;
}
