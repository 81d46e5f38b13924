#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace data {

// DES-CBC with PKCS#7 padding over UTF-8 text, carried as Base64 with "=" padding, and MD5
// digests as 32 upper-case hexadecimal digits. The key is the first 8 characters of the
// password, which must be ASCII. Safe on any thread; what a thread keeps between calls (a
// decoding buffer, the last key's schedule) never changes an answer.
class CCrypto {
public:
    // The vector the stored tables were enciphered with. Only its first 8 bytes take part;
    // the rest is carried and ignored. Never written to a log.
    static constexpr std::array<std::uint8_t, 16> kDefaultIV{0x3c, 0x5a, 0x1e, 0x7b, 0x9d, 0x2f,
                                                             0x4a, 0x6c, 0x8e, 0x0b, 0x1d, 0x3f,
                                                             0x5a, 0x7c, 0x9e, 0x2b};

    // The Base64 text of the enciphered bytes; "" on any failure (nothing is logged).
    static std::string DESEncrypt(std::string_view strPlainText, std::string_view strPassword,
                                  std::span<const std::uint8_t> iv = kDefaultIV);
    static std::string DESEncrypt(std::span<const std::uint8_t> bPlainText,
                                  std::string_view strPassword,
                                  std::span<const std::uint8_t> iv = kDefaultIV);

    // The deciphered text; "" on failure, whose reason goes to the engine's error log.
    static std::string DESDecrypt(std::string_view strEncrypted, std::string_view strPassword,
                                  std::span<const std::uint8_t> iv = kDefaultIV);
    // The same without logging: nothing on failure, and `why` (when given) says why. Unlike
    // DESDecrypt it tells an empty plain text from a failure.
    static std::optional<std::string> TryDESDecrypt(std::string_view strEncrypted,
                                                    std::string_view strPassword,
                                                    std::span<const std::uint8_t> iv = kDefaultIV,
                                                    std::string* why = nullptr);

    // Throws std::runtime_error when the file cannot be opened or read.
    static std::string MD5HashFromFile(const std::string& strFileName);
    static std::string MD5HashFromString(std::string_view strSrc);
    static std::string MD5HashFromBytes(std::span<const std::uint8_t> sources);
};

}  // namespace data
