/*
 * Pins the network byte format by checking writers and readers against fixed byte sequences, so
 * neither side is judged by the other's output. A table of golden cases drives the main test: a
 * case with a writer must produce its bytes, and its read checks then run on the table's bytes
 * through the stream reader, the offset converter and the script reader. The script reader works
 * on a buffer shared through the engine runtime, so a runtime must be alive and the buffer set
 * before its reads succeed. Other tests cover failed reads, malformed text, refused writes, the
 * memory stream's position, length and borrowing rules, and array reversal.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/ArrayUtil.h"
#include "net/MemoryStreamEx.h"
#include "net/QVNetworkBitConverter.h"
#include "net/QVNetworkBitLuaConverter.h"
#include "net/WireReadError.h"
#include "net/ZXStreamReader.h"
#include "net/ZXStreamWriter.h"

namespace {

using net::MemoryStreamEx;
using net::QVNetworkBitConverter;
using net::QVNetworkBitLuaConverter;
using net::WireReadError;
using net::Utils::ZXStreamReader;
using net::Utils::ZXStreamWriter;
using Bytes = std::vector<uint8_t>;

// Turns the fixed-size array from GetBytes into the vector type of the golden bytes, since the two
// types do not compare directly.
template <std::size_t N>
Bytes bytesOf(const std::array<uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

// One wire form: what the writer makes of a value (when it writes one) and what every reader
// takes from those bytes.
struct Golden {
    // Goes into SCOPED_TRACE, so a failing check inside a shared lambda still tells which case it
    // came from.
    std::string name;
    Bytes bytes;
    std::function<void(MemoryStreamEx&)> write;  // empty: a read-only case
    // Is handed the golden bytes and not the writer's output, so a writer and a reader that are
    // wrong in the same way cannot agree unnoticed.
    std::function<void(const Bytes&)> read;
};

// Integers go most significant byte first, and a string is an int16 byte count followed by UTF-8
// bytes without a terminator. Writers for narrow types take wider values and keep the low bits:
// 40000 is 0x9C40, which reads back as 40000 - 65536 = -25536, and 0x12A written as a byte leaves
// 0x2A. A new case needs its bytes spelled out by hand, as they are the reference for both
// directions.
std::vector<Golden> goldens() {
    using W = ZXStreamWriter;
    using C = QVNetworkBitConverter;
    using L = QVNetworkBitLuaConverter;
    return {
        {"string abc",
         {0x00, 0x03, 0x61, 0x62, 0x63},
         [](MemoryStreamEx& s) { W::writeStr(s, "abc"); },
         [](const Bytes& b) {
             ZXStreamReader r(b);
             EXPECT_EQ(r.readStr(), "abc");
             // Two count bytes plus three text bytes: the position ends behind the whole field,
             // ready for the next one.
             EXPECT_EQ(r.position(), 5);
             // Offset 2 steps over the count. Unlike readStr, the converter does not look for a
             // count itself; the caller passes it.
             EXPECT_EQ(C::ToStr(b, 2, 3), "abc");
             L::setShareDataBuff(b);
             EXPECT_EQ(L::ToInt16Lua(0), 3);
             EXPECT_EQ(L::ToStrLua(2, 3), "abc");
             EXPECT_EQ(L::ToStrLua(3, 2), "bc");  // a count, not an end offset
         }},
        {"empty string",
         {0x00, 0x00},
         [](MemoryStreamEx& s) { W::writeStr(s, ""); },
         [](const Bytes& b) {
             ZXStreamReader r(b);
             EXPECT_EQ(r.readStr(), "");
             // An empty text still costs its two count bytes.
             EXPECT_EQ(r.position(), 2);
         }},
        {"two-byte characters count bytes",
         {0x00, 0x04, 0xC3, 0xA9, 0xC3, 0xBC},
         [](MemoryStreamEx& s) { W::writeStr(s, "\xC3\xA9\xC3\xBC"); },
         [](const Bytes& b) { EXPECT_EQ(ZXStreamReader(b).readStr(), "\xC3\xA9\xC3\xBC"); }},
        {"korean text",
         {0x00, 0x06, 0xED, 0x95, 0x9C, 0xEA, 0xB5, 0xAD},
         [](MemoryStreamEx& s) { W::writeStr(s, "\xED\x95\x9C\xEA\xB5\xAD"); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readStr(), "\xED\x95\x9C\xEA\xB5\xAD");
         }},
        {"int16 -2",
         {0xFF, 0xFE},
         [](MemoryStreamEx& s) { W::writeInt16(s, -2); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readInt16(), -2);
             EXPECT_EQ(C::ToInt16(b, 0), -2);
             // The same two bytes, 0xFFFE, are 65534 without a sign and 65534 - 65536 = -2 with
             // one.
             EXPECT_EQ(C::ToUInt16(b, 0), 65534);
             EXPECT_EQ(bytesOf(C::GetBytes(int16_t{-2})), b);
             L::setShareDataBuff(b);
             EXPECT_EQ(L::ToInt16Lua(0), -2);
         }},
        {"int16 keeps the low bits of 40000",
         {0x9C, 0x40},
         [](MemoryStreamEx& s) { W::writeInt16(s, 40000); },
         [](const Bytes& b) { EXPECT_EQ(ZXStreamReader(b).readInt16(), -25536); }},
        {"int32 1",
         {0x00, 0x00, 0x00, 0x01},
         [](MemoryStreamEx& s) { W::writeInt32(s, 1); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readInt32(), 1);
             EXPECT_EQ(C::ToInt32(b, 0), 1);
             EXPECT_EQ(bytesOf(C::GetBytes(int32_t{1})), b);
             L::setShareDataBuff(b);
             EXPECT_EQ(L::ToInt32Lua(0), 1);
         }},
        {"int32 most significant first",
         {0x81, 0x02, 0x03, 0x04},
         [](MemoryStreamEx& s) { W::writeInt32(s, static_cast<int32_t>(0x81020304u)); },
         [](const Bytes& b) {
             // Four different bytes make a swap of any two visible, and the top byte 0x81 sets the
             // sign bit, so the value must come out negative.
             EXPECT_EQ(ZXStreamReader(b).readInt32(), static_cast<int32_t>(0x81020304u));
         }},
        {"int64 -1", Bytes(8, 0xFF), [](MemoryStreamEx& s) { W::writeInt64(s, -1); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readInt64(), -1);
             EXPECT_EQ(C::ToInt64(b, 0), -1);
             EXPECT_EQ(bytesOf(C::GetBytes(int64_t{-1})), b);
         }},
        {"int64 -2 as text",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE},
         [](MemoryStreamEx& s) { W::writeInt64(s, -2); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readInt64String(), "-2");
             L::setShareDataBuff(b);
             EXPECT_EQ(L::ToInt64String(0), "-2");
             EXPECT_EQ(L::ToInt64Lua(0), -2);
             // The first byte is 0xFF, and the script reader gives bytes unsigned: 255, not -1.
             EXPECT_EQ(L::ToByteLua(0), 255);
         }},
        {"int64 positive as text",
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
         [](MemoryStreamEx& s) { W::writeInt64(s, 0x0102030405060708); },
         [](const Bytes& b) {
             // This number lies above 2^56, where doubles are 16 apart, and its last hex digit is
             // 8. A detour through double would therefore change the digits.
             EXPECT_EQ(ZXStreamReader(b).readInt64String(), "72623859790382856");
             EXPECT_EQ(bytesOf(C::GetBytes(int64_t{0x0102030405060708})), b);
         }},
        {"byte 255 reads unsigned",
         {0xFF},
         [](MemoryStreamEx& s) { W::writeByte(s, 255); },
         [](const Bytes& b) {
             ZXStreamReader r(b);
             // Starts at 0 so that a read that stores nothing fails the check.
             uint8_t v = 0;
             r.read(v);
             EXPECT_EQ(v, 255);
         }},
        {"byte keeps the low bits",
         {0x2A},
         [](MemoryStreamEx& s) { W::writeByte(s, 0x12A); },
         [](const Bytes& b) { EXPECT_EQ(ZXStreamReader(b).readInt8(), 0x2A); }},
        {"float 1.0",
         {0x3F, 0x80, 0x00, 0x00},
         [](MemoryStreamEx& s) { W::writeFloat(s, 1.0f); },
         [](const Bytes& b) {
             EXPECT_EQ(ZXStreamReader(b).readFloat(), 1.0f);
             // The converter takes the bytes least significant first, without reversal.
             EXPECT_EQ(std::bit_cast<uint32_t>(C::ToFloat(b, 0)), 0x0000803Fu);
             // Read in that order, the bits 0x803F are a subnormal float: 32831 steps of 2^-149,
             // about 4.6006e-41. The tolerance is about one such step.
             EXPECT_NEAR(C::ToFloat(b, 0), 4.6006e-41f, 1e-45f);
             L::setShareDataBuff(b);
             // ToSingle does reverse the bytes, so it and the converter's ToFloat give different
             // numbers for the same input and cannot replace each other.
             EXPECT_EQ(L::ToSingle(0), 1.0f);
         }},
        {"float -2.5",
         {0xC0, 0x20, 0x00, 0x00},
         [](MemoryStreamEx& s) { W::writeFloat(s, -2.5f); },
         [](const Bytes& b) { EXPECT_EQ(ZXStreamReader(b).readFloat(), -2.5f); }},
        {"double least significant first",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},
         {},
         [](const Bytes& b) {
             L::setShareDataBuff(b);
             // For doubles the script reader expects the least significant byte first, the
             // opposite of its ToSingle and integer reads. 1.0 is 0x3FF0000000000000, so its 0x3F
             // comes last here.
             EXPECT_EQ(L::ToDouble(0), 1.0);
         }},
        {"double not reversed",
         {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         {},
         [](const Bytes& b) {
             L::setShareDataBuff(b);
             // The most significant first form of 1.0 is misread on purpose: its first two bytes
             // 3F F0 land at the low end as 0xF03F, or 61503 steps of 2^-1074, about 3.04e-319.
             EXPECT_EQ(std::bit_cast<uint64_t>(L::ToDouble(0)), 0x000000000000F03Full);
             EXPECT_NEAR(L::ToDouble(0), 3.04e-319, 0.01e-319);
         }},
        {"fields follow each other without padding",
         {0x07, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x78, 0x3F, 0x80, 0x00, 0x00},
         [](MemoryStreamEx& s) {
             // The layout that follows is byte at 0, int16 at 1, int32 at 3, string count at 7,
             // text at 9 and float at 10, 14 bytes in all. The offsets used by the script reads
             // below come from these sizes.
             W::writeByte(s, 7);
             W::writeInt16(s, 2);
             W::writeInt32(s, 3);
             W::writeStr(s, "x");
             W::writeFloat(s, 1.0f);
         },
         [](const Bytes& b) {
             ZXStreamReader r(b);
             uint8_t u8 = 0;
             int16_t i16 = 0;
             int32_t i32 = 0;
             std::string text;
             // The type of the variable picks the overload and with it the number of bytes taken.
             // Changing a declaration above would shift all fields after it.
             r.read(u8);
             r.read(i16);
             r.read(i32);
             r.read(text);
             EXPECT_EQ(u8, 7);
             EXPECT_EQ(i16, 2);
             EXPECT_EQ(i32, 3);
             EXPECT_EQ(text, "x");
             EXPECT_EQ(r.readFloat(), 1.0f);
             EXPECT_EQ(r.position(), 14);
             // The script reader takes each field at its offset and moves nothing.
             L::setShareDataBuff(b);
             EXPECT_EQ(L::ToByteLua(0), 7);
             EXPECT_EQ(L::ToInt16Lua(1), 2);
             EXPECT_EQ(L::ToInt32Lua(3), 3);
             // The count at offset 7 is read first and passed on, which is how a caller of the
             // script reader has to take a string: it gets no help from a moving position.
             EXPECT_EQ(L::ToStrLua(9, L::ToInt16Lua(7)), "x");
             EXPECT_EQ(L::ToSingle(10), 1.0f);
             // Repeats the first read after the later ones, to show that they left no position
             // behind.
             EXPECT_EQ(L::ToByteLua(0), 7);
         }},
        {"converter reads at its start offset",
         {0x00, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x05},
         {},
         [](const Bytes& b) {
             // Offset 1 takes FF FE from the middle of the body; offset 3 below takes 00 00 00 05.
             // Neither is aligned to the size of its type.
             EXPECT_EQ(C::ToInt16(b, 1), -2);
             EXPECT_EQ(C::ToUInt16(b, 1), 65534);
             EXPECT_EQ(C::ToInt32(b, 3), 5);
         }},
    };
}

TEST(WireCodec, GoldenBytesOfEveryForm) {
    engine::Runtime runtime;  // holds the script reader's shared buffer
    for (const auto& g : goldens()) {
        SCOPED_TRACE(g.name);
        // An empty std::function converts to false, so read-only cases skip the writer instead of
        // throwing bad_function_call.
        if (g.write) {
            MemoryStreamEx s;
            g.write(s);
            EXPECT_EQ(s.toArray(), g.bytes);
        }
        g.read(g.bytes);
    }
}

// Each case asks for at least one byte the body does not hold, or starts outside it. The string
// cases cover a missing half of the count, a count of 4 with three bytes behind it, and 0x8000,
// which is -32768 as an int16.
TEST(WireCodec, ReadsPastTheEndFailAndLeaveThePosition) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::function<void(ZXStreamReader&)> read;
    };
    const std::vector<Case> cases = {
        {"byte of nothing", {}, [](ZXStreamReader& r) { r.readInt8(); }},
        {"int16 of one byte", {0x01}, [](ZXStreamReader& r) { r.readInt16(); }},
        {"int32 of three bytes", {1, 2, 3}, [](ZXStreamReader& r) { r.readInt32(); }},
        {"int64 of seven bytes", Bytes(7, 0), [](ZXStreamReader& r) { r.readInt64(); }},
        {"int64 text of seven bytes", Bytes(7, 0), [](ZXStreamReader& r) { r.readInt64String(); }},
        {"float of two bytes", {0x3F, 0x80}, [](ZXStreamReader& r) { r.readFloat(); }},
        {"string count of one byte", {0x00}, [](ZXStreamReader& r) { r.readStr(); }},
        {"string shorter than its count",
         {0x00, 0x04, 'a', 'b', 'c'},
         [](ZXStreamReader& r) { r.readStr(); }},
        {"negative string count", {0x80, 0x00, 'a'}, [](ZXStreamReader& r) { r.readStr(); }},
        {"read after skipping past the end",
         {1, 2},
         [](ZXStreamReader& r) {
             // Skipping is allowed to leave the body, here to position 3 of 2. The failure comes
             // with the next read.
             r.increasePos(3);
             r.readInt8();
         }},
        {"read before the start",
         {1, 2},
         [](ZXStreamReader& r) {
             // A position of -1 must be refused as well; a check against the end alone would let
             // it pass, as -1 + 1 is not beyond 2.
             r.increasePos(-1);
             r.readInt8();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZXStreamReader r(c.bytes);
        EXPECT_THROW(c.read(r), WireReadError);
    }
    // A failed read does not move the position: the same read at a good place still works.
    const Bytes b = {0x00, 0x01, 0x02};
    // Starting at 1 leaves two bytes: too few for an int32, just enough for the int16 0x0102. Had
    // the failed read moved the position, the int16 read would fail too.
    ZXStreamReader r(b, 1);
    EXPECT_THROW(r.readInt32(), WireReadError);
    EXPECT_EQ(r.position(), 1);
    EXPECT_EQ(r.readInt16(), 0x0102);

    EXPECT_THROW(QVNetworkBitConverter::ToInt32(b, 0), WireReadError);
    EXPECT_THROW(QVNetworkBitConverter::ToInt16(b, -1), WireReadError);
    // Offset 1 plus count 3 is 4, one more than the three bytes there are, although each number
    // alone would fit.
    EXPECT_THROW(QVNetworkBitConverter::ToStr(b, 1, 3), WireReadError);
    EXPECT_THROW(QVNetworkBitConverter::ToStr(b, 0, -1), WireReadError);
}

// The bytes left follow every read and skip, and read 0 once the position is outside the
// body, so a count checked against them never passes for a misplaced reader.
TEST(WireCodec, RemainingTellsTheBytesLeftAndNothingOutsideTheBody) {
    const Bytes b = {0x00, 0x02, 'a', 'b', 1, 2, 3, 4, 5};
    ZXStreamReader r(b);
    EXPECT_EQ(r.remaining(), 9);
    r.readStr();
    // The string took its count and two characters, 4 of the 9 bytes.
    EXPECT_EQ(r.remaining(), 5);
    // Eight bytes are wanted and five are left; the count of bytes left must stay at 5 after the
    // throw.
    EXPECT_THROW(r.readInt64(), WireReadError);
    EXPECT_EQ(r.remaining(), 5);
    r.readInt32();
    r.readInt8();
    EXPECT_EQ(r.remaining(), 0);
    // Moves to 11 in a body of 9. The plain difference would be -2, and remaining must give 0
    // instead.
    r.increasePos(2);
    EXPECT_EQ(r.remaining(), 0);
    r.setBuffer(b, 0);
    // From -1 the plain difference would be 9 - (-1) = 10, more than the body holds, so a position
    // before the start needs its own check.
    r.increasePos(-1);
    EXPECT_EQ(r.remaining(), 0);
    // A reader without a body answers 0 as well, so callers can ask before a buffer is set.
    EXPECT_EQ(ZXStreamReader().remaining(), 0);
}

TEST(WireCodec, ScriptReaderFailsPastTheEndOfTheSharedBuffer) {
    using L = QVNetworkBitLuaConverter;
    // Each test makes its own runtime, and the shared buffer starts empty with it. The first check
    // below relies on that.
    engine::Runtime runtime;
    EXPECT_THROW(L::ToByteLua(0), WireReadError);  // no buffer set in this run yet
    const Bytes b = {0x00, 0x03, 0x61, 0x62, 0x63};
    L::setShareDataBuff(b);
    // The buffer holds 5 bytes, so offset 5 is the first one outside. The multi-byte reads below
    // start at a valid offset but end behind the last byte: ToInt32Lua(2), for one, would need
    // bytes 2 to 5.
    EXPECT_THROW(L::ToByteLua(5), WireReadError);
    EXPECT_THROW(L::ToInt16Lua(4), WireReadError);
    EXPECT_THROW(L::ToInt32Lua(2), WireReadError);
    EXPECT_THROW(L::ToInt64Lua(0), WireReadError);
    EXPECT_THROW(L::ToInt64String(0), WireReadError);
    EXPECT_THROW(L::ToSingle(2), WireReadError);
    EXPECT_THROW(L::ToDouble(0), WireReadError);
    EXPECT_THROW(L::ToStrLua(2, 4), WireReadError);
    EXPECT_THROW(L::ToByteLua(-1), WireReadError);
    // After all the failures the buffer is still whole and readable.
    EXPECT_EQ(L::ToStrLua(2, 3), "abc");

    // The buffer is a copy: changing the caller's bytes afterwards changes nothing.
    Bytes mine = {0x2A};
    L::setShareDataBuff(mine);
    mine[0] = 0;
    EXPECT_EQ(L::ToByteLua(0), 0x2A);
    // A new buffer replaces the old one whole.
    L::setShareDataBuff(Bytes{});
    EXPECT_THROW(L::ToByteLua(0), WireReadError);
}

TEST(WireCodec, MalformedUtf8DecodesToReplacementCharacters) {
    // U+FFFD in UTF-8. It is three bytes long, so a decoded text can be longer than the bytes it
    // came from.
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string name;
        Bytes bytes;
        std::string text;
    };
    // A sequence that began well and was then cut gives one replacement for the part read so far:
    // E2 82 becomes one, and the 0x41 after it survives as A. Where the second byte already rules
    // the sequence out, each byte gets its own, so the surrogate ED A0 80 gives three. The last
    // two cases are valid and pass unchanged, which guards the upper limit U+10FFFF from both
    // sides.
    const std::vector<Case> cases = {
        {"stray continuation byte", {0x61, 0x80, 0x62}, "a" + R + "b"},
        {"sequence cut by the end", {0x61, 0xC3}, "a" + R},
        {"three-byte sequence cut short", {0xE2, 0x82, 0x41}, R + "A"},
        {"overlong form", {0xC0, 0xAF}, R + R},
        {"encoded surrogate", {0xED, 0xA0, 0x80}, R + R + R},
        {"beyond the last code point", {0xF4, 0x90, 0x80, 0x80}, R + R + R + R},
        {"invalid lead byte", {0xFF, 0x61}, R + "a"},
        {"four-byte character", {0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
        {"last code point", {0xF4, 0x8F, 0xBF, 0xBF}, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The high count byte is fixed at 0, so a case may hold at most 255 bytes.
        Bytes framed = {0x00, static_cast<uint8_t>(c.bytes.size())};
        framed.insert(framed.end(), c.bytes.begin(), c.bytes.end());
        ZXStreamReader r(framed);
        EXPECT_EQ(r.readStr(), c.text);
        // The position follows the raw bytes, not the decoded text: C0 AF ends at 4 although its
        // text is 6 bytes long.
        EXPECT_EQ(r.position(), static_cast<int32_t>(framed.size()));
        EXPECT_EQ(QVNetworkBitConverter::ToStr(c.bytes, 0, static_cast<int32_t>(c.bytes.size())),
                  c.text);
    }
}

TEST(WireCodec, WriteStrRefusesTextsTheCountCannotCarry) {
    MemoryStreamEx s;
    // 32767 is 0x7FFF, the largest count a signed int16 carries. One more would be 0x8000, which
    // the reader takes as a negative count and refuses.
    ZXStreamWriter::writeStr(s, std::string(32767, 'a'));
    EXPECT_EQ(s.length(), 2u + 32767u);
    EXPECT_EQ(s.bytes()[0], 0x7F);
    EXPECT_EQ(s.bytes()[1], 0xFF);

    // Has to exist before the refused write, so that its log line is caught and counted below.
    engine::LogCapture capture;
    s.Clear();
    // Puts two known bytes in front, so that a count or text written before the refusal would show
    // behind them.
    ZXStreamWriter::writeInt16(s, 1);
    EXPECT_THROW(ZXStreamWriter::writeStr(s, std::string(32768, 'a')), std::length_error);
    EXPECT_EQ(s.toArray(), (Bytes{0x00, 0x01}));  // nothing of the refused text was written
    EXPECT_EQ(capture.count("writeStr refused", engine::LogLevel::Error), 1u);
}

TEST(MemoryStreamEx, WritesAtThePositionAndKeepsOnlyTheMeaningfulBytes) {
    MemoryStreamEx s;
    s.write(Bytes{1, 2, 3, 4});
    s.setPosition(1);
    // Overwrites the 2 in place; the length stays 4, since the position has not passed the end.
    s.writeByte(9);
    EXPECT_EQ(s.toArray(), (Bytes{1, 9, 3, 4}));
    EXPECT_EQ(s.position(), 2u);

    // After Clear the buffer is kept, but a gap left by a later position reads as zero and
    // the old content never shows through.
    const auto capacity = s.capacity();
    s.Clear();
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.capacity(), capacity);
    s.setPosition(2);
    s.writeByte(7);
    EXPECT_EQ(s.toArray(), (Bytes{0, 0, 7}));
    // The raw buffer may be longer than the content, so its size says nothing about the length.
    EXPECT_GE(s.buffer().size(), s.length());

    // Cutting to 1 pulls the position back from 3 to the new end.
    s.setLength(1);
    EXPECT_EQ(s.position(), 1u);
    // Growing again must fill with zeros; the 7 cut off a moment ago sat at index 2 and must not
    // return.
    s.setLength(3);
    EXPECT_EQ(s.toArray(), (Bytes{0, 0, 0}));
    s.setLength(0);
    EXPECT_EQ(s.position(), 0u);
    EXPECT_TRUE(s.toArray().empty());
}

// A stream reading borrowed bytes shows them as they are, and whatever changes it, or a copy
// of it, works on bytes of its own; the borrowed ones are never written.
TEST(MemoryStreamEx, BorrowedBytesAreReadInPlaceAndCopiedBeforeAnyChange) {
    // Has to outlive the streams that borrow it, since they read through its address.
    const Bytes outside{5, 6, 7, 8};
    MemoryStreamEx s;
    s.write(Bytes{1, 2});
    // Drops the two bytes written before and shows three of the four outside bytes, from position
    // 0.
    s.borrow(outside.data(), 3);
    EXPECT_EQ(s.bytes().data(), outside.data());
    EXPECT_EQ(s.toArray(), (Bytes{5, 6, 7}));
    EXPECT_EQ(s.position(), 0u);

    const MemoryStreamEx copy = s;
    EXPECT_NE(copy.bytes().data(), outside.data());
    EXPECT_EQ(copy.toArray(), (Bytes{5, 6, 7}));

    MemoryStreamEx lent;
    lent.borrow(outside.data(), 3);
    // Moving hands the loan on without a copy and leaves the source empty; copying, as above,
    // makes owned bytes.
    MemoryStreamEx moved = std::move(lent);  // still reads the lent bytes
    EXPECT_EQ(moved.toArray(), (Bytes{5, 6, 7}));
    EXPECT_TRUE(lent.toArray().empty());

    s.setPosition(3);
    // Appends behind the three borrowed bytes. Outside memory holds an 8 at that very place, so a
    // write without a copy first would turn it into 9.
    s.writeByte(9);
    EXPECT_EQ(s.toArray(), (Bytes{5, 6, 7, 9}));
    EXPECT_NE(s.bytes().data(), outside.data());
    EXPECT_EQ(outside, (Bytes{5, 6, 7, 8}));

    MemoryStreamEx t;
    t.borrow(outside.data(), 4);
    t.buffer()[0] = 0;  // a writable view owns first
    EXPECT_EQ(t.toArray(), (Bytes{0, 6, 7, 8}));
    EXPECT_EQ(outside[0], 5);
    t.Clear();
    EXPECT_TRUE(t.toArray().empty());
}

// With an odd length the middle element stays where it is, and an empty container must pass
// without an access. Both a vector and a std::array are accepted.
TEST(ArrayUtil, ReverseArrayReversesInPlace) {
    std::vector<int> odd = {1, 2, 3};
    net::ArrayUtil::ReverseArray(odd);
    EXPECT_EQ(odd, (std::vector<int>{3, 2, 1}));
    std::array<uint8_t, 4> even = {1, 2, 3, 4};
    net::ArrayUtil::ReverseArray(even);
    EXPECT_EQ(even, (std::array<uint8_t, 4>{4, 3, 2, 1}));
    std::vector<std::string> none;
    net::ArrayUtil::ReverseArray(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
