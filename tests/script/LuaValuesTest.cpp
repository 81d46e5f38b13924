#include <gtest/gtest.h>

#include <stdexcept>

#include "script/LuaData.h"
#include "script/LuaMsgHelper.h"

namespace scripttest {
namespace {

using script::LuaStreamWriter;
using Bytes = std::vector<uint8_t>;

TEST(LuaStreamWriterTest, WritesBigEndianValuesAndCountedStrings) {
    struct Case {
        const char* name;
        void (*write)(LuaStreamWriter&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"fresh", [](LuaStreamWriter&) {}, {}},
        {"empty text", [](LuaStreamWriter& w) { w.writeStr(""); }, {0, 0}},
        {"korean",
         [](LuaStreamWriter& w) { w.writeStr("한글"); },
         {0, 6, 0xed, 0x95, 0x9c, 0xea, 0xb8, 0x80}},
        {"int16 -2", [](LuaStreamWriter& w) { w.writeInt16(-2); }, {0xff, 0xfe}},
        {"int32 1", [](LuaStreamWriter& w) { w.writeInt32(1); }, {0, 0, 0, 1}},
        {"byte unsigned", [](LuaStreamWriter& w) { w.writeByte(255); }, {0xff}},
        {"byte signed", [](LuaStreamWriter& w) { w.writeByte(-128); }, {0x80}},
        {"int16 unsigned", [](LuaStreamWriter& w) { w.writeInt16(65535); }, {0xff, 0xff}},
        {"int32 ends",
         [](LuaStreamWriter& w) {
             w.writeInt32(-2147483648LL);
             w.writeInt32(4294967295LL);
         },
         {0x80, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
        {"int64 -1",
         [](LuaStreamWriter& w) { w.writeInt64(-1); },
         {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"long text",
         [](LuaStreamWriter& w) { w.writteStringLong("-9223372036854775808"); },
         {0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"long text small",
         [](LuaStreamWriter& w) { w.writteStringLong("258"); },
         {0, 0, 0, 0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LuaStreamWriter w;
        c.write(w);
        EXPECT_EQ(w.getBytes(), c.bytes);
    }
}

TEST(LuaStreamWriterTest, RefusedValuesWriteNothing) {
    LuaStreamWriter w;
    w.writeByte(7);
    for (const char* bad : {"", "12x", "9223372036854775808", " 1", "1.5"})
        EXPECT_THROW(w.writteStringLong(bad), std::invalid_argument) << bad;
    EXPECT_THROW(w.writeStr(std::string(65536, 'a')), std::length_error);
    // One past either end of a field's signed and unsigned ranges.
    const std::pair<void (LuaStreamWriter::*)(int64_t), int64_t> outOfRange[] = {
        {&LuaStreamWriter::writeByte, 256},         {&LuaStreamWriter::writeByte, -129},
        {&LuaStreamWriter::writeByte, 300},         {&LuaStreamWriter::writeInt16, 65536},
        {&LuaStreamWriter::writeInt16, -32769},     {&LuaStreamWriter::writeInt16, 70000},
        {&LuaStreamWriter::writeInt32, 4294967296}, {&LuaStreamWriter::writeInt32, -2147483649},
    };
    for (const auto& [write, value] : outOfRange)
        EXPECT_THROW((w.*write)(value), std::out_of_range) << value;
    EXPECT_EQ(w.getBytes(), (Bytes{7}));
    w.writeStr(std::string(65535, 'a'));
    EXPECT_EQ(w.getBytes().size(), 1u + 2u + 65535u);

    // A reset writer is done with: every write is refused and nothing is written.
    w.Reset();
    EXPECT_TRUE(w.getBytes().empty());
    EXPECT_THROW(w.writeInt16(1), std::logic_error);
    EXPECT_THROW(w.writeByte(1), std::logic_error);
    EXPECT_THROW(w.writeStr("a"), std::logic_error);
    EXPECT_THROW(w.writteStringLong("1"), std::logic_error);
    EXPECT_TRUE(w.getBytes().empty());
}

TEST(LuaLongTest, SplitsIntoMaskedHighAndSignedLowHalves) {
    struct Case {
        int64_t value;
        int32_t high;
        int32_t low;
        const char* text;
    };
    for (const Case& c :
         {Case{(int64_t{1} << 32) + 1, 1, 1, "4294967297"},
          Case{(int64_t{1} << 32) - 1, 0, -1, "4294967295"},
          Case{int64_t{1} << 60, 0, 0, "1152921504606846976"}, Case{-5, 268435455, -5, "-5"}}) {
        script::LuaLong v(c.value);
        EXPECT_EQ(v.HighInt, c.high) << c.text;
        EXPECT_EQ(v.LowInt, c.low) << c.text;
        EXPECT_EQ(v.ToString(), c.text);
        EXPECT_EQ(v.LongValue(), c.value);
    }
}

TEST(JsonUtilTest, ListsBecomeJsonArraysOfTheirElements) {
    EXPECT_EQ(script::JsonUtil<bool>::ListToJson({true, false}), "[true,false]");
    EXPECT_EQ(script::JsonUtil<script::SimpleVector3>::ListToJson({}), "[]");
    EXPECT_EQ(script::JsonUtil<script::SimpleVector3>::ListToJson({{1.5f, 0, -2}, {0.1f, 2, 3}}),
              "[{\"x\":1.5,\"y\":0,\"z\":-2},{\"x\":0.1,\"y\":2,\"z\":3}]");
    EXPECT_EQ(script::JsonUtil<script::SceneActorInfo>::ListToJson({{1, 2, 0, 3, 10.25f, -4}}),
              "[{\"type\":1,\"prof\":2,\"sex\":0,\"camp\":3,\"pos_x\":10.25,\"pos_z\":-4}]");
}

}  // namespace
}  // namespace scripttest
