// The enciphered table text: any text must decipher without fault, and exactly as Nettle's
// own Base64 reader and DES-CBC read it (white space dropped, whole groups of four, PKCS#7
// padding checked), whether or not the table cipher takes its quick road through the text.
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "data/CCrypto.h"
#include "data/CDataMgr.h"

namespace {

void desDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    nettle_des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// What the cipher must answer, read the slow and plain way.
std::optional<std::string> reference(std::string_view text, const std::string& password,
                                     std::span<const std::uint8_t> iv) {
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed.push_back(c);
    if (packed.size() % 4 != 0) return std::nullopt;
    std::string bytes(BASE64_DECODE_LENGTH(packed.size()), '\0');
    base64_decode_ctx b64;
    base64_decode_init(&b64);
    std::size_t length = bytes.size();
    if (!base64_decode_update(&b64, &length, reinterpret_cast<std::uint8_t*>(bytes.data()),
                              packed.size(), packed.data()) ||
        !base64_decode_final(&b64))
        return std::nullopt;
    bytes.resize(length);
    if (bytes.empty() || bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(password.data()));
    std::uint8_t block[DES_BLOCK_SIZE];
    std::memcpy(block, iv.data(), DES_BLOCK_SIZE);
    auto* b = reinterpret_cast<std::uint8_t*>(bytes.data());
    cbc_decrypt(&ctx, &desDecryptBlocks, DES_BLOCK_SIZE, block, bytes.size(), b, b);
    const std::uint8_t pad = b[bytes.size() - 1];
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (std::size_t i = bytes.size() - pad; i < bytes.size(); ++i)
        if (b[i] != pad) return std::nullopt;
    bytes.resize(bytes.size() - pad);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const data::TableCipherSettings settings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> got =
        data::CCrypto::TryDESDecrypt(text, settings.password, settings.iv);
    if (got != reference(text, settings.password, settings.iv)) __builtin_trap();
    return 0;
}
