#include "data/Xxtea.h"

#include <algorithm>
#include <cstring>

#include "boot/IPlatform.h"
#include "engine/PerRun.h"

namespace data {
namespace {

constexpr std::uint32_t kDelta = 0x9e3779b9u;

inline std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p,
                         std::uint32_t e, const std::uint32_t (&k)[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::uint32_t loadWord(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

void storeWord(std::uint32_t w, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(w);
    b[1] = static_cast<std::uint8_t>(w >> 8);
    b[2] = static_cast<std::uint8_t>(w >> 16);
    b[3] = static_cast<std::uint8_t>(w >> 24);
}

void keyWords(std::string_view key, std::uint32_t (&k)[4]) {
    std::uint8_t bytes[16] = {};
    std::memcpy(bytes, key.data(), std::min<std::size_t>(key.size(), sizeof bytes));
    for (int i = 0; i < 4; ++i) k[i] = loadWord(bytes + 4 * i);
}

}  // namespace

void Xxtea::encryptBlock(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]) {
    const std::size_t n = v.size();
    if (n < 2) return;
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += mix(y, z, sum, static_cast<std::uint32_t>(p), e, k);
        }
        z = v[n - 1] += mix(v[0], z, sum, static_cast<std::uint32_t>(p), e, k);
    }
}

void Xxtea::decryptBlock(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]) {
    const std::size_t n = v.size();
    if (n < 2) return;
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            const std::uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, static_cast<std::uint32_t>(p), e, k);
        }
        y = v[0] -= mix(y, v[n - 1], sum, 0, e, k);
        sum -= kDelta;
    }
}

std::vector<std::uint8_t> Xxtea::Encrypt(std::span<const std::uint8_t> plain,
                                         std::string_view key) {
    // The plain words, the last one filled with zero bytes, then the length word.
    const std::size_t words = std::max<std::size_t>(1, (plain.size() + 3) / 4) + 1;
    std::vector<std::uint8_t> padded(words * 4, 0);
    std::copy(plain.begin(), plain.end(), padded.begin());
    storeWord(static_cast<std::uint32_t>(plain.size()), padded.data() + padded.size() - 4);
    std::vector<std::uint32_t> v(words);
    for (std::size_t i = 0; i < words; ++i) v[i] = loadWord(padded.data() + 4 * i);
    std::uint32_t k[4];
    keyWords(key, k);
    encryptBlock(v, k);
    for (std::size_t i = 0; i < words; ++i) storeWord(v[i], padded.data() + 4 * i);
    return padded;
}

std::optional<std::vector<std::uint8_t>> Xxtea::Decrypt(std::span<const std::uint8_t> cipher,
                                                        std::string_view key) {
    if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
    const std::size_t words = cipher.size() / 4;
    std::vector<std::uint32_t> v(words);
    for (std::size_t i = 0; i < words; ++i) v[i] = loadWord(cipher.data() + 4 * i);
    std::uint32_t k[4];
    keyWords(key, k);
    decryptBlock(v, k);
    // The length word names a length that ends in the last plain word (or, with one plain
    // word, any length up to it).
    const std::size_t capacity = (words - 1) * 4;
    const std::size_t lowest = capacity > 4 ? capacity - 3 : 0;
    const std::size_t length = v.back();
    if (length > capacity || length < lowest) return std::nullopt;
    std::vector<std::uint8_t> plain(capacity);
    for (std::size_t i = 0; i + 1 < words; ++i) storeWord(v[i], plain.data() + 4 * i);
    plain.resize(length);
    return plain;
}

std::vector<std::uint8_t> Xxtea::Encrypt(std::string_view plain, std::string_view key) {
    return Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()),
                   key);
}

std::optional<std::string> Xxtea::DecryptText(std::span<const std::uint8_t> cipher,
                                              std::string_view key) {
    auto plain = Decrypt(cipher, key);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

PackageCipherSettings& PackageCipherSettings::current() {
    return engine::perRun<PackageCipherSettings>();
}

std::string PackageCipherSettings::key() {
    const std::string& fallback = current().fallbackKey;
    std::string key;
    if (engine::Runtime::tryCurrent())
        if (const auto& platform = PlatformSlot::current().platform)
            key = platform->GetConfigValue("abmixkey", fallback);
    return key.empty() ? fallback : key;
}

}  // namespace data
