#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/IPlatform.h"
#include "data/Xxtea.h"
#include "engine/Runtime.h"

namespace {

using data::PackageCipherSettings;
using data::Xxtea;

std::vector<std::uint8_t> hexBytes(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<std::uint32_t> words(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> w(bytes.size() / 4);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::uint32_t{bytes[4 * i]} | std::uint32_t{bytes[4 * i + 1]} << 8 |
               std::uint32_t{bytes[4 * i + 2]} << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
    return w;
}

// The published vectors of the corrected block cipher, key, plain and cipher bytes in
// little-endian word order: blocks of two to eight words.
TEST(XxteaTest, BlockCipherMatchesThePublishedVectors) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"00000000000000000000000000000000", "0000000000000000", "ab043705808c5d57"},
        {"0102040810204080fffefcf8f0e0c080", "0000000000000000", "d1e78be2c746728a"},
        {"9e3779b99b9773e9b979379e6b695156", "ffffffffffffffff", "67ed0ea8e8973fc5"},
        {"0102040810204080fffefcf8f0e0c080", "fffefcf8f0e0c080", "8c3707c01c7fccc4"},
        {"ffffffffffffffffffffffffffffffff", "157c13a850ba5e57306d7791",
         "b2601cefb078b772abccba6a"},
        {"9e3779b99b9773e9b979379e6b695156", "157c13a850ba5e57306d7791",
         "579016d143ed6247ac6710dd"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "0102040810204080fffefcf8f0e0c080",
         "c0a19f06ebb0d63925aa27f74cc6b2d0"},
        {"0102040810204080fffefcf8f0e0c080", "157c13a850ba5e57306d77916fa2c37be1949616",
         "51f0ffeb46012a245e0c6c4fa097db27caec698d"},
        {"9e3779b99b9773e9b979379e6b695156", "690342f45054a708c475c91db77761bc01b815fd2e4894d1",
         "759e5b212ee58be734d610248e1daa1c9d0647d428b4f95a"},
        {"0102040810204080fffefcf8f0e0c080",
         "db9af3c96e36a30c643c6e97f4d75b7a4b51a40e9d8759e581e3c40b341b4436",
         "5ef1b6e010a2227ba337374b59beffc5263503054745fb513000641e2c7dd107"},
    };
    for (const Vector& t : vectors) {
        const std::vector<std::uint32_t> kw = words(hexBytes(t.key));
        const std::uint32_t k[4] = {kw[0], kw[1], kw[2], kw[3]};
        const std::vector<std::uint32_t> plain = words(hexBytes(t.plain));
        const std::vector<std::uint32_t> cipher = words(hexBytes(t.cipher));
        std::vector<std::uint32_t> v = plain;
        Xxtea::encryptBlock(v, k);
        EXPECT_EQ(v, cipher) << t.key << " " << t.plain;
        Xxtea::decryptBlock(v, k);
        EXPECT_EQ(v, plain) << t.key << " " << t.cipher;
    }
}

// Whole files carry their length: every length comes back exactly, the key is its first 16
// bytes (a longer key enciphers as its first 16), and a wrong key or a damaged file is
// refused rather than read as something else.
TEST(XxteaTest, FilesRoundTripAtEveryLengthAndWrongInputsAreRefused) {
    const std::string key = "5830274916";
    for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 8u, 13u, 1000u}) {
        std::string plain(length, '\0');
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<char>('a' + i % 26);
        const std::vector<std::uint8_t> cipher = Xxtea::Encrypt(plain, key);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_GE(cipher.size(), 8u);
        EXPECT_EQ(Xxtea::DecryptText(cipher, key), plain) << length;
        if (length >= 8) {
            EXPECT_NE(std::string(cipher.begin(), cipher.begin() + 8), plain.substr(0, 8));
        }
        EXPECT_FALSE(Xxtea::DecryptText(cipher, "5830274917")) << length;
        std::vector<std::uint8_t> damaged = cipher;
        damaged.back() ^= 0x01;
        EXPECT_FALSE(Xxtea::DecryptText(damaged, key)) << length;
    }
    const std::vector<std::uint8_t> cipher = Xxtea::Encrypt("text", "0123456789abcdefXYZ");
    EXPECT_EQ(Xxtea::DecryptText(cipher, "0123456789abcdef"), "text");
    for (std::size_t size : {0u, 4u, 9u, 11u})
        EXPECT_FALSE(Xxtea::Decrypt(std::vector<std::uint8_t>(size, 7), key)) << size;
}

class ConfigOnly : public IPlatform {
public:
    std::map<std::string, std::string> values;
    std::string getConfigValue(const std::string& key) override { return GetConfigValue(key, ""); }
    std::string GetConfigValue(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

TEST(XxteaTest, ThePackageKeyIsThePlatformsAbmixkeyElseTheFallbackSetting) {
    engine::Runtime runtime;
    EXPECT_EQ(PackageCipherSettings::key(), "5830274916") << "no platform";
    auto platform = std::make_shared<ConfigOnly>();
    PlatformSlot::current().platform = platform;
    EXPECT_EQ(PackageCipherSettings::key(), "5830274916") << "no value";
    platform->values["abmixkey"] = "";
    EXPECT_EQ(PackageCipherSettings::key(), "5830274916") << "an empty value";
    PackageCipherSettings::current().fallbackKey = "0246813579";
    EXPECT_EQ(PackageCipherSettings::key(), "0246813579") << "the setting";
    platform->values["abmixkey"] = "k3y";
    EXPECT_EQ(PackageCipherSettings::key(), "k3y");
}

}  // namespace
