#include <gtest/gtest.h>
#include <nettle/base64.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/Base64.h"

namespace {

using data::base64::Path;

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encode(const std::string& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(),
                      reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> decode(Path path, const std::string& text) {
    std::string out = "left over";
    if (!data::base64::decodePlain(path, text, out)) return std::nullopt;
    return out;
}

// The ways this processor has besides the scalar loop; each is checked against it.
std::vector<Path> vectorWays() {
    std::vector<Path> ways;
    for (Path p : {Path::Ssse3, Path::Avx2})
        if (data::base64::supported(p)) ways.push_back(p);
    return ways;
}

const char* name(Path p) {
    return p == Path::Avx2 ? "avx2" : p == Path::Ssse3 ? "ssse3" : "scalar";
}

TEST(Base64Plain, EveryWayReadsBackTheBytesOfEveryLength) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= 200; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        const std::string text = encode(bytes);
        SCOPED_TRACE(text);
        for (Path p : {Path::Scalar, Path::Ssse3, Path::Avx2}) {
            if (!data::base64::supported(p)) continue;
            SCOPED_TRACE(name(p));
            // An empty text is no plain form: the general reader takes it.
            EXPECT_EQ(decode(p, text), length == 0 ? std::nullopt : std::optional(bytes));
        }
        std::string out;
        EXPECT_EQ(data::base64::decodePlain(text, out), length != 0);
        if (length != 0) {
            EXPECT_EQ(out, bytes);
        }
    }
}

// Any byte at any place of a text of several blocks, and the padding forms with their spare
// bits set or clear: the vector ways answer as the scalar loop, and where it reads the text,
// so does the general reader, to the same bytes.
TEST(Base64Plain, VectorWaysAnswerAsTheScalarLoopWhateverTheBytes) {
    std::mt19937 random(11);
    auto digits = [&](std::size_t n) {
        std::string s(n, 'A');
        for (char& c : s) c = kDigits[random() % 64];
        return s;
    };
    auto general = [](const std::string& text) -> std::optional<std::string> {
        std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
        base64_decode_ctx ctx;
        base64_decode_init(&ctx);
        std::size_t length = out.size();
        if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()),
                                  text.size(), text.data()) ||
            !base64_decode_final(&ctx))
            return std::nullopt;
        out.resize(length);
        return out;
    };
    std::vector<std::string> texts;
    // Every length up to four blocks of the widest way, with no padding, "=" and "==".
    for (std::size_t n = 0; n <= 136; ++n) {
        texts.push_back(digits(n));
        if (n % 4 == 0 && n > 0) {
            for (int spare = 0; spare < 4; ++spare) {
                std::string one = digits(n - 1) + "=";
                std::string two = digits(n - 2) + "==";
                if (spare == 0) {
                    // The spare bits clear.
                    one[n - 2] = kDigits[(random() % 16) * 4];
                    two[n - 3] = kDigits[(random() % 4) * 16];
                }
                texts.push_back(one);
                texts.push_back(two);
            }
        }
    }
    // Every byte value at every place of a text of three blocks and a tail.
    const std::string base = digits(100);
    for (std::size_t at = 0; at < base.size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string t = base;
            t[at] = static_cast<char>(byte);
            texts.push_back(t);
        }
    }
    for (const std::string& text : texts) {
        const std::optional<std::string> scalar = decode(Path::Scalar, text);
        if (scalar) {
            ASSERT_EQ(general(text), scalar) << text;
        }
        for (Path p : vectorWays()) ASSERT_EQ(decode(p, text), scalar) << name(p) << " " << text;
    }
}

}  // namespace
