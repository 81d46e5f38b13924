#include <gtest/gtest.h>

#include <set>

#include "engine/Layers.h"

namespace {

using engine::Layers;

TEST(Layers, ProjectLayersHaveDistinctNumbersAndRoundTrip) {
    Layers layers;
    const char* names[] = {
        "Role",        "Hero",      "Scene",         "SceneMisc", "Wall",  "SceneInteract",
        "SceneObject", "IgnoreMon", "OverlaySample", "Overlay",   "Drama", "Water",
        "LitTrigger",  "Test",      "Trigger",       "UI",        "_UI",   "HeroWall"};
    std::set<int> numbers;
    for (const char* name : names) {
        const int n = layers.nameToLayer(name);
        ASSERT_GT(n, 0) << name;
        ASSERT_LT(n, Layers::kCount) << name;
        EXPECT_EQ(layers.layerToName(n), name);
        numbers.insert(n);
    }
    EXPECT_EQ(numbers.size(), std::size(names));
    EXPECT_EQ(layers.nameToLayer("Default"), 0);
}

TEST(Layers, UnknownNamesAndNumbers) {
    Layers layers;
    EXPECT_EQ(layers.nameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(layers.nameToLayer(""), -1) << "unnamed slots are not found by the empty name";
    EXPECT_EQ(layers.nameToLayer("role"), -1) << "names are case-sensitive";
    EXPECT_EQ(layers.layerToName(31), "");
    EXPECT_EQ(layers.layerToName(-1), "");
    EXPECT_EQ(layers.layerToName(32), "");
}

TEST(Layers, MasksAndChangesToTheList) {
    Layers layers;
    const int role = layers.nameToLayer("Role");
    const int hero = layers.nameToLayer("Hero");
    EXPECT_EQ(layers.getMask({"Role", "Hero", "Nope"}), (1 << role) | (1 << hero));
    EXPECT_EQ(layers.getMask({}), 0);

    layers.setLayerName(31, "Late");
    EXPECT_EQ(layers.nameToLayer("Late"), 31);
    EXPECT_EQ(layers.getMask({"Late"}), static_cast<std::int32_t>(0x80000000u));
    layers.clear();
    EXPECT_EQ(layers.nameToLayer("Role"), -1);
    EXPECT_EQ(layers.nameToLayer("Default"), 0);
    layers.reset();
    EXPECT_EQ(layers.nameToLayer("Role"), role);
}

}  // namespace
