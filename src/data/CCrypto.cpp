#include "data/CCrypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "data/Base64.h"
#include "engine/Log.h"

namespace data {

namespace {

void desEncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    nettle_des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void desDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    nettle_des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Key schedule from the password and the vector's first block; nothing and a reason when
// either cannot serve.
bool prepare(std::string_view password, std::span<const std::uint8_t> iv, des_ctx& ctx,
             std::uint8_t (&block)[DES_BLOCK_SIZE], std::string& why) {
    // The first 8 characters must be 8 ASCII bytes: a shorter password, or one whose first
    // 8 characters need more bytes, gives no DES key.
    if (password.size() < DES_KEY_SIZE) {
        why = "the password is shorter than 8 characters";
        return false;
    }
    for (std::size_t i = 0; i < DES_KEY_SIZE; ++i) {
        if (static_cast<unsigned char>(password[i]) >= 0x80) {
            why = "the key is not 8 ASCII characters";
            return false;
        }
    }
    if (iv.size() < DES_BLOCK_SIZE) {
        why = "the vector is shorter than 8 bytes";
        return false;
    }
    // The tables and texts of a run mostly share one key: its schedule, made the last time
    // on this thread, serves again when the key's bytes are the same. A weak key is never
    // kept, so it fails every time.
    struct KeptSchedule {
        bool made = false;
        std::uint8_t key[DES_KEY_SIZE];
        des_ctx ctx;
    };
    thread_local KeptSchedule kept;
    if (kept.made && std::memcmp(kept.key, password.data(), DES_KEY_SIZE) == 0) {
        ctx = kept.ctx;
    } else {
        if (!des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(password.data()))) {
            why = "the key is a weak DES key";
            return false;
        }
        std::memcpy(kept.key, password.data(), DES_KEY_SIZE);
        kept.ctx = ctx;
        kept.made = true;
    }
    std::memcpy(block, iv.data(), DES_BLOCK_SIZE);
    return true;
}

bool isBase64Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any Base64 text: white space is allowed anywhere; what remains must be whole groups of
// four.
bool fromBase64(std::string_view text, std::string& out) {
    if (base64::decodePlain(text, out)) return true;
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!isBase64Blank(c)) packed.push_back(c);
    if (packed.size() % 4 != 0) return false;
    out.resize(BASE64_DECODE_LENGTH(packed.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()),
                              packed.size(), packed.data()) ||
        !base64_decode_final(&ctx))
        return false;
    out.erase(length);
    return true;
}

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::string upperHex(const std::uint8_t (&digest)[MD5_DIGEST_SIZE]) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(2 * MD5_DIGEST_SIZE, '\0');
    for (std::size_t i = 0; i < MD5_DIGEST_SIZE; ++i) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0xf];
    }
    return out;
}

}  // namespace

std::string CCrypto::DESEncrypt(std::string_view strPlainText, std::string_view strPassword,
                                std::span<const std::uint8_t> iv) {
    return DESEncrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(strPlainText.data()), strPlainText.size()),
        strPassword, iv);
}

std::string CCrypto::DESEncrypt(std::span<const std::uint8_t> bPlainText,
                                std::string_view strPassword, std::span<const std::uint8_t> iv) {
    des_ctx ctx;
    std::uint8_t block[DES_BLOCK_SIZE];
    std::string why;
    if (!prepare(strPassword, iv, ctx, block, why)) return "";
    // PKCS#7: 1 to 8 bytes of the pad length, a whole block when the input fills its last.
    std::size_t pad = DES_BLOCK_SIZE - bPlainText.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> buffer(bPlainText.begin(), bPlainText.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    cbc_encrypt(&ctx, &desEncryptBlocks, DES_BLOCK_SIZE, block, buffer.size(), buffer.data(),
                buffer.data());
    return toBase64(buffer);
}

std::optional<std::string> CCrypto::TryDESDecrypt(std::string_view strEncrypted,
                                                  std::string_view strPassword,
                                                  std::span<const std::uint8_t> iv,
                                                  std::string* why) {
    std::string reason;
    des_ctx ctx;
    std::uint8_t block[DES_BLOCK_SIZE];
    auto fail = [&](std::string text) -> std::optional<std::string> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    if (!prepare(strPassword, iv, ctx, block, reason)) return fail(reason);
    // Decoded into a buffer the thread keeps, then deciphered from it into the plain text: a
    // pass from one buffer into another needs no copy of the blocks it still has to read, as
    // one in place does. A large buffer is let go afterwards rather than kept.
    thread_local std::string cipher;
    struct Release {
        std::string& buffer;
        ~Release() {
            if (buffer.capacity() > 256 * 1024) std::string().swap(buffer);
        }
    } release{cipher};
    if (!fromBase64(strEncrypted, cipher)) return fail("the text is not Base64");
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0)
        return fail("the data is not a whole number of 8-byte blocks");
    std::string text(cipher.size(), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    cbc_decrypt(&ctx, &desDecryptBlocks, DES_BLOCK_SIZE, block, text.size(), bytes,
                reinterpret_cast<const std::uint8_t*>(cipher.data()));
    const std::uint8_t pad = bytes[text.size() - 1];
    if (pad == 0 || pad > DES_BLOCK_SIZE) return fail("the padding is invalid");
    for (std::size_t i = text.size() - pad; i < text.size(); ++i)
        if (bytes[i] != pad) return fail("the padding is invalid");
    text.erase(text.size() - pad);
    return text;
}

std::string CCrypto::DESDecrypt(std::string_view strEncrypted, std::string_view strPassword,
                                std::span<const std::uint8_t> iv) {
    std::string why;
    std::optional<std::string> plain = TryDESDecrypt(strEncrypted, strPassword, iv, &why);
    if (!plain) {
        engine::Log::error("DESDecrypt failed: {}", why);
        return "";
    }
    return std::move(*plain);
}

std::string CCrypto::MD5HashFromFile(const std::string& strFileName) {
    std::ifstream in(strFileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + strFileName);
    md5_ctx ctx;
    md5_init(&ctx);
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        md5_update(&ctx, static_cast<std::size_t>(in.gcount()),
                   reinterpret_cast<const std::uint8_t*>(chunk));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + strFileName);
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return upperHex(digest);
}

std::string CCrypto::MD5HashFromString(std::string_view strSrc) {
    return MD5HashFromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(strSrc.data()), strSrc.size()));
}

std::string CCrypto::MD5HashFromBytes(std::span<const std::uint8_t> sources) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, sources.size(), sources.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return upperHex(digest);
}

}  // namespace data
