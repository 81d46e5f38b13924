#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/PropertySymbolInit.h"
#include "data/tpl/CTplDSymbol.h"
#include "engine/Runtime.h"
#include "foundation/QVPropertySymbolContext.h"

namespace {

using data::CTplDSymbol;
using data::PropertySymbolInit;
using foundation::PropertyType;
using foundation::QVPropertySymbolContext;

class PropertySymbolInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearRows();
        const auto file =
            std::filesystem::path(GC_SOURCE_DIR) / "content" / "tables" / "d_symbol.txt";
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        CTplDSymbol().InitData(text);
        ASSERT_FALSE(CTplDSymbol::mDictData.empty());
    }
    void TearDown() override { clearRows(); }
    static void clearRows() {
        CTplDSymbol::mDictData.clear();
        CTplDSymbol::mRowOrder.clear();
    }

    engine::Runtime runtime;
};

TEST_F(PropertySymbolInitTest, EverySampleRowBecomesASymbolByIdAndByKey) {
    PropertySymbolInit::init();
    for (const auto& [id, row] : CTplDSymbol::mDictData) {
        SCOPED_TRACE(row->key);
        const auto symbol =
            QVPropertySymbolContext::GetPropertySymbol(static_cast<std::int16_t>(id));
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->Key(), row->key);
        EXPECT_EQ(symbol->StringType(), row->type);
        EXPECT_EQ(symbol->Name(), row->name);
        EXPECT_EQ(symbol->Description(), row->description);
        EXPECT_TRUE(symbol->Type()) << "every sample row names one of the six types";
        EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(row->key), symbol);
    }
    // A few rows read back with the widths the message readers rely on.
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("hp")->Type(), PropertyType::Int64);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(std::int16_t{1163})->Type(),
              PropertyType::Int8);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("positionx")->Type(),
              PropertyType::Float32);
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol("unionname")->Type(),
              PropertyType::String);
}

// The table's own symbols are added by the same rule as the scripts' ones: a row whose id
// already holds a symbol of the same type name leaves it as it is.
TEST_F(PropertySymbolInitTest, ASymbolAlreadyStoredWithTheSameTypeStays) {
    QVPropertySymbolContext::AddPropertySymbol(156, "hp_script", "int64", "", "");
    PropertySymbolInit::init();
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(std::int16_t{156})->Key(), "hp_script");
    EXPECT_FALSE(QVPropertySymbolContext::GetPropertySymbol("hp"));
}

// Symbols are added in the table's row order, not in id order: where two rows share a key,
// the key ends on the later row's symbol. A second row of an id replaces the first in its
// place.
TEST_F(PropertySymbolInitTest, SymbolsAreAddedInTheTablesRowOrder) {
    clearRows();
    CTplDSymbol().InitData(
        "id\n\n\n\n"
        "30\tpower\t\tfirst\t\tint32\t\n"
        "20\tspeed\t\t\t\tint16\t\n"
        "10\tpower\t\tsecond\t\tint8\t\n"
        "20\tpace\t\t\t\tint16\t\n");
    EXPECT_EQ(CTplDSymbol::mRowOrder, (std::vector<std::int32_t>{30, 20, 10}));
    PropertySymbolInit::init();
    const auto power = QVPropertySymbolContext::GetPropertySymbol("power");
    ASSERT_TRUE(power);
    EXPECT_EQ(power->Id(), 10);
    EXPECT_EQ(power->Name(), "second");
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(std::int16_t{30})->Key(), "power");
    EXPECT_EQ(QVPropertySymbolContext::GetPropertySymbol(std::int16_t{20})->Key(), "pace");
    EXPECT_FALSE(QVPropertySymbolContext::GetPropertySymbol("speed"));
}

TEST_F(PropertySymbolInitTest, EmptyCellsAreNoTextAndAnUnknownTypeGivesNoValueType) {
    data::TplDSymbol row;
    row.id = 4000;
    row.type = "Int32";
    PropertySymbolInit::AddPropertySymbol(row);
    const auto symbol = QVPropertySymbolContext::GetPropertySymbol(std::int16_t{4000});
    ASSERT_TRUE(symbol);
    EXPECT_FALSE(symbol->Key());
    EXPECT_FALSE(symbol->Name());
    EXPECT_EQ(symbol->StringType(), "Int32");
    EXPECT_FALSE(symbol->Type());
    EXPECT_FALSE(QVPropertySymbolContext::GetPropertySymbol(""));
}

}  // namespace
