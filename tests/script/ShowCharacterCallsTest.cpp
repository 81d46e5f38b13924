// LuaHelper's show characters and cached effects, driven by their script suite.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace scripttest {
namespace {

class ShowCharacterCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        loadSuite("ShowCharacterCalls");
    }
};

TEST_F(ShowCharacterCallsTest, AnUnknownCharacterIsNoneAndNeverLoads) {
    engine::LogCapture log;
    EXPECT_CASE("unknownCharacter");
    EXPECT_TRUE(log.contains("No found resName 999999 from CTplChaRes"));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(text(eval("Suite.loaded()")), "0.000000");
}

TEST_F(ShowCharacterCallsTest, DisposalsTakeOnlyObjects) {
    engine::Object& plain = engine::Object::create("Preview");
    const engine::Ref<engine::Object> ref(&plain);
    EXPECT_CASE("disposals", {script::ObjectRef(&plain)});
    frame();
    EXPECT_FALSE(ref) << "an object without an actor is destroyed";
    EXPECT_CASE("effects");
}

}  // namespace
}  // namespace scripttest
