/*
 * Pins down the DES-CBC cipher and the MD5 digests of CCrypto by fixed answers, round trips and
 * malformed input. Text goes through DESEncrypt to Base64 and back through DESDecrypt, which gives
 * empty text and logs an error on failure, or through TryDESDecrypt, which gives an empty optional
 * and can hand out a reason. Two tests run several keys or texts in turn on one thread, because a
 * result must not depend on the call before it. LogCapture is created just before the calls whose
 * log lines are counted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "data/CCrypto.h"
#include "engine/Log.h"

namespace {

using data::CCrypto;
using engine::LogCapture;
using engine::LogLevel;

constexpr const char* kPassword = "584$^&ZXC";

TEST(CCrypto, EnciphersLikeAnIndependentDesCbcWithTheFirstEightIvBytes) {
    // Answers of another DES-CBC/PKCS#7 implementation with key "584$^&ZX" and the
    // vector's first 8 bytes.
    EXPECT_EQ(CCrypto::DESEncrypt("", kPassword), "rWQtOTxieuI=");
    EXPECT_EQ(CCrypto::DESEncrypt("hello table", kPassword), "ljIzHxoDyrWy8x7Or4GDtM==");
    EXPECT_EQ(CCrypto::DESEncrypt("12345678", kPassword), "t7GSNSWZkWxkniRpLQWNYA==");
}

TEST(CCrypto, PaddingAlwaysAddsOneToEightBytes) {
    // The Base64 length follows from the plain size n: padding gives 8 * (n / 8 + 1) bytes, and
    // each group of three bytes, or part of one, takes four characters. Seven bytes become 8 and
    // then 12 characters, eight become 16 and then 24, sixteen become 24 and then 32.
    struct Case {
        std::string plain;
        std::size_t base64Length;
    };
    for (const Case& c : {Case{"", 12}, Case{"1234567", 12}, Case{"12345678", 24},
                          Case{"123456789", 24}, Case{std::string(16, 'x'), 32}}) {
        std::string cipher = CCrypto::DESEncrypt(c.plain, kPassword);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.plain;
        EXPECT_EQ(CCrypto::DESDecrypt(cipher, kPassword), c.plain);
    }
    std::string empty = CCrypto::DESEncrypt("", kPassword);
    EXPECT_EQ(empty.back(), '=');
    EXPECT_NE(empty[empty.size() - 2], '=');
}

TEST(CCrypto, RoundTripsUtf8TextAndBytes) {
    std::string text = "id\tname\n101\t베기\r\n";
    EXPECT_EQ(CCrypto::DESDecrypt(CCrypto::DESEncrypt(text, kPassword), kPassword), text);
    // The zero byte comes first, so code that took the data for a C string would lose the whole
    // input. 255 and 128 do not form valid UTF-8 here and must still pass through unchanged.
    std::vector<std::uint8_t> bytes{0, 255, 10, 13, 9, 128};
    std::string fromBytes = CCrypto::DESEncrypt(bytes, kPassword);
    EXPECT_EQ(fromBytes, CCrypto::DESEncrypt(std::string(bytes.begin(), bytes.end()), kPassword));
    std::string back = CCrypto::DESDecrypt(fromBytes, kPassword);
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), bytes);
}

TEST(CCrypto, OnlyTheFirstEightPasswordCharactersAndIvBytesCount) {
    std::string a = CCrypto::DESEncrypt("some table", "584$^&ZXC");
    EXPECT_EQ(CCrypto::DESEncrypt("some table", "584$^&ZX"), a);
    EXPECT_EQ(CCrypto::DESEncrypt("some table", "584$^&ZXanything else"), a);
    EXPECT_EQ(CCrypto::DESDecrypt(a, "584$^&ZXQ"), "some table");

    std::array<std::uint8_t, 16> iv = CCrypto::kDefaultIV;
    iv[8] ^= 0xff;
    iv[15] ^= 0xff;
    EXPECT_EQ(CCrypto::DESEncrypt("some table", kPassword, iv), a);
    std::array<std::uint8_t, 8> shortIv{};
    std::copy_n(CCrypto::kDefaultIV.begin(), 8, shortIv.begin());
    EXPECT_EQ(CCrypto::DESDecrypt(a, kPassword, shortIv), "some table");
}

// Keys in turn on one thread, each used again after others, encipher and decipher as each
// does on a thread of its own, where nothing of an earlier key is kept; a weak key fails
// after a good one.
TEST(CCrypto, KeysInTurnWorkAsEachAlone) {
    const std::string text = "a table text of some length";
    // The lowest bit of a DES key byte is parity and has no effect. 'X' is 0x58: 'Z' (0x5A)
    // changes a real key bit, while 'Y' (0x59) changes the parity bit alone. Eight bytes of 0x01
    // leave all 56 key bits zero, which is one of the weak DES keys.
    const std::string keys[] = {
        kPassword,
        "other-password",
        "584$^&ZZ",            // one key bit from the first
        "584$^&ZY",            // only a parity bit from the first
        "584$^&ZXother tail",  // the first's 8 characters
        std::string(8, '\x01'),
        kPassword,
    };
    auto alone = [&](const std::string& key) {
        std::string cipher;
        std::thread([&] { cipher = CCrypto::DESEncrypt(text, key); }).join();
        return cipher;
    };
    std::vector<std::string> ciphers;
    for (const std::string& key : keys) ciphers.push_back(alone(key));
    EXPECT_NE(ciphers[0], ciphers[1]);
    EXPECT_NE(ciphers[0], ciphers[2]);
    EXPECT_TRUE(ciphers[5].empty());
    // In the second round the list wraps: its first key directly follows the last, which is the
    // same password, and the keys are used again after a weak one has failed.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(CCrypto::DESEncrypt(text, keys[k]), ciphers[k]);
            std::string why;
            // A successful encryption holds at least one padded block, so empty text can stand for
            // the weak key. Deciphering is tried on the good first text, which leaves the key as
            // the sole cause of failure.
            if (ciphers[k].empty()) {
                EXPECT_FALSE(
                    CCrypto::TryDESDecrypt(ciphers[0], keys[k], CCrypto::kDefaultIV, &why));
                EXPECT_EQ(why, "the key is a weak DES key");
                continue;
            }
            EXPECT_EQ(CCrypto::TryDESDecrypt(ciphers[k], keys[k]), text);
            // Another key's text does not decipher to this text.
            const std::string& other = ciphers[k == 1 ? 0 : 1];
            // Compared as an optional because two outcomes are allowed: the padding check usually
            // rejects the wrong key, but garbled text can end in valid padding by chance.
            EXPECT_NE(CCrypto::TryDESDecrypt(other, keys[k]), std::optional<std::string>(text));
        }
    }
}

TEST(CCrypto, WrongPasswordOrVectorGivesEmptyTextAndOneErrorLine) {
    // Plain text of at least two blocks: a wrong vector garbles only the first block, so
    // the padding check can only catch a wrong key there; a wrong vector shows in the text.
    std::string cipher = CCrypto::DESEncrypt("a table text of some length", kPassword);
    {
        LogCapture log;
        EXPECT_EQ(CCrypto::DESDecrypt(cipher, "other-password"), "");
        EXPECT_EQ(log.count("DESDecrypt", LogLevel::Error), 1u);
        for (const std::string& line : log.texts()) {
            EXPECT_EQ(line.find("584$"), std::string::npos) << line;
            EXPECT_EQ(line.find("other-pa"), std::string::npos) << line;
        }
    }
    // Three bytes of text and five of padding share the one block, so here the wrong vector
    // garbles the padding itself and the failure is noticed.
    std::string oneBlock = CCrypto::DESEncrypt("abc", kPassword);
    std::array<std::uint8_t, 8> otherIv{1, 2, 3, 4, 5, 6, 7, 8};
    LogCapture log;
    EXPECT_EQ(CCrypto::DESDecrypt(oneBlock, kPassword, otherIv), "");
    EXPECT_EQ(log.count("DESDecrypt", LogLevel::Error), 1u);
}

TEST(CCrypto, EveryFailureGivesEmptyTextDecryptLogsItEncryptStaysSilent) {
    std::string good = CCrypto::DESEncrypt("abc", kPassword);
    struct Case {
        const char* what;
        std::string text;
        std::string password;
        std::vector<std::uint8_t> iv;
    };
    std::vector<std::uint8_t> iv(CCrypto::kDefaultIV.begin(), CCrypto::kDefaultIV.end());
    // Each row breaks one input and keeps the others good. The non-ASCII password is nine bytes
    // long, so its length passes and its eighth byte is what fails. The text that is not whole
    // blocks is valid Base64 for four bytes.
    const Case cases[] = {
        {"short password", good, "584$^&Z", iv},
        {"non-ASCII key", good, "584$^&Z\xc3\xa9", iv},
        {"weak key", good, std::string(8, '\x01'), iv},
        {"short vector", good, kPassword, {1, 2, 3, 4, 5, 6, 7}},
        {"not Base64", "!!!!", kPassword, iv},
        {"Base64 without its padding", good.substr(0, good.size() - 1), kPassword, iv},
        {"not whole blocks", "QUJDRA==", kPassword, iv},
        {"no bytes", "", kPassword, iv},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(CCrypto::DESDecrypt(c.text, c.password, c.iv), "") << c.what;
        EXPECT_EQ(log.count("DESDecrypt", LogLevel::Error), 1u) << c.what;
        EXPECT_FALSE(CCrypto::TryDESDecrypt(c.text, c.password, c.iv)) << c.what;
    }
    LogCapture log;
    // DESEncrypt reports failure through its empty result alone, so a caller has to check for it.
    // The padding keeps a successful result from being empty.
    EXPECT_EQ(CCrypto::DESEncrypt("abc", "short"), "");
    EXPECT_EQ(CCrypto::DESEncrypt("abc", kPassword, std::vector<std::uint8_t>{1}), "");
    EXPECT_TRUE(log.texts().empty());
}

TEST(CCrypto, Base64MayCarryWhiteSpace) {
    std::string cipher = CCrypto::DESEncrypt("some table", kPassword);
    std::string spaced = cipher.substr(0, 4) + "\r\n " + cipher.substr(4) + "\n";
    EXPECT_EQ(CCrypto::DESDecrypt(spaced, kPassword), "some table");
}

// Every way of writing the same Base64 reads alike: white space anywhere and the padding
// forms; what is not Base64 fails whatever its shape, and so does a last digit with its
// unused bits set, with or without white space.
TEST(CCrypto, Base64FormsReadAlikeAndBrokenOnesFail) {
    const std::string cipher = CCrypto::DESEncrypt("some table", kPassword);  // 16 bytes
    ASSERT_EQ(cipher.size(), 24u);
    ASSERT_EQ(cipher.substr(22), "==");
    std::string unusedBits = cipher;
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Sixteen bytes are 128 bits but 22 digits carry 132, so the low four bits of the last digit
    // are spare and zero. Flipping two of them, for example 'Q' (16) to 'V' (21), leaves the
    // sixteen bytes as they were, so a lenient decoder would accept the text.
    unusedBits[21] = digits[digits.find(cipher[21]) ^ 0x5];  // only its low four bits go unused
    const std::string alike[] = {
        " " + cipher,
        cipher.substr(0, 22) + "\t=\r\n=",
        cipher.substr(0, 5) + "\n" + cipher.substr(5, 9) + " " + cipher.substr(14),
    };
    for (const std::string& text : alike) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CCrypto::TryDESDecrypt(text, kPassword), "some table");
    }
    const std::string broken[] = {
        cipher.substr(0, 20) + "!" + cipher.substr(21),
        cipher.substr(0, 22) + "=A",
        cipher.substr(0, 4) + "=" + cipher.substr(5),
        cipher.substr(0, 21) + "===",
        cipher.substr(0, 20) + "====",
        cipher.substr(0, 22) + "\f==",
        cipher + "QQ==",
        unusedBits,
        " " + unusedBits,
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CCrypto::TryDESDecrypt(text, kPassword));
    }
}

TEST(CCrypto, TryDecryptTellsAnEmptyPlainTextFromAFailure) {
    std::optional<std::string> empty =
        CCrypto::TryDESDecrypt(CCrypto::DESEncrypt("", kPassword), kPassword);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
    std::string why;
    EXPECT_FALSE(CCrypto::TryDESDecrypt("!!!!", kPassword, CCrypto::kDefaultIV, &why));
    EXPECT_FALSE(why.empty());
}

// Texts one after the other on one thread, larger and smaller than the one before, with
// failures between them: each deciphers whole and alone.
TEST(CCrypto, TextsInTurnDecipherEachAlone) {
    std::string large(300 * 1024, '\0');
    // The repeating alphabet makes a position visible: the later piece taken from offset 7 starts
    // with 'h', so bytes left over from the large text would not match it.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    const std::string texts[] = {large, "short", "", std::string(5000, 'x'), large.substr(7, 70000),
                                 "z"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const std::string cipher = CCrypto::DESEncrypt(text, kPassword);
        EXPECT_EQ(CCrypto::TryDESDecrypt(cipher, kPassword), text);
        // The last four characters hold one to three bytes, so cutting them leaves valid Base64
        // whose byte count is no multiple of eight.
        EXPECT_FALSE(CCrypto::TryDESDecrypt(cipher.substr(0, cipher.size() - 4), kPassword));
        EXPECT_FALSE(CCrypto::TryDESDecrypt("!" + cipher.substr(1), kPassword));
    }
}

TEST(CCrypto, DigestsAreUpperCaseHexOfTheBytes) {
    EXPECT_EQ(CCrypto::MD5HashFromString(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CCrypto::MD5HashFromString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    std::string korean = "베기";
    EXPECT_EQ(CCrypto::MD5HashFromBytes(std::vector<std::uint8_t>(korean.begin(), korean.end())),
              CCrypto::MD5HashFromString(korean));

    auto path =
        std::filesystem::temp_directory_path() /
        ("ccrypto_md5_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::string big(200000, 'q');
    big[123456] = 'z';
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is hashed.
    std::ofstream(path, std::ios::binary) << big;
    EXPECT_EQ(CCrypto::MD5HashFromFile(path.string()), CCrypto::MD5HashFromString(big));
    std::filesystem::remove(path);
    // Unlike the cipher calls, the file digest reports a missing file by throwing.
    EXPECT_THROW(CCrypto::MD5HashFromFile(path.string()), std::runtime_error);
}

}  // namespace
