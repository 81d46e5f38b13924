#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVSimulationObject.h"

namespace foundation {
namespace {

using Journal = std::vector<std::string>;
// Shared, since components may outlive the test body until the runtime tears down.
using JournalPtr = std::shared_ptr<Journal>;

// A local action without body.
class TestAction : public QVActionEvent {
public:
    explicit TestAction(int16_t id) : QVActionEvent(id) {}
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
};

// Writes each visit and event into a journal as "<name>:<what>".
class RecordingComponent : public QVConcreteComponent<QVSimulationObject> {
public:
    RecordingComponent(std::string name, JournalPtr journal)
        : name_(std::move(name)), j_(std::move(journal)) {}
    void ready() override { j_->push_back(name_ + ":ready"); }
    void suspend() override { j_->push_back(name_ + ":suspend"); }
    void destroy() override { j_->push_back(name_ + ":destroy"); }
    void tick() override { j_->push_back(name_ + ":tick"); }
    void handleGameEvent(QVSimulationObject*, const QVEventPack<QVGameEvent>& pack) override {
        j_->push_back(name_ + ":game " + pack.Id());
    }
    void onAction(QVSimulationObject*, const QVEventPack<QVActionEvent>& pack) {
        j_->push_back(name_ + ":action " + pack.Id());
    }
    QVSimulationObject::ActionHandler actionHandler() {
        return {this, &RecordingComponent::onAction};
    }

private:
    std::string name_;
    JournalPtr j_;
};

// A component class with the name start-up uses.
class LoginController : public QVConcreteComponent<QVSimulationObject> {
public:
    void ready() override {}
};

// A component that only the base class's operations serve.
class BareComponent : public QVConcreteComponent<QVSimulationObject> {};

// An owner class that adds its fixed components in its construction.
class TwoPartObject : public QVSimulationObject {
public:
    explicit TwoPartObject(const JournalPtr& journal) {
        addComponentWithTag(std::make_shared<RecordingComponent>("a", journal), "A");
        addComponentWithTag(std::make_shared<RecordingComponent>("b", journal), "B");
    }
};

// A component of an owner class other than the plain simulation object.
class TwoPartComponent : public QVConcreteComponent<TwoPartObject> {
public:
    void ready() override {}
};

class SimulationObjectTest : public testing::ClockRuntime {
protected:
    QVSimulationObject& make(const std::string& name) {
        return engine::Object::create(name).addBehaviour<QVSimulationObject>();
    }
    // Records the sender and the pack of each call.
    struct ActionProbe {
        QVSimulationObject* sender = nullptr;
        std::string id;
        QVActionEvent* data = nullptr;
        int calls = 0;
        void handle(QVSimulationObject* s, const QVEventPack<QVActionEvent>& pack) {
            sender = s;
            id = pack.Id();
            data = pack.Data();
            ++calls;
        }
        QVSimulationObject::ActionHandler handler() { return {this, &ActionProbe::handle}; }
    };
};

TEST_F(SimulationObjectTest, ActionEventClimbsToTheRootWithItsIdAsDecimalText) {
    struct Case {
        int16_t id;
        const char* text;
    };
    for (const Case c : {Case{10001, "10001"}, Case{-15135, "-15135"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.text);
        QVSimulationObject& root = make("root");
        QVSimulationObject& middle = make("middle");
        QVSimulationObject& leaf = make("leaf");
        middle.setParent(&root);
        leaf.setParent(&middle);
        ActionProbe probe;
        leaf.addActionEventListener(c.id, probe.handler());  // registered at the root

        TestAction action(c.id);
        EXPECT_TRUE(leaf.RequestAction(action));
        EXPECT_EQ(probe.calls, 1);
        EXPECT_EQ(probe.sender, &root);  // the root, not the requesting object
        EXPECT_EQ(probe.id, c.text);
        EXPECT_EQ(probe.data, &action);
        EXPECT_EQ(leaf.getRoot(), &root);
        EXPECT_FALSE(leaf.isRoot());
        EXPECT_TRUE(root.isRoot());

        TestAction other(static_cast<int16_t>(c.id + 1));
        EXPECT_FALSE(middle.RequestAction(other));
        EXPECT_EQ(probe.calls, 1);
    }
}

// Handlers added one by one, past the table's first room and with ids that share their low
// bits, and one taken out between: each id reaches its own handler after every addition, and
// an id never added reaches none.
TEST_F(SimulationObjectTest, EveryAddedActionIdKeepsItsOwnHandlerAsTheTableGrows) {
    QVSimulationObject& root = make("root");
    std::vector<int16_t> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(static_cast<int16_t>(i % 3 == 0 ? 16 * i : (i % 3 == 1 ? -i : 1000 + i)));
    std::vector<ActionProbe> probes(ids.size());
    auto reaches = [&](std::size_t added, std::size_t removed) {
        for (std::size_t j = 0; j < ids.size(); ++j) {
            const int before = probes[j].calls;
            TestAction action(ids[j]);
            const bool expected = j < added && j != removed;
            EXPECT_EQ(root.RequestAction(action), expected) << added << " " << ids[j];
            EXPECT_EQ(probes[j].calls, before + (expected ? 1 : 0)) << added << " " << ids[j];
        }
    };
    constexpr std::size_t kRemoved = 5;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        root.addActionEventListener(ids[i], probes[i].handler());
        if (i == kRemoved + 2) root.removeActionEventListener(ids[kRemoved]);
        reaches(i + 1, i >= kRemoved + 2 ? kRemoved : ids.size());
    }
    TestAction never(777);
    EXPECT_FALSE(root.RequestAction(never));
}

TEST_F(SimulationObjectTest, ObjectWhoseParentWasDestroyedIsItsOwnRoot) {
    QVSimulationObject& parent = make("parent");
    QVSimulationObject& child = make("child");
    child.setParent(&parent);
    ActionProbe atParent;
    parent.addActionEventListener(7, atParent.handler());
    ASSERT_EQ(child.getRoot(), &parent);
    TestAction first(7);
    ASSERT_TRUE(child.RequestAction(first));  // a request that found the parent as root
    ASSERT_EQ(atParent.calls, 1);

    engine::Object::destroy(&parent.object());

    EXPECT_TRUE(child.isRoot());
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.getRoot(), &child);
    TestAction action(7);
    EXPECT_FALSE(child.RequestAction(action));  // its own, empty table
    ActionProbe atChild;
    child.addActionEventListener(7, atChild.handler());
    EXPECT_TRUE(child.RequestAction(action));
    EXPECT_EQ(atChild.sender, &child);
    EXPECT_EQ(atParent.calls, 1);
}

TEST_F(SimulationObjectTest, RequestsFollowTheParentLinksAsTheyStandNow) {
    QVSimulationObject& a = make("a");
    QVSimulationObject& b = make("b");
    QVSimulationObject& middle = make("middle");
    QVSimulationObject& leaf = make("leaf");
    ActionProbe atA, atB;
    a.addActionEventListener(9, atA.handler());
    b.addActionEventListener(9, atB.handler());
    leaf.setParent(&middle);
    middle.setParent(&a);
    TestAction action(9);
    ASSERT_TRUE(leaf.RequestAction(action));
    EXPECT_EQ(atA.sender, &a);

    middle.setParent(&b);  // a link above the requesting object moves
    ASSERT_TRUE(leaf.RequestAction(action));
    EXPECT_EQ(atB.sender, &b);

    middle.setParent(nullptr);
    EXPECT_FALSE(leaf.RequestAction(action));  // middle is the root now, with no handler
    EXPECT_EQ(atA.calls, 1);
    EXPECT_EQ(atB.calls, 1);
}

// Requests repeated from one object, between changes of the root's table (and of others),
// reach the handler of the id as the table stands at each request.
TEST_F(SimulationObjectTest, RepeatedRequestsReachTheHandlerAsTheTableStandsNow) {
    QVSimulationObject& root = make("root");
    QVSimulationObject& leaf = make("leaf");
    QVSimulationObject& elsewhere = make("elsewhere");
    leaf.setParent(&root);
    ActionProbe a, b, c;
    root.addActionEventListener(1, a.handler());
    root.addActionEventListener(2, b.handler());
    TestAction one(1), two(2), three(3);
    for (TestAction* request : {&one, &one, &two, &one}) EXPECT_TRUE(leaf.RequestAction(*request));
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 1);

    root.removeActionEventListener(1);
    root.addActionEventListener(1, c.handler());  // another handler for the same id
    EXPECT_TRUE(leaf.RequestAction(one));
    EXPECT_EQ(c.calls, 1);
    elsewhere.addActionEventListener(1, a.handler());  // another table changes
    EXPECT_TRUE(leaf.RequestAction(one));
    EXPECT_EQ(c.calls, 2);
    EXPECT_EQ(a.calls, 3);

    root.removeActionEventListener(1);
    EXPECT_FALSE(leaf.RequestAction(one));
    EXPECT_FALSE(leaf.RequestAction(three));
    root.addActionEventListener(3, a.handler());  // an id that had none
    EXPECT_TRUE(leaf.RequestAction(three));
    EXPECT_EQ(a.calls, 4);
    EXPECT_EQ(a.id, "3");

    // A copy of a request is delivered as itself.
    TestAction copy = three;
    EXPECT_TRUE(leaf.RequestAction(copy));
    EXPECT_EQ(a.data, &copy);
    EXPECT_EQ(a.sender, &root);
}

// Ids of either sign and at the ends of their range are told apart from one another by
// the handler kept for the last request, and a change of the table reaches each of them.
TEST_F(SimulationObjectTest, KeptHandlerTellsIdsOfEverySignApart) {
    const int16_t ids[] = {0, 1, -1, -2, 32767, -32768};
    QVSimulationObject& root = make("root");
    QVSimulationObject& leaf = make("leaf");
    leaf.setParent(&root);
    ActionProbe first[6], second[6];
    for (int i = 0; i < 6; ++i) root.addActionEventListener(ids[i], first[i].handler());
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            TestAction request(ids[i]);
            EXPECT_TRUE(leaf.RequestAction(request));
            EXPECT_TRUE(leaf.RequestAction(request));  // the kept handler
            EXPECT_EQ(first[i].id, std::to_string(ids[i]));
        }
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(first[i].calls, 4) << ids[i];
    for (int i = 0; i < 6; ++i) {
        TestAction request(ids[i]);
        EXPECT_TRUE(leaf.RequestAction(request));
        root.removeActionEventListener(ids[i]);
        root.addActionEventListener(ids[i], second[i].handler());
        EXPECT_TRUE(leaf.RequestAction(request));
        EXPECT_EQ(first[i].calls, 5) << ids[i];
        EXPECT_EQ(second[i].calls, 1) << ids[i];
        root.removeActionEventListener(ids[i]);
        EXPECT_FALSE(leaf.RequestAction(request)) << ids[i];
    }
}

// Requests of several ids in turn each keep their own handler, also ids whose low bits are
// the same, and a change of the table or of the parent links reaches every kept one.
TEST_F(SimulationObjectTest, RequestsOfIdsInTurnReachTheirOwnHandlers) {
    const int16_t ids[] = {1, 2, 5, -3, 4, 0};  // 1, 5 and -3 share their low two bits
    constexpr int kIds = 6;
    QVSimulationObject& root = make("root");
    QVSimulationObject& other = make("other");
    QVSimulationObject& leaf = make("leaf");
    leaf.setParent(&root);
    ActionProbe atRoot[kIds], atOther[kIds];
    for (int i = 0; i < kIds; ++i) {
        root.addActionEventListener(ids[i], atRoot[i].handler());
        if (i % 2 == 0) other.addActionEventListener(ids[i], atOther[i].handler());
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kIds; ++i) {
            TestAction request(ids[i]);
            EXPECT_TRUE(leaf.RequestAction(request));
            EXPECT_EQ(atRoot[i].id, std::to_string(ids[i]));
        }
    }
    for (int i = 0; i < kIds; ++i) EXPECT_EQ(atRoot[i].calls, 3) << ids[i];

    root.removeActionEventListener(5);  // the table changes under the kept handlers
    for (int i = 0; i < kIds; ++i) {
        TestAction request(ids[i]);
        EXPECT_EQ(leaf.RequestAction(request), ids[i] != 5) << ids[i];
        EXPECT_EQ(atRoot[i].calls, ids[i] != 5 ? 4 : 3) << ids[i];
    }
    leaf.setParent(&other);  // and then the links
    for (int i = 0; i < kIds; ++i) {
        TestAction request(ids[i]);
        EXPECT_EQ(leaf.RequestAction(request), i % 2 == 0) << ids[i];
        EXPECT_EQ(atOther[i].calls, i % 2 == 0 ? 1 : 0) << ids[i];
        EXPECT_EQ(atRoot[i].calls, ids[i] != 5 ? 4 : 3) << ids[i];
    }
}

TEST_F(SimulationObjectTest, FirstActionHandlerForAnIdKeepsItAndEitherRemovesIt) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    auto first = std::make_shared<RecordingComponent>("first", j);
    auto second = std::make_shared<RecordingComponent>("second", j);
    owner.addComponentWithTag(first, "first");
    owner.addComponentWithTag(second, "second");
    first->addActionEventListener(10001, first->actionHandler());
    second->addActionEventListener(10001, second->actionHandler());

    TestAction action(10001);
    EXPECT_TRUE(owner.RequestAction(action));
    EXPECT_EQ(*j, (Journal{"first:action 10001"}));

    second->removeActionEventListener(10001);  // takes the first's handler
    EXPECT_FALSE(owner.RequestAction(action));
    EXPECT_EQ(j->size(), 1u);
}

TEST_F(SimulationObjectTest, HandlerRemovingItselfDuringDeliveryIsStillAnsweredTrue) {
    QVSimulationObject& owner = make("owner");
    int calls = 0;
    owner.addActionEventListener(
        5, QVSimulationObject::ActionHandler::fromCallable(
               [&](QVSimulationObject* sender, const QVEventPack<QVActionEvent>&) {
                   ++calls;
                   sender->removeActionEventListener(5);
               }));
    TestAction action(5);
    EXPECT_TRUE(owner.RequestAction(action));
    EXPECT_FALSE(owner.RequestAction(action));
    EXPECT_EQ(calls, 1);
}

// A member handler that empties the whole table while it runs still reads its pack whole.
TEST_F(SimulationObjectTest, HandlerEmptyingTheTableStillReadsItsPack) {
    struct Emptier {
        std::string seen;
        void handle(QVSimulationObject* sender, const QVEventPack<QVActionEvent>& pack) {
            for (int16_t id = 0; id < 40; ++id) sender->removeActionEventListener(id);
            seen = pack.Id();
        }
    } emptier;
    QVSimulationObject& owner = make("owner");
    ActionProbe others;
    for (int16_t id = 0; id < 40; ++id) {
        if (id == 6) {
            owner.addActionEventListener(id, {&emptier, &Emptier::handle});
        } else {
            owner.addActionEventListener(id, others.handler());
        }
    }
    TestAction action(6);
    EXPECT_TRUE(owner.RequestAction(action));
    EXPECT_EQ(emptier.seen, "6");
    TestAction later(7);
    EXPECT_FALSE(owner.RequestAction(later));
    EXPECT_EQ(others.calls, 0);
}

TEST_F(SimulationObjectTest, GameEventHandlersThroughAnObjectEndWithItsDestroy) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& root = make("root");
    QVSimulationObject& child = make("child");
    child.setParent(&root);
    auto a = std::make_shared<RecordingComponent>("a", j);
    auto b = std::make_shared<RecordingComponent>("b", j);
    child.addComponentWithTag(a, "a");
    child.addComponentWithTag(b, "b");
    a->addGameEventListener("ConnectGame_Success");  // through the child to the root
    b->addGameEventListener("ConnectGame_Success");

    QVGameEventManager::Instance().fireEvent(nullptr, "ConnectGame_Success");
    EXPECT_EQ(*j, (Journal{"a:game ConnectGame_Success", "b:game ConnectGame_Success"}));

    child.destroy();  // the child's own table is empty: nothing is taken back
    j->clear();
    QVGameEventManager::Instance().fireEvent(nullptr, "ConnectGame_Success");
    EXPECT_EQ(j->size(), 2u);

    j->clear();
    root.destroy();
    QVGameEventManager::Instance().fireEvent(nullptr, "ConnectGame_Success");
    EXPECT_TRUE(j->empty());
}

TEST_F(SimulationObjectTest, SuspendTakesBackGameEventHandlersAfterSuspendingComponents) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    auto a = std::make_shared<RecordingComponent>("a", j);
    owner.addComponentWithTag(a, "a");
    a->addGameEventListener("E");
    a->addGameEventListener("E");  // twice: called twice
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(*j, (Journal{"a:game E", "a:game E"}));

    j->clear();
    owner.suspend();
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(*j, (Journal{"a:suspend"}));
}

TEST_F(SimulationObjectTest, ComponentTakesBackItsOwnGameHandlerWithOneBuiltAnew) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    auto a = std::make_shared<RecordingComponent>("a", j);
    owner.addComponentWithTag(a, "a");
    a->addGameEventListener("E");
    a->addGameEventListener("E");
    a->removeGameEventListener("E");  // one occurrence goes
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(*j, (Journal{"a:game E"}));

    // Without an owner the component's registrations do nothing.
    auto loose = std::make_shared<RecordingComponent>("loose", j);
    loose->addGameEventListener("E");
    loose->addActionEventListener(1, loose->actionHandler());
    j->clear();
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(*j, (Journal{"a:game E"}));
}

TEST_F(SimulationObjectTest, ManagerIsAskedToRemoveOnlyWhenTheTableHoldsTheId) {
    int direct = 0;
    int through = 0;
    const OwnerToken directToken{&direct, 1};
    const QVSimulationObject::GameHandler directHandler(
        directToken, [&](QVSimulationObject*, const QVEventPack<QVGameEvent>&) { ++direct; });
    QVGameEventManager::Instance().addGameEventListener("E", directHandler);

    QVSimulationObject& owner = make("owner");
    owner.removeGameEventListener("E", directHandler);  // the table holds nothing for "E"
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(direct, 1);

    owner.addGameEventListener(
        "E", QVSimulationObject::GameHandler::fromCallable(
                 [&](QVSimulationObject*, const QVEventPack<QVGameEvent>&) { ++through; }));
    // Not in the table's list, but the table holds "E": the manager is asked.
    owner.removeGameEventListener("E", directHandler);
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(through, 1);

    // Once the table's handlers of "E" are all taken back, it holds the id no more.
    QVGameEventManager::Instance().addGameEventListener("E", directHandler);
    const QVSimulationObject::GameHandler own(
        OwnerToken{&through, 2}, [&](QVSimulationObject*, const QVEventPack<QVGameEvent>&) {});
    QVSimulationObject& other = make("other");
    other.addGameEventListener("E", own);
    other.removeGameEventListener("E", own);
    other.removeGameEventListener("E", directHandler);
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    EXPECT_EQ(direct, 2);
}

// Objects registering for several ids in turn: taking back one object's handlers leaves the
// others' in their order under every id.
TEST_F(SimulationObjectTest, TakingBackOneObjectsHandlersOfSeveralIdsLeavesTheOthersInOrder) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& first = make("first");
    QVSimulationObject& second = make("second");
    auto a = std::make_shared<RecordingComponent>("a", j);
    auto b = std::make_shared<RecordingComponent>("b", j);
    auto c = std::make_shared<RecordingComponent>("c", j);
    first.addComponentWithTag(a, "a");
    first.addComponentWithTag(c, "c");
    second.addComponentWithTag(b, "b");
    a->addGameEventListener("E");
    b->addGameEventListener("E");
    a->addGameEventListener("F");
    c->addGameEventListener("E");
    b->addGameEventListener("F");
    a->addGameEventListener("E");
    b->addGameEventListener("E");
    a->removeGameEventListener("E");  // a's later occurrence under E
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    QVGameEventManager::Instance().fireEvent(nullptr, "F");
    EXPECT_EQ(*j,
              (Journal{"a:game E", "b:game E", "c:game E", "b:game E", "a:game F", "b:game F"}));

    first.suspend();
    j->clear();
    QVGameEventManager::Instance().fireEvent(nullptr, "E");
    QVGameEventManager::Instance().fireEvent(nullptr, "F");
    EXPECT_EQ(*j, (Journal{"b:game E", "b:game E", "b:game F"}));
}

TEST_F(SimulationObjectTest, ComponentsAreVisitedInTheOrderOfAddingAndReadiedAtAttach) {
    auto j = std::make_shared<Journal>();
    auto& owner = engine::Object::create("owner").addBehaviour<TwoPartObject>(j);
    EXPECT_EQ(*j, (Journal{"a:ready", "b:ready"}));  // attaching readied them

    j->clear();
    owner.ready();  // again: readies every component again
    owner.tick();
    owner.suspend();
    EXPECT_EQ(*j, (Journal{"a:ready", "b:ready", "a:tick", "b:tick", "a:suspend", "b:suspend"}));

    j->clear();
    owner.addActionEventListener(3, QVSimulationObject::ActionHandler::fromCallable(
                                        [](QVSimulationObject*, const auto&) {}));
    engine::Object::destroy(&owner.object());
    EXPECT_EQ(*j, (Journal{"a:destroy", "b:destroy"}));
}

TEST_F(SimulationObjectTest, DestroyEmptiesTheActionTable) {
    QVSimulationObject& owner = make("owner");
    ActionProbe probe;
    owner.addActionEventListener(3, probe.handler());
    owner.destroy();
    TestAction action(3);
    EXPECT_FALSE(owner.RequestAction(action));
}

TEST_F(SimulationObjectTest, TakenTagKeepsTheFirstComponentAndTheSecondGetsNoParent) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    auto first = std::make_shared<RecordingComponent>("first", j);
    auto second = std::make_shared<RecordingComponent>("second", j);
    owner.addComponentWithTag(first, "Move");
    owner.addComponentWithTag(second, "Move");
    EXPECT_EQ(owner.getComponent("Move"), first.get());
    EXPECT_EQ(first->Parent(), &owner);
    EXPECT_EQ(second->Parent(), nullptr);

    owner.removeComponent("Move");  // forgotten, not destroyed, parent untouched
    EXPECT_EQ(owner.getComponent("Move"), nullptr);
    EXPECT_EQ(first->Parent(), &owner);
    EXPECT_TRUE(j->empty());
}

// A tag is the object's own once added: the caller's text may change or go, long tags and
// short, for owned components and held objects alike.
TEST_F(SimulationObjectTest, TagsStayTheObjectsWhenTheCallersTextChanges) {
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    QVSimulationObject& held = make("held");
    auto owned = std::make_shared<RecordingComponent>("owned", j);
    const struct {
        const char* tag;
        bool isHeld;
    } cases[] = {{"Move", false},
                 {"FightStateMachineComponentOfALongName", false},
                 {"Ai", true},
                 {"QVActorProxy3DComponentOfALongName", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        std::string text = c.tag;
        if (c.isHeld) {
            owner.addComponentWithTag(held, text);
        } else {
            owner.addComponentWithTag(owned, text);
        }
        QVComponent* expected = c.isHeld ? static_cast<QVComponent*>(&held) : owned.get();
        text.assign(text.size(), 'x');
        EXPECT_EQ(owner.getComponent(c.tag), expected);
        EXPECT_EQ(owner.getComponent(text), nullptr);
        owner.removeComponent(std::string(c.tag));
        EXPECT_EQ(owner.getComponent(c.tag), nullptr);
    }
    // One text of the caller's, at the same place each time, holding one tag after another.
    std::string reused(32, ' ');
    const char* const sameLength[] = {"TagNumberOne", "TagNumberTwo", "TagNumberSix"};
    std::vector<std::shared_ptr<RecordingComponent>> components;
    for (const char* tag : sameLength) {
        reused.assign(tag);
        components.push_back(std::make_shared<RecordingComponent>(tag, j));
        owner.addComponentWithTag(components.back(), reused);
    }
    for (std::size_t i = 0; i < std::size(sameLength); ++i)
        EXPECT_EQ(owner.getComponent(sameLength[i]), components[i].get()) << sameLength[i];
}

TEST_F(SimulationObjectTest, ClassNameTagIsTheBareClassName) {
    QVSimulationObject& context = make("context");
    context.addComponentWithClassName(std::make_shared<LoginController>());
    EXPECT_NE(context.getComponentT<LoginController>("LoginController"), nullptr);
    EXPECT_EQ(context.getComponentT<LoginController>("Other"), nullptr);
    EXPECT_EQ(bareClassName(typeid(QVConcreteComponent<TwoPartObject>).name()),
              "QVConcreteComponent");
}

TEST_F(SimulationObjectTest, HeldSimulationObjectIsChildUntilItsObjectGoes) {
    QVSimulationObject& holder = make("holder");
    QVSimulationObject& held = make("held");
    holder.addComponentWithTag(held, "inner");
    EXPECT_EQ(held.Parent(), &holder);
    EXPECT_EQ(holder.getComponent("inner"), &held);

    engine::Object::destroy(&held.object());
    EXPECT_EQ(holder.getComponent("inner"), nullptr);
    holder.tick();  // a gone held object is not visited
}

// A tick reaches every component with work of its own, however the list changes between
// ticks and during one, while components without such work are called once at most.
TEST_F(SimulationObjectTest, TicksKeepReachingComponentsWithWorkAsTheListChanges) {
    // Its own work is the base's; it adds a recording component on its first tick.
    class Adder : public RecordingComponent {
    public:
        explicit Adder(const JournalPtr& journal)
            : RecordingComponent("adder", journal), journal_(journal) {}
        void tick() override {
            RecordingComponent::tick();
            if (!added_)
                ParentT()->addComponentWithTag(
                    std::make_shared<RecordingComponent>("late", journal_), "late");
            added_ = true;
        }

    private:
        JournalPtr journal_;
        bool added_ = false;
    };
    // Inherits the ticking of its base.
    class Derived : public RecordingComponent {
    public:
        using RecordingComponent::RecordingComponent;
    };
    auto j = std::make_shared<Journal>();
    QVSimulationObject& owner = make("owner");
    owner.addComponentWithTag(std::make_shared<BareComponent>(), "bare");
    owner.tick();
    owner.tick();  // nothing but idle components
    owner.addComponentWithTag(std::make_shared<BareComponent>(), "bare2");
    owner.addComponentWithTag(std::make_shared<Derived>("d", j), "d");
    owner.tick();
    owner.tick();
    EXPECT_EQ(*j, (Journal{"d:tick", "d:tick"}));

    j->clear();
    owner.removeComponent("d");
    owner.tick();
    EXPECT_TRUE(j->empty());

    QVSimulationObject& inner = make("inner");
    inner.addComponentWithTag(std::make_shared<RecordingComponent>("h", j), "h");
    owner.addComponentWithTag(inner, "inner");
    owner.tick();
    owner.tick();
    EXPECT_EQ(*j, (Journal{"h:tick", "h:tick"}));
    engine::Object::destroy(&inner.object());
    j->clear();
    owner.tick();
    EXPECT_TRUE(j->empty());

    owner.addComponentWithTag(std::make_shared<Adder>(j), "adder");
    owner.tick();  // the component it adds is not visited by this tick
    owner.tick();
    EXPECT_EQ(*j, (Journal{"adder:tick", "adder:tick", "late:tick"}));
}

TEST_F(SimulationObjectTest, ProgrammingErrorsThrow) {
    engine::LogCapture capture;
    QVSimulationObject& owner = make("owner");
    owner.addComponentWithClassName(std::make_shared<LoginController>());

    EXPECT_THROW(owner.getComponentT<BareComponent>("LoginController"), std::logic_error);

    TwoPartComponent wrongOwner;
    EXPECT_THROW(wrongOwner.setParent(&owner), std::logic_error);
    EXPECT_EQ(wrongOwner.Parent(), nullptr);

    BareComponent bare;
    EXPECT_THROW(bare.ready(), std::logic_error);
    EXPECT_EQ(capture.count("class name:BareComponent", engine::LogLevel::Info), 1u);
    EXPECT_EQ(capture.records().back().channel, engine::LogChannel::Script);
    EXPECT_THROW(bare.suspend(), std::logic_error);
    EXPECT_THROW(bare.ChangedHandler(), std::logic_error);

    TestAction action(1);
    try {
        owner.PerformAction(action);
        FAIL() << "PerformAction must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "PerformAction not support");
    }
}

TEST_F(SimulationObjectTest, NameIsTheEngineObjectsNameAndChangedHandlerDoesNothing) {
    QVSimulationObject& owner = make("first");
    owner.setName("second");
    EXPECT_EQ(owner.object().name(), "second");
    EXPECT_EQ(owner.Name(), "second");
    const QVComponentChangedHandler changed = owner.ChangedHandler();
    ASSERT_TRUE(changed);
    changed(&owner);
    EXPECT_NE(owner.PropertyDictionary(), nullptr);
}

}  // namespace
}  // namespace foundation
