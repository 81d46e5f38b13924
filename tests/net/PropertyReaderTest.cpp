/*
 * Builds property lists byte by byte in a memory stream and checks what PropertyReader makes of
 * them: the values, the order of the ids, the reader's position and the log. The fixture registers
 * symbols whose type names decide how wide a value is on the wire. A test writes the header first,
 * then pairs of id and value, and then calls the fixture's read, which points the reader at the
 * finished bytes. The symbol table is shared static state, so it is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "foundation/PropertyReader.h"
#include "foundation/QVPropertySymbolContext.h"
#include "net/MemoryStreamEx.h"
#include "net/WireReadError.h"
#include "net/ZXStreamReader.h"
#include "net/ZXStreamWriter.h"

namespace {

using foundation::PropertyReader;
using foundation::PropertyText;
using foundation::QVPropertyDictionary;
using foundation::QVPropertySymbolContext;
using W = net::Utils::ZXStreamWriter;

// Returns the ids in the order in which the dictionary iterates its cells, so a comparison checks
// their order as well as their presence.
std::vector<std::int16_t> idsOf(const QVPropertyDictionary& pd) {
    std::vector<std::int16_t> ids;
    for (const auto& cell : pd.Dictionary()) ids.push_back(foundation::cellId(cell));
    return ids;
}

class PropertyReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVPropertySymbolContext::Reset();
        QVPropertySymbolContext::AddPropertySymbol(1, "u8", "int8", "", "");
        QVPropertySymbolContext::AddPropertySymbol(2, "i16", "int16", "", "");
        QVPropertySymbolContext::AddPropertySymbol(3, "i32", "int32", "", "");
        QVPropertySymbolContext::AddPropertySymbol(4, "i64", "int64", "", "");
        QVPropertySymbolContext::AddPropertySymbol(5, "f32", "float32", "", "");
        QVPropertySymbolContext::AddPropertySymbol(6, "str", "string", "", "");
        QVPropertySymbolContext::AddPropertySymbol(7, "odd", "Int32", "", "");
    }
    void TearDown() override { QVPropertySymbolContext::Reset(); }

    // Appends to the stream, so it has to run before the entries are written. It takes four bytes,
    // which is why the expected positions in the tests are sums that start from 4.
    void header(std::int16_t count) {
        W::writeInt16(body, 0x1234);  // not interpreted
        W::writeInt16(body, count);
    }
    // Starts again at the beginning of the body on each call, so one body can be read twice. The
    // buffer is set here because the bytes are complete only now. A false result means the list
    // was refused or stopped; a WireReadError passes through to the test.
    bool read(QVPropertyDictionary& pd) {
        reader.setBuffer(body.bytes(), 0);
        return PropertyReader::readPropertyDictionary(pd, reader);
    }

    net::MemoryStreamEx body;
    net::Utils::ZXStreamReader reader;
};

TEST_F(PropertyReaderTest, ReadsEachValueInItsSymbolsWidthWithoutCallingObservers) {
    header(6);
    W::writeInt16(body, 1);
    // Has to come back as 255 and not as -1: the type name int8 is read as an unsigned byte.
    W::writeByte(body, 0xFF);
    W::writeInt16(body, 2);
    W::writeInt16(body, -2);
    W::writeInt16(body, 3);
    W::writeInt32(body, -70000);
    W::writeInt16(body, 4);
    W::writeInt64(body, -5'000'000'000LL);
    W::writeInt16(body, 5);
    W::writeFloat(body, -2.5f);
    W::writeInt16(body, 6);
    W::writeStr(body, "상점");
    W::writeByte(body, 0xAB);  // the next field of the body

    QVPropertyDictionary pd;
    int observed = 0;
    // The observers are registered before the read, so a notification sent while the dictionary is
    // filled would raise the counter above 0.
    for (std::int16_t id = 1; id <= 6; ++id) {
        pd.RegisterValueChangeEvent(id, [&](std::int16_t) { ++observed; });
    }
    ASSERT_TRUE(read(pd));
    EXPECT_EQ(pd.GetValue<std::uint8_t>(1), 255);
    EXPECT_EQ(pd.GetValue<std::int16_t>(2), -2);
    EXPECT_EQ(pd.GetValue<std::int32_t>(3), -70000);
    EXPECT_EQ(pd.GetValue<std::int64_t>(4), -5'000'000'000LL);
    EXPECT_EQ(pd.GetValue<float>(5), -2.5f);
    EXPECT_EQ(pd.GetValue<PropertyText>(6), PropertyText("상점"));
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(observed, 0);
    EXPECT_EQ(reader.readInt8(), 0xAB);  // left right behind the list
}

TEST_F(PropertyReaderTest, ACountBelowOneReadsOnlyTheTwoLeadingFields) {
    for (std::int16_t count : {0, -1, -32768}) {
        SCOPED_TRACE(count);
        // The stream appends, so without this the second round would still begin with the header
        // of the first.
        body.Clear();
        header(count);
        W::writeInt16(body, 3);  // would be an entry
        QVPropertyDictionary pd;
        ASSERT_TRUE(read(pd));
        EXPECT_TRUE(pd.Dictionary().empty());
        EXPECT_EQ(reader.position(), 4);
    }
}

TEST_F(PropertyReaderTest, ARepeatedIdKeepsTheLaterValueInTheEarlierPlace) {
    header(3);
    W::writeInt16(body, 3);
    W::writeInt32(body, 1);
    W::writeInt16(body, 6);
    W::writeStr(body, "x");
    W::writeInt16(body, 3);
    W::writeInt32(body, 2);
    QVPropertyDictionary pd;
    ASSERT_TRUE(read(pd));
    // Id 3 arrives first and third but stays ahead of 6, because the value 2 goes into the cell
    // that was made for the value 1.
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{3, 6}));
    EXPECT_EQ(pd.GetValue<std::int32_t>(3), 2);
}

TEST_F(PropertyReaderTest, AnUnknownIdStopsTheListBehindItLogsItAndAsksToFailTheBody) {
    header(3);
    W::writeInt16(body, 3);
    W::writeInt32(body, 9);
    W::writeInt16(body, 4321);  // no symbol
    W::writeInt32(body, 10);
    W::writeInt16(body, 3);
    W::writeInt32(body, 11);

    engine::LogCapture capture;
    QVPropertyDictionary pd;
    EXPECT_FALSE(read(pd));
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{3}));
    EXPECT_EQ(pd.GetValue<std::int32_t>(3), 9);
    // Header 4, whole first entry 6 (id 2, value 4), unknown id 2: the reader rests at 12, in
    // front of a value whose width it cannot know.
    EXPECT_EQ(reader.position(), 4 + 6 + 2);
    ASSERT_EQ(capture.count("try to read a unregister symbol whare id"), 1u);
    EXPECT_TRUE(capture.contains("try to read a unregister symbol whare id4321"));
    for (const auto& r : capture.records()) EXPECT_EQ(r.channel, engine::LogChannel::Script);
}

TEST_F(PropertyReaderTest, SymbolsWithoutValueTypeOrAgainstTheHeldTypeStopTheList) {
    header(1);
    W::writeInt16(body, 7);  // type name "Int32"
    W::writeInt32(body, 1);
    QVPropertyDictionary pd;
    EXPECT_FALSE(read(pd));
    // Four bytes of header and two of id; the value behind them was not consumed.
    EXPECT_EQ(reader.position(), 6);

    body.Clear();
    header(1);
    W::writeInt16(body, 3);  // "int32" over a cell that a typed writer made an int64
    W::writeInt32(body, 1);
    QVPropertyDictionary typed;
    typed.SetValue<std::int64_t>(3, 77);
    EXPECT_FALSE(read(typed));
    EXPECT_EQ(typed.GetValue<std::int64_t>(3), 77);
}

TEST_F(PropertyReaderTest, AShortListFailsAsTheReaderDoesKeepingTheEntriesBefore) {
    header(3);
    W::writeInt16(body, 3);
    // Twelve bytes follow the header, enough for a count of 3 to be accepted. The failure comes
    // later, when the int64 finds only 4 of its 8 bytes.
    W::writeInt32(body, 5);
    W::writeInt16(body, 4);
    W::writeInt32(body, 0);  // half of an int64
    QVPropertyDictionary pd;
    EXPECT_THROW(read(pd), net::WireReadError);
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{3}));
}

// The reader looks symbols up in an index of the id table; it must follow a replaced symbol
// and forget every symbol at a reset.
TEST_F(PropertyReaderTest, AReplacedSymbolGivesItsNewWidthAndAResetForgetsIt) {
    QVPropertySymbolContext::AddPropertySymbol(1, "u8", "int32", "", "");  // was "int8"
    header(1);
    W::writeInt16(body, 1);
    W::writeInt32(body, 0x01020304);
    QVPropertyDictionary pd;
    ASSERT_TRUE(read(pd));
    EXPECT_EQ(pd.GetValue<std::int32_t>(1), 0x01020304);
    // With the old width of one byte the reader would stand at 7 instead of 10.
    EXPECT_EQ(reader.position(), 4 + 2 + 4);

    QVPropertySymbolContext::Reset();
    engine::LogCapture capture;
    QVPropertyDictionary fresh;
    // The bytes are the same as in the read above; only the symbol table has changed, so the id
    // that was just readable is now unknown.
    EXPECT_FALSE(read(fresh));
    EXPECT_TRUE(fresh.Dictionary().empty());
    EXPECT_TRUE(capture.contains("try to read a unregister symbol whare id1"));
}

// A count that cannot fit the bytes left is refused before any entry is read.
TEST_F(PropertyReaderTest, ACountBeyondTheBytesLeftIsRefusedUpFront) {
    // Ten entries of 3 bytes give 30 bytes, far too few for 32767 entries. The entries themselves
    // are valid, so the empty dictionary shows that the count alone caused the refusal.
    header(32767);
    for (int i = 0; i < 10; ++i) {
        W::writeInt16(body, 1);
        W::writeByte(body, i);
    }
    engine::LogCapture capture;
    QVPropertyDictionary pd;
    EXPECT_FALSE(read(pd));
    EXPECT_TRUE(pd.Dictionary().empty());
    EXPECT_EQ(capture.count("property list of 32767 entries"), 1u);
}

}  // namespace
