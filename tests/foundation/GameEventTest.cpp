#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ClockRuntime.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/EventDefine.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVSimulationObject.h"

namespace foundation {
namespace {

using Pack = QVEventPack<QVGameEvent>;
using Handler = QVGameEventManager::Handler;

// Named handlers that write "<name>" into a shared journal; equal when their names are.
class Journal {
public:
    Handler handler(const std::string& name) {
        return Handler(OwnerToken{this, std::hash<std::string>{}(name)},
                       [this, name](QVSimulationObject* sender, const Pack& pack) {
                           calls.push_back(name);
                           senders.push_back(sender);
                           packs.push_back(&pack);
                       });
    }
    std::string text() const {
        std::string out;
        for (const auto& c : calls) out += c;
        return out;
    }
    void clear() {
        calls.clear();
        senders.clear();
        packs.clear();
    }
    std::vector<std::string> calls;
    std::vector<QVSimulationObject*> senders;
    std::vector<const Pack*> packs;
};

class GameEventTest : public testing::ClockRuntime {
protected:
    QVGameEventManager& manager() { return QVGameEventManager::Instance(); }
};

TEST_F(GameEventTest, HandlersOfAnIdShareOnePackInTheOrderOfAdding) {
    Journal j;
    manager().addGameEventListener("ConnectGame_Fail", j.handler("A"));
    manager().addGameEventListener("ConnectGame_Fail", j.handler("B"));
    manager().addGameEventListener("ConnectGame_Success", j.handler("X"));

    auto& sender = engine::Object::create("s").addBehaviour<QVSimulationObject>();
    QVGameEvent event("ConnectGame_Fail");
    manager().fireEvent(&sender, event);

    ASSERT_EQ(j.text(), "AB");
    EXPECT_EQ(j.packs[0], j.packs[1]);
    EXPECT_EQ(j.senders[0], &sender);

    j.clear();
    manager().fireEvent(nullptr, "ConnectGame_Fail");  // a fresh event; none as sender
    EXPECT_EQ(j.text(), "AB");
    EXPECT_EQ(j.senders[0], nullptr);
}

TEST_F(GameEventTest, PackCarriesTheEventItselfUnderItsId) {
    std::string id;
    const QVGameEvent* data = nullptr;
    manager().addGameEventListener(
        "Actor_Dead", Handler::fromCallable([&](QVSimulationObject*, const Pack& pack) {
            id = pack.Id();
            data = pack.Data();
        }));
    struct DeathEvent : QVGameEvent {
        DeathEvent() : QVGameEvent("Actor_Dead") {}
        int killer = 7;
    } death;
    manager().fireEvent(nullptr, death);
    EXPECT_EQ(id, "Actor_Dead");
    ASSERT_EQ(data, &death);
    EXPECT_EQ(static_cast<const DeathEvent*>(data)->killer, 7);

    // A copy, and an event assigned from another, deliver themselves under their own id.
    DeathEvent copy = death;
    copy.killer = 8;
    manager().fireEvent(nullptr, copy);
    ASSERT_EQ(data, &copy);
    EXPECT_EQ(static_cast<const DeathEvent*>(data)->killer, 8);
    QVGameEvent assigned("Other");
    assigned = death;
    manager().fireEvent(nullptr, assigned);
    EXPECT_EQ(data, &assigned);
    EXPECT_EQ(id, "Actor_Dead");
    assigned.setEventId("Nobody_Listens");
    data = nullptr;
    manager().fireEvent(nullptr, assigned);
    EXPECT_EQ(data, nullptr);

    const auto first = manager().getEvent("E");
    const auto second = manager().getEvent("E");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->EventId(), "E");
}

// The list rules as a table: each row adds and removes named handlers, then fires once.
TEST_F(GameEventTest, HandlerListRules) {
    struct Op {
        bool add;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        const char* calls;
    };
    const std::vector<Case> cases = {
        {"order of adding", {{true, "A"}, {true, "B"}, {true, "C"}}, "ABC"},
        {"added twice is called twice", {{true, "A"}, {true, "A"}}, "AA"},
        {"one removal leaves one call", {{true, "A"}, {true, "A"}, {false, "A"}}, "A"},
        {"removal takes the last occurrence",
         {{true, "A"}, {true, "B"}, {true, "A"}, {false, "A"}},
         "AB"},
        {"removing an absent handler changes nothing", {{true, "A"}, {false, "B"}}, "A"},
        {"all removed fires nothing", {{true, "A"}, {false, "A"}}, ""},
        {"added again after all were removed fires once",
         {{true, "A"}, {false, "A"}, {true, "A"}},
         "A"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string id = "rules" + std::to_string(i);
        Journal j;
        for (const Op& op : c.ops) {
            if (op.add) {
                manager().addGameEventListener(id, j.handler(op.name));
            } else {
                manager().removeGameEventListener(id, j.handler(op.name));
            }
        }
        manager().fireEvent(nullptr, id);
        EXPECT_EQ(j.text(), c.calls);
    }
}

TEST_F(GameEventTest, FiringCallsTheListAsItStoodWhenItBegan) {
    Journal j;
    int firings = 0;
    // A, on its first call, removes C further down and adds D.
    manager().addGameEventListener("E",
                                   Handler::fromCallable([&](QVSimulationObject*, const Pack&) {
                                       j.calls.push_back("A");
                                       if (firings++ == 0) {
                                           manager().removeGameEventListener("E", j.handler("C"));
                                           manager().addGameEventListener("E", j.handler("D"));
                                       }
                                   }));
    manager().addGameEventListener("E", j.handler("B"));
    manager().addGameEventListener("E", j.handler("C"));

    manager().fireEvent(nullptr, "E");
    EXPECT_EQ(j.text(), "ABC");  // C still called, D not yet
    j.clear();
    manager().fireEvent(nullptr, "E");
    EXPECT_EQ(j.text(), "ABD");
}

// One event object fired again and again reaches the listeners its id has at each firing.
TEST_F(GameEventTest, AnEventFiredAgainReachesTheListenersOfItsIdAsTheyStandThen) {
    Journal j;
    QVGameEvent event("Again");
    manager().fireEvent(nullptr, event);  // nobody listens yet
    manager().addGameEventListener("Again", j.handler("A"));
    manager().fireEvent(nullptr, event);
    manager().addGameEventListener("Other", j.handler("O"));
    event.setEventId("Other");
    manager().fireEvent(nullptr, event);
    QVGameEvent copy = event;
    copy.setEventId("Again");
    manager().fireEvent(nullptr, copy);
    manager().fireEvent(nullptr, event);
    EXPECT_EQ(j.text(), "AOAO");
}

TEST(GameEventAcrossRuntimes, AnEventKeptOverRunsFiresToTheManagerOfTheRunItIsFiredIn) {
    QVGameEvent event("Kept");
    Journal first, second;
    {
        engine::Runtime run(std::make_unique<engine::ManualClock>());
        QVGameEventManager::Instance().addGameEventListener("Kept", first.handler("1"));
        QVGameEventManager::Instance().fireEvent(nullptr, event);
    }
    engine::Runtime run(std::make_unique<engine::ManualClock>());
    QVGameEventManager::Instance().fireEvent(nullptr, event);  // nobody listens in this run
    QVGameEventManager::Instance().addGameEventListener("Kept", second.handler("2"));
    QVGameEventManager::Instance().fireEvent(nullptr, event);
    EXPECT_EQ(first.text(), "1");
    EXPECT_EQ(second.text(), "2");
}

// Ids are interned: one text gives one id wherever and on whichever thread it is made, and
// the id keeps the text; other texts give other ids.
TEST(GameEventIdTest, OneTextIsOneIdOnEveryThread) {
    const GameEventId id("Interned_Once");
    const std::string text = "Interned_Once";
    EXPECT_EQ(GameEventId(text), id);
    EXPECT_EQ(&GameEventId(std::string_view(text)).text(), &id.text());
    EXPECT_EQ(id.text(), "Interned_Once");
    EXPECT_FALSE(GameEventId("Interned_Other") == id);
    EXPECT_EQ(GameEventId().text(), "");
    EXPECT_EQ(GameEventId(""), GameEventId());

    // Threads interning the same new texts at once agree on every number.
    constexpr int kThreads = 4;
    constexpr int kTexts = 64;
    std::vector<std::vector<std::uint32_t>> numbers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&numbers, t] {
            for (int i = 0; i < kTexts; ++i) {
                const int k = (i + t * 7) % kTexts;
                numbers[t].push_back(GameEventId("Raced_" + std::to_string(k)).number());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kTexts; ++i) {
            const int k = (i + t * 7) % kTexts;
            EXPECT_EQ(numbers[t][i], GameEventId("Raced_" + std::to_string(k)).number());
        }
    }
}

// Handlers that add listeners of ids nobody listened to before grow the manager's table while
// they run: the firing goes on with the list it began with, whether its one handler (bound to
// a function, called without a hold) or several.
struct Grower {
    Journal* journal;
    std::string id;
    int round = 0;
    void on(QVSimulationObject*, const Pack& pack) {
        journal->calls.push_back(pack.Id());
        for (int i = 0; i < 200; ++i)
            QVGameEventManager::Instance().addGameEventListener(
                id + std::to_string(round) + "_" + std::to_string(i), journal->handler("X"));
        ++round;
    }
};

TEST_F(GameEventTest, ListenersOfNewIdsAddedWhileFiringLeaveTheFiringWhole) {
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "several handlers" : "one handler");
        Journal j;
        Grower grower{&j, several ? "Grows_Several" : "Grows_One"};
        const std::string id = grower.id;
        manager().addGameEventListener(id, Handler(&grower, &Grower::on));
        if (several) manager().addGameEventListener(id, j.handler("B"));
        QVGameEvent event(id);
        manager().fireEvent(nullptr, event);
        manager().fireEvent(nullptr, GameEventId(id));
        EXPECT_EQ(j.text(), several ? id + "B" + id + "B" : id + id);
        j.clear();
        manager().fireEvent(nullptr, id + "1_199");
        EXPECT_EQ(j.text(), "X");
    }
}

TEST_F(GameEventTest, UnknownIdsAreQuiet) {
    Journal j;
    manager().fireEvent(nullptr, "nobody");
    manager().removeGameEventListener("nobody", j.handler("A"));
    manager().fireEvent(nullptr, "nobody");
    EXPECT_TRUE(j.calls.empty());
}

TEST_F(GameEventTest, RegistrationRunsTheModulesInOrderAndStartsFromAnEmptyRegistry) {
    std::vector<std::string> order;
    std::map<int16_t, std::string> registry;  // stands in for the message factory
    auto module = [&](const char* name, int16_t id) {
        return [&, name, id] {
            order.push_back(name);
            registry.emplace(id, name);
        };
    };
    using Step = EventDefine::Step;
    // Installed out of order: the run order is fixed.
    EventDefine::setRegistrationStep(Step::Buff, module("buff", 1501));
    EventDefine::setRegistrationStep(Step::Scene, module("scene", 303));
    EventDefine::setRegistrationStep(Step::ClearRegistry, [&] {
        order.push_back("clear");
        registry.clear();
    });
    EventDefine::setRegistrationStep(Step::Move, module("move", 10000));
    EventDefine::setRegistrationStep(Step::Actor, module("actor", 513));
    EventDefine::setRegistrationStep(Step::Skill, module("skill", 401));
    EventDefine::setRegistrationStep(Step::FightState, module("fight", 30001));
    const OwnerToken login{&order, 1};
    EventDefine::RegisterActionEventDelegate().add(
        Delegate<void()>(login, [&] { order.push_back("login"); }));

    EventDefine::registerActionEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "scene", "move", "actor", "skill", "fight",
                                               "buff", "login"}));
    EventDefine::registerActionEvents();
    EXPECT_EQ(order.size(), 16u);
    EXPECT_EQ(order[8], "clear");
    EXPECT_EQ(registry.size(), 6u);  // emptied first, so each module once

    EventDefine::RegisterActionEventDelegate().remove(Delegate<void()>(login, [] {}));
    EventDefine::setRegistrationStep(Step::Skill, {});
    order.clear();
    EventDefine::registerActionEvents();
    EXPECT_EQ(order,
              (std::vector<std::string>{"clear", "scene", "move", "actor", "fight", "buff"}));
}

}  // namespace
}  // namespace foundation
