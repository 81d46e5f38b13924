#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The corrected block cipher of Wheeler and Needham (XXTEA) over whole files: the bytes are
// read as little-endian 32-bit words, one word holding the plain length is appended, and
// the block of all words is enciphered at once. The key is the first 16 bytes of the key
// text, padded with zero bytes. Safe on any thread.
class Xxtea {
public:
    // The cipher over a block of at least two words, in place; shorter blocks are left.
    static void encryptBlock(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]);
    static void decryptBlock(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]);

    // The enciphered bytes of `plain`: a multiple of 4, at least 8 bytes.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain,
                                             std::string_view key);
    // The plain bytes, or nothing when the bytes cannot be an enciphered file of this key's
    // form: not a multiple of 4, fewer than 8, or a stored length that the block cannot hold
    // (a wrong key reads as one, short of a 1 in 4 billion chance).
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher,
                                                            std::string_view key);

    static std::vector<std::uint8_t> Encrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> DecryptText(std::span<const std::uint8_t> cipher,
                                                  std::string_view key);
};

// The secret the application's enciphered file list, configuration document and script
// packages are stored under when the platform configuration gives no "abmixkey". The
// default is the key every such stored file was enciphered with; it is never logged.
struct PackageCipherSettings {
    static constexpr std::string_view kDefaultFallbackKey = "5830274916";

    std::string fallbackKey{kDefaultFallbackKey};

    // The settings of the current run (the defaults until set).
    static PackageCipherSettings& current();
    // The key of the run: the platform configuration value "abmixkey", or the fallback when
    // the platform gives none (or an empty one).
    static std::string key();
};

}  // namespace data
