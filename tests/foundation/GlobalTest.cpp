#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"
#include "foundation/MessageManager.h"
#include "foundation/MonoData.h"
#include "foundation/MonoData2.h"
#include "foundation/ObjectTypeUtils.h"

namespace foundation {
namespace {

class GlobalTest : public testing::ClockRuntime {};

// Named bus handlers that write their name; equal when their names are.
struct BusJournal {
    MessageManager::StandardDelegate handler(const std::string& name) {
        return {OwnerToken{this, std::hash<std::string>{}(name)},
                [this, name](const ObjectArray& e) {
                    text += name;
                    lastArgs = e.size();
                }};
    }
    std::string text;
    std::size_t lastArgs = 0;
};

TEST_F(GlobalTest, NamedBusKeepsEntriesAndTheListRules) {
    BusJournal j;
    MessageManager::RaiseEvent("none", {});  // no entry: nothing
    EXPECT_FALSE(MessageManager::HasEvent("none"));

    MessageManager::AddEventHandler("bag", j.handler("A"));
    MessageManager::AddEventHandler("bag", j.handler("B"));
    MessageManager::AddEventHandler("bag", j.handler("A"));
    MessageManager::RaiseEvent("bag", {1, 2});
    EXPECT_EQ(j.text, "ABA");
    EXPECT_EQ(j.lastArgs, 2u);

    j.text.clear();
    MessageManager::RemoveEventHandler("bag", j.handler("A"));  // the last occurrence
    MessageManager::RemoveEventHandler("other", j.handler("A"));
    MessageManager::RaiseEvent("bag", {});
    EXPECT_EQ(j.text, "AB");

    j.text.clear();
    MessageManager::RemoveAllEventHandler("bag");
    EXPECT_TRUE(MessageManager::HasEvent("bag"));
    MessageManager::RaiseEvent("bag", {});
    EXPECT_EQ(j.text, "");

    MessageManager::ClearEventHandle();
    EXPECT_FALSE(MessageManager::HasEvent("bag"));
}

TEST_F(GlobalTest, BusFiringCallsTheListAsItBeganEvenWhenAHandlerClearsTheBus) {
    std::string calls;
    MessageManager::AddEventHandler(
        "e", MessageManager::StandardDelegate::fromCallable([&](const ObjectArray&) {
            calls += "A";
            MessageManager::ClearEventHandle();
        }));
    MessageManager::AddEventHandler("e", MessageManager::StandardDelegate::fromCallable(
                                             [&](const ObjectArray&) { calls += "B"; }));
    MessageManager::RaiseEvent("e", {});
    MessageManager::RaiseEvent("e", {});
    EXPECT_EQ(calls, "AB");
}

TEST_F(GlobalTest, ResourceServerAddressFollowsTheServerKind) {
    struct Case {
        bool inTestServer;
        const char* url;
    };
    for (const Case c : {Case{false, "res/live/Android/"}, Case{true, "res/test/Android/"}}) {
        Global& g = Global::Instance();
        g.onlineResourcePath = "res/live";
        g.testResourcePath = "res/test";
        g.inTestServer = c.inTestServer;
        EXPECT_EQ(Global::resServerUrl(), c.url);
    }
    EXPECT_FALSE(Global::isIosCheckVersion());
}

TEST_F(GlobalTest, PersistentObjectIsKeptFoundOrMade) {
    engine::Object& first = Global::monoObject();
    EXPECT_EQ(first.name(), "MonoObject");
    EXPECT_TRUE(first.survivesSceneChange());
    EXPECT_EQ(&Global::monoObject(), &first);

    engine::Object::destroy(&first);
    engine::Object& second = Global::monoObject();
    EXPECT_TRUE(second.alive());
    EXPECT_EQ(&Global::monoObject(), &second);
    world().changeScene("next");
    EXPECT_EQ(&Global::monoObject(), &second);
}

TEST(GlobalStart, PersistentObjectPlacedInTheSceneIsTaken) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Object& placed = engine::Object::create("MonoObject");
    EXPECT_EQ(&Global::monoObject(), &placed);
}

TEST(GlobalStart, StartValuesAndTheStoredReviewVersion) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("clock-global-" +
                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    {
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        const Global& g = Global::Instance();
        EXPECT_EQ(g.gameMode, Global::GameMode::None);
        EXPECT_EQ(g.iosCheckVer, "defaultVer");  // no preferences at all
        EXPECT_TRUE(g.LuaEditorMode);
        EXPECT_TRUE(g.UpdateMode);
        EXPECT_FALSE(g._servicesUrl.has_value());
        EXPECT_EQ(g.appResourceSerUrl, "");
        EXPECT_EQ(g.LuaTempDir.back(), '/');
    }
    {
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        auto& prefs = runtime.emplace<engine::Preferences>(dir.string());
        prefs.setString("checkVersion", "1.0.7");
        EXPECT_EQ(Global::Instance().iosCheckVer, "1.0.7");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GlobalTest, DataBehavioursStartEmpty) {
    engine::Object& cell = engine::Object::create("cell");
    const MonoData2& d2 = cell.getOrAddBehaviour<MonoData2>();
    EXPECT_EQ(d2.intData, 0);
    EXPECT_EQ(d2.floatData, 0.0f);
    EXPECT_FALSE(d2.stringData.has_value());
    EXPECT_TRUE(d2.booleanData);

    cell.getOrAddBehaviour<MonoData>().data = std::string("table");
    EXPECT_EQ(std::any_cast<std::string>(cell.getOrAddBehaviour<MonoData>().data), "table");
    EXPECT_EQ(cell.getBehaviours<MonoData>().size(), 1u);

    cell.getOrAddBehaviour<MonoData2>().intData = 4;
    engine::Object& copy = engine::Object::instantiate(cell);
    EXPECT_EQ(copy.getBehaviour<MonoData2>()->intData, 4);
}

TEST_F(GlobalTest, TypeTokensFindComponentsOfTheirKind) {
    engine::Object& effect = engine::Object::create("effect");
    effect.addBehaviour<MonoData>();
    MonoData2& timerLike = effect.addBehaviour<MonoData2>();
    EXPECT_EQ(ObjectTypeUtils::getComponent(effect, ObjectTypeUtils::typeEffectTimer()), nullptr);
    ObjectTypeUtils::typeEffectTimer() = std::type_index(typeid(MonoData2));
    EXPECT_EQ(ObjectTypeUtils::getComponent(effect, ObjectTypeUtils::typeEffectTimer()),
              &timerLike);
    EXPECT_EQ(ObjectTypeUtils::getComponent(effect, ObjectTypeUtils::typeEffectLink()), nullptr);
}

}  // namespace
}  // namespace foundation
