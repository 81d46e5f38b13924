/*
 * Checks the table of properties as a whole, then the two interfaces drawn from it. One pass over
 * the entries counts them by value type and looks for repeated ids and names, and another confines
 * the ids to fixed ranges. The last test compares named constants with the table, pins accessor
 * return types at compile time and writes through accessors to read back by bare id.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyCatalogue.h"
#include "foundation/PropertyDefine.h"

namespace foundation {
namespace {

TEST(PropertyCatalogueTest, HoldsEachValueTypesNumberOfPropertiesWithUniqueIdsAndNames) {
    std::map<PropertyType, int> perType;
    std::set<std::int16_t> ids;
    std::set<std::string_view> names;
    for (const PropertyCatalogue::Entry& e : PropertyCatalogue::entries()) {
        ++perType[e.type];
        EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice";
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    }
    // Indexing with a type that had no entries yields 0, so a missing type shows up as a wrong
    // count, not an exception. The six counts add up to the 859 checked last, which leaves no room
    // for entries of a further type.
    EXPECT_EQ(perType[PropertyType::Int8], 182);
    EXPECT_EQ(perType[PropertyType::Int16], 17);
    EXPECT_EQ(perType[PropertyType::Int32], 453);
    EXPECT_EQ(perType[PropertyType::Int64], 58);
    EXPECT_EQ(perType[PropertyType::Float32], 11);
    EXPECT_EQ(perType[PropertyType::String], 138);
    EXPECT_EQ(PropertyCatalogue::entries().size(), 859u);
}

TEST(PropertyCatalogueTest, IdsLieInTheTwelveRuns) {
    // Both ends are inclusive, so 1076 is rejected while 1075 and 1077 pass. The runs span 859 ids
    // in all, the same as the number of entries; with ids unique, every id inside a run is
    // therefore taken.
    const std::pair<int, int> runs[] = {
        {100, 103},   {150, 290},   {500, 527},   {1000, 1075},   {1077, 1227},   {1500, 1520},
        {3000, 3003}, {3006, 3038}, {4000, 4009}, {10000, 10019}, {10029, 10310}, {10320, 10408},
    };
    for (const PropertyCatalogue::Entry& e : PropertyCatalogue::entries()) {
        bool inRun = false;
        for (const auto& [lo, hi] : runs) inRun = inRun || (e.id >= lo && e.id <= hi);
        EXPECT_TRUE(inRun) << e.name << " " << e.id;
    }
}

// The constants and accessors come from the same table: spot checks of odd spellings and of
// every value type.
TEST(PropertyCatalogueTest, ConstantsAndAccessorsMatchTheTable) {
    std::map<std::string_view, PropertyCatalogue::Entry> byName;
    for (const auto& e : PropertyCatalogue::entries()) byName.emplace(e.name, e);
    const struct {
        std::string_view name;
        std::int16_t id;
        PropertyType type;
    } checks[] = {
        {"Hp_crt", PropertyDefine::Hp_crt, PropertyType::Int64},
        {"Weaponmodleid", PropertyDefine::Weaponmodleid, PropertyType::String},
        {"Attachgorupruletype", PropertyDefine::Attachgorupruletype, PropertyType::Int8},
        {"Extral_damage", PropertyDefine::Extral_damage, PropertyType::Int32},
        {"Multiper", PropertyDefine::Multiper, PropertyType::Int16},
        {"Dir", PropertyDefine::Dir, PropertyType::Float32},
        {"Crossserverbattlescore", PropertyDefine::Crossserverbattlescore, PropertyType::Int64},
    };
    for (const auto& c : checks) {
        // Stops the test on an unknown name, since the lookups with at() below would throw.
        ASSERT_TRUE(byName.count(c.name)) << c.name;
        EXPECT_EQ(byName.at(c.name).id, c.id) << c.name;
        EXPECT_EQ(byName.at(c.name).type, c.type) << c.name;
    }
    EXPECT_EQ(PropertyDefine::Hp_crt, 157);
    EXPECT_EQ(PropertyDefine::Level, 1161);
    EXPECT_EQ(PropertyDefine::Name, 3000);

    QVPropertyDictionary pd;
    // decltype does not evaluate the call, so these lines read nothing from the dictionary. Int8
    // properties come back unsigned.
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetHp(pd)), std::int64_t>);
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetGender(pd)), std::uint8_t>);
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetAge(pd)), std::int16_t>);
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetLevel(pd)), std::int32_t>);
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetPositionx(pd)), float>);
    static_assert(std::is_same_v<decltype(PropertyAccessor::GetName(pd)), PropertyText>);
    PropertyAccessor::SetCdtime(pd, 12);
    PropertyAccessor::SetPositionx(pd, 1.5f);
    PropertyAccessor::SetName(pd, PropertyText("x"));
    // Reading by number shows which id each setter wrote to, which a matching getter could not
    // reveal.
    EXPECT_EQ(pd.GetValue<std::int32_t>(1173), 12);
    EXPECT_EQ(pd.GetValue<float>(1123), 1.5f);
    EXPECT_EQ(pd.GetValue<PropertyText>(3000), PropertyText("x"));
}

}  // namespace
}  // namespace foundation
