/*
 * Checks how the static symbol registry files property symbols and finds them again, by numeric id
 * and by text key. Symbols go in through AddPropertySymbol, as loose fields or as a finished
 * object, and the tests compare the results of GetPropertySymbol to see which symbol an entry
 * leads to. The registry outlives a single test, so the fixture empties it before and after. The
 * last test looks at the registry's tie to engine::Runtime instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "foundation/QVPropertySymbolContext.h"

namespace foundation {
namespace {

using Text = PropertyText;

class PropertySymbolTest : public ::testing::Test {
protected:
    // Ids such as 1161 recur between tests, and a symbol left behind with the same type name would
    // win over the one a later test adds.
    void SetUp() override { QVPropertySymbolContext::Reset(); }
    void TearDown() override { QVPropertySymbolContext::Reset(); }
};

TEST_F(PropertySymbolTest, AStoredSymbolIsFoundByIdAndByKeyWithItsFields) {
    QVPropertySymbolContext::AddPropertySymbol(157, "hp_crt", "int64", "Current hp", "now");
    const auto byId = QVPropertySymbolContext::GetPropertySymbol(157);
    ASSERT_NE(byId, nullptr);
    // Both lookups must lead to the same object, not to two symbols with equal fields.
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("hp_crt"), byId);
    EXPECT_EQ(byId->Id(), 157);
    EXPECT_EQ(byId->Key(), Text("hp_crt"));
    EXPECT_EQ(byId->Name(), Text("Current hp"));
    EXPECT_EQ(byId->Description(), Text("now"));
    EXPECT_EQ(byId->StringType(), Text("int64"));
    EXPECT_EQ(byId->Type(), PropertyType::Int64);
    EXPECT_EQ(byId->Symbol(), std::nullopt);  // never filled

    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(158), nullptr);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("hp"), nullptr);
}

TEST_F(PropertySymbolTest, TheSameIdWithTheSameTypeNameKeepsTheFirstSymbol) {
    QVPropertySymbolContext::AddPropertySymbol(1161, "level", "int32", "Level", "first");
    const auto first = QVPropertySymbolContext::GetPropertySymbol(1161);
    // Id and type name match the stored symbol, so the whole call is dropped: the new key "lv" is
    // not filed either.
    QVPropertySymbolContext::AddPropertySymbol(1161, "lv", "int32", "Lv", "second");

    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(1161), first);
    EXPECT_EQ(first->Key(), Text("level"));
    EXPECT_EQ(first->Description(), Text("first"));
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("lv"), nullptr);
}

TEST_F(PropertySymbolTest, AnotherTypeNameReplacesTheSymbolWhileTheOldKeyStillFindsTheOld) {
    QVPropertySymbolContext::AddPropertySymbol(1161, "level", "int32", "Level", "");
    const auto old = QVPropertySymbolContext::GetPropertySymbol(1161);
    // The type name changes from "int32" to "int16", so id 1161 moves to the new symbol. The entry
    // for "level" is not cleaned up and goes on leading to the old one.
    QVPropertySymbolContext::AddPropertySymbol(1161, "lv", "int16", "Lv", "");

    const auto now = QVPropertySymbolContext::GetPropertySymbol(1161);
    ASSERT_NE(now, old);
    EXPECT_EQ(now->Type(), PropertyType::Int16);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("lv"), now);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("level"), old);

    // The same key for the new symbol replaces the key entry too.
    QVPropertySymbolContext::AddPropertySymbol(1161, "lv", "int64", "Lv", "");
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("lv"),
              QVPropertySymbolContext::GetPropertySymbol(1161));
}

TEST_F(PropertySymbolTest, TypeNamesAreExactAndOthersGiveASymbolWithoutValueType) {
    struct Case {
        const char* typeName;
        std::optional<PropertyType> type;
    };
    // Names must match in full, including case and spaces: "Int32" and "int32 " give no value type
    // although "int32" does.
    const Case cases[] = {
        {"int8", PropertyType::Int8},
        {"int16", PropertyType::Int16},
        {"int32", PropertyType::Int32},
        {"int64", PropertyType::Int64},
        {"float32", PropertyType::Float32},
        {"string", PropertyType::String},
        {"Int32", std::nullopt},
        {"float", std::nullopt},
        {"int32 ", std::nullopt},
        {"", std::nullopt},
    };
    // A fresh id for each case keeps the rule for an id already taken out of this test.
    std::int16_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        QVPropertySymbolContext::AddPropertySymbol(id, std::nullopt, c.typeName, "", "");
        const auto symbol = QVPropertySymbolContext::GetPropertySymbol(id);
        ASSERT_NE(symbol, nullptr);  // stored all the same
        EXPECT_EQ(symbol->Type(), c.type);
        EXPECT_EQ(symbol->StringType(), Text(c.typeName));
        ++id;
    }
}

TEST_F(PropertySymbolTest, WithoutTypeNameASymbolCountsAsDifferentAndWithoutKeyIsStoredByIdOnly) {
    QVPropertySymbolContext::AddPropertySymbol(9, std::nullopt, std::nullopt, "n", "");
    const auto first = QVPropertySymbolContext::GetPropertySymbol(9);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type(), std::nullopt);
    // The arguments are the same as before, but two missing type names do not count as equal, so
    // the second symbol replaces the first.
    QVPropertySymbolContext::AddPropertySymbol(9, std::nullopt, std::nullopt, "n", "");
    EXPECT_NE(QVPropertySymbolContext::GetPropertySymbol(9), first);
    // A missing key is not filed under the empty text.
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(""), nullptr);
}

TEST_F(PropertySymbolTest, AGivenSymbolReplacesBothEntries) {
    QVPropertySymbolContext::AddPropertySymbol(3000, "name", "string", "", "");
    auto own = std::make_shared<QVPropertySymbol>();
    own->SetId(3000);
    own->SetKey(Text("name"));
    own->SetStringType(Text("string"));
    own->SetType(PropertyType::String);
    // With loose fields, the same id and type name would keep the first symbol; a finished symbol
    // takes over the id and the key regardless.
    QVPropertySymbolContext::AddPropertySymbol(own);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(3000), own);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("name"), own);
    EXPECT_THROW(QVPropertySymbolContext::AddPropertySymbol(nullptr), std::logic_error);
}

TEST_F(PropertySymbolTest, EachRunOfTheRuntimeStartsWithoutSymbols) {
    {
        // The inner scope ends the first run before the second begins.
        engine::Runtime run;
        QVPropertySymbolContext::AddPropertySymbol(156, "hp", "int64", "", "");
        EXPECT_NE(QVPropertySymbolContext::GetPropertySymbol(156), nullptr);
    }
    engine::Runtime next;
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(156), nullptr);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("hp"), nullptr);
}

}  // namespace
}  // namespace foundation
