// The table cipher over the bytes of a table file as it arrives (Base64 text of DES-CBC with
// PKCS#7): any text must decipher or be refused without fault; what deciphers must encipher
// to a text that deciphers to the same again; and any bytes must survive enciphering and
// deciphering. The first byte chooses the stored tables' password or a password made of the
// next nine bytes (refused when they are no ASCII). Under the stored tables' password, what
// any text deciphers to must also be exactly what Nettle's own Base64 reader and DES-CBC make
// of it (white space dropped, whole groups of four, PKCS#7 padding checked), whether or not
// the cipher takes its quick road through the text.
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "engine/Log.h"

namespace {

void desDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    nettle_des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// What the cipher must answer, read the slow and plain way.
std::optional<std::string> reference(std::string_view text, std::string_view password,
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view password = data::TableCipherSettings::kDefaultPassword;
    if ((data[0] & 1) != 0 && rest.size() >= 9) {
        password = rest.substr(0, 9);
        rest.remove_prefix(9);
    }
    using data::CCrypto;
    std::string why;
    const auto plain = CCrypto::TryDESDecrypt(rest, password, CCrypto::kDefaultIV, &why);
    if (!plain && why.empty()) __builtin_trap();
    if (password == data::TableCipherSettings::kDefaultPassword &&
        plain != reference(rest, password, CCrypto::kDefaultIV))
        __builtin_trap();
    if (plain && CCrypto::TryDESDecrypt(CCrypto::DESEncrypt(*plain, password), password) != plain)
        __builtin_trap();

    const std::string cipher = CCrypto::DESEncrypt(rest, password);
    if (!cipher.empty() && CCrypto::TryDESDecrypt(cipher, password) != rest) __builtin_trap();
    // Only a password the cipher refuses gives no cipher text.
    if (cipher.empty() &&
        CCrypto::TryDESDecrypt("AAAAAAAAAAA=", password, CCrypto::kDefaultIV, &why))
        __builtin_trap();
    return 0;
}
