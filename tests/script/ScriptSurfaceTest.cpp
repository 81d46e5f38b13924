// The listing of what a script can reach: read back from the state, as the registrations
// laid it out.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "script/lua/ScriptSurface.h"

namespace {

namespace lua = script::lua;

struct Gauge : engine::Behaviour {
    float level = 0;
    void reset() { level = 0; }
};
struct Figures {
    int count = 0;
};

float ratio() {
    return 0.5f;
}
void setRatio(float) {}
int twice(int n) {
    return 2 * n;
}

TEST(ScriptSurface, ListsClassMembersPropertiesObjectsRecordsAndNotedFieldsButNotTheBaseline) {
    engine::Runtime runtime;
    lua::State state;
    lua_State* L = state.L();
    const std::set<std::string> globals = lua::globalNames(L);
    const std::set<std::string> classes = lua::classNames(L);

    lua::defineStatics(L, "Meter", {lua::fn<&twice>("twice")},
                       {lua::property<&ratio, &setRatio>("ratio")});
    lua::defineStatics(L, "Meter.Deep", {lua::fn<&twice>("again")});
    using G = lua::Of<Gauge>;
    lua::defineObjects<Gauge>(L, "Gauge", {G::method<&Gauge::reset>("reset")},
                              {G::field<&Gauge::level>("level")});
    using F = lua::RecordOf<Figures>;
    lua::defineRecord<Figures>(L, "Figures", {F::readOnly<&Figures::count>("count")});
    lua::noteFields(L, "Handmade", {"alpha", "beta"});
    ASSERT_TRUE(state.DoString("Empty = {} loose = function() end", "=test"));

    const std::set<std::string> names = lua::reachableNames(L, globals, classes);
    EXPECT_EQ(names, (std::set<std::string>{"Empty", "Figures.count", "Gauge.level", "Gauge.reset",
                                            "Handmade.alpha", "Handmade.beta", "Meter.Deep.again",
                                            "Meter.ratio", "Meter.twice", "_G.loose",
                                            "engine.Object.alive", "engine.Object.name"}))
        << "the object handles' two fields are every state's";
}

}  // namespace
