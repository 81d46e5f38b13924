/*
 * Checks two ways of hooking handlers to events. An EventListener sits on an object and has a slot
 * for each kind of event, which its handle methods call with the object first; an
 * EventDelegateList is a plain list that EventDelegate's static functions fill, execute and trim.
 * Handlers append to a log of strings, so comparing the log checks at once who was called, in what
 * order and with what argument. Both kinds are also copied with their objects: slots come out
 * empty, while list entries move over to the copies.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventListener.h"

namespace {

using engine::Object;
using toolkit::EventDelegate;
using toolkit::EventListener;
using Strings = std::vector<std::string>;

class EventListenerTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so the runtime exists before the next
    // line creates an object.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& object = Object::create("button");
    Strings log;
};

// A screen's handlers, removable by their object and method.
struct Screen {
    Strings* log;
    void onA(Object* o) { log->push_back("a:" + o->name()); }
    void onB(Object* o) { log->push_back("b:" + o->name()); }
};

TEST_F(EventListenerTest, AddRemoveAndReplaceHandlers) {
    using Handler = engine::Delegate<void(Object*)>;
    Screen screen{&log};
    struct Step {
        const char* what;
        std::function<void(EventListener&)> change;
        Strings clicked;
    };
    // The steps build on each other through one listener, so their order matters. The slot goes
    // from A to A B to A B A, back to A B, then B, stays at B, and ends as A alone.
    const std::vector<Step> steps = {
        {"add one",
         [&](EventListener& l) { l.onClick.add(Handler(&screen, &Screen::onA)); },
         {"a:button"}},
        {"add another",
         [&](EventListener& l) { l.onClick.add(Handler(&screen, &Screen::onB)); },
         {"a:button", "b:button"}},
        {"the same one twice runs twice",
         [&](EventListener& l) { l.onClick.add(Handler(&screen, &Screen::onA)); },
         {"a:button", "b:button", "a:button"}},
        {"remove takes the last equal one",
         [&](EventListener& l) { l.onClick.remove(Handler(&screen, &Screen::onA)); },
         {"a:button", "b:button"}},
        {"removing again takes the other one",
         [&](EventListener& l) { l.onClick.remove(Handler(&screen, &Screen::onA)); },
         {"b:button"}},
        {"removing what is not there changes nothing",
         [&](EventListener& l) { l.onClick.remove(Handler(&screen, &Screen::onA)); },
         {"b:button"}},
        {"replace",
         [&](EventListener& l) {
             // Everything in the slot goes, here the remaining onB, and the given handler becomes
             // the only one.
             EventListener::replace(l.onClick, Handler(&screen, &Screen::onA));
         },
         {"a:button"}},
    };
    EventListener& listener = EventListener::get(object);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(listener);
        // Cleared after the change and before the click, so the log holds the calls of this one
        // click.
        log.clear();
        listener.handleClick();
        EXPECT_EQ(log, s.clicked);
    }
}

TEST_F(EventListenerTest, GetAddsTheListenerOnceAndFindsSubclasses) {
    EventListener& first = EventListener::get(object);
    EXPECT_EQ(&EventListener::get(object), &first);
    EXPECT_EQ(object.getBehaviours<EventListener>().size(), 1u);

    // A subclass keeps the fifteen slots and adds its own behaviour.
    struct LongClick : engine::Cloneable<LongClick, EventListener> {
        int presses = 0;
        void handlePress(bool pressed) override {
            ++presses;
            EventListener::handlePress(pressed);
        }
    };
    Object& other = Object::create("other");
    LongClick& sub = EventListener::get<LongClick>(other);
    // Asking for the base type finds the subclass already there, so no second listener is added
    // beside it.
    EXPECT_EQ(&EventListener::get(other), &sub);
    sub.onPress.add(engine::Delegate<void(Object*, bool)>::fromCallable(
        [&](Object* o, bool p) { log.push_back(o->name() + (p ? " down" : " up")); }));
    sub.handlePress(true);
    EXPECT_EQ(sub.presses, 1);
    EXPECT_EQ(log, Strings{"other down"});

    // Every slot passes its argument.
    EventListener& l = first;
    l.onDrag.add(engine::Delegate<void(Object*, glm::vec2)>::fromCallable(
        [&](Object*, glm::vec2 d) { log.push_back("drag " + std::to_string(int(d.x))); }));
    l.onDrop.add(engine::Delegate<void(Object*, Object*)>::fromCallable(
        [&](Object* o, Object* d) { log.push_back(o->name() + " got " + d->name()); }));
    l.onScroll.add(engine::Delegate<void(Object*, float)>::fromCallable(
        [&](Object*, float d) { log.push_back("scroll " + std::to_string(int(d))); }));
    log.clear();
    l.handleDrag({7, 0});
    // The object that received the drop comes first and the dropped one second, hence "button got
    // other".
    l.handleDrop(&other);
    l.handleScroll(3);
    EXPECT_EQ(log, (Strings{"drag 7", "button got other", "scroll 3"}));
    // A copy starts with empty slots.
    Object& copy = Object::instantiate(object);
    log.clear();
    // The original still has its onDrag handler from above, so the same call on it would log "drag
    // 1".
    copy.getBehaviour<EventListener>()->handleDrag({1, 1});
    EXPECT_TRUE(log.empty());
}

// A behaviour whose method takes the delegate's bound parameter.
struct Holder : engine::Cloneable<Holder> {
    Strings* log = nullptr;
    // any_cast needs the exact type and throws std::bad_any_cast for another. That is why the
    // parameters below are bound as std::string and not as bare literals.
    void call(const std::any& p) { log->push_back(std::any_cast<std::string>(p)); }
    void plain() { log->push_back("plain"); }
};

TEST_F(EventListenerTest, EventDelegateLists) {
    Holder& h = object.addBehaviour<Holder>();
    h.log = &log;
    Holder& h2 = object.addBehaviour<Holder>();
    h2.log = &log;
    toolkit::EventDelegateList list;
    EventDelegate::add(list, EventDelegate(&h, &Holder::call, std::string("kept")));
    // The last argument makes the entry run once and then leave the list. It is no duplicate of
    // the first, since h2 is another behaviour.
    EventDelegate::add(list, EventDelegate(&h2, &Holder::call, std::string("once")), true);
    // The same method on the same behaviour is one entry, whatever its parameter.
    EventDelegate::add(list, EventDelegate(&h, &Holder::call, std::string("again")));
    EventDelegate::add(list, EventDelegate(&h, &Holder::plain));
    // These are "kept", "once" and plain. The entry with "again" was refused and did not replace
    // the parameter already bound, as the log below shows.
    EXPECT_EQ(list.size(), 3u);
    // Entries added while the list executes wait for the next execution.
    EventDelegate::add(list, EventDelegate([&] {
                           log.push_back("adder");
                           EventDelegate::add(list, EventDelegate([&] { log.push_back("late"); }));
                       }));
    EventDelegate::execute(list);
    EXPECT_EQ(log, (Strings{"kept", "once", "plain", "adder"}));
    EXPECT_EQ(list.size(), 4u);  // once went, late came

    log.clear();
    EXPECT_TRUE(EventDelegate::remove(list, EventDelegate(&h, &Holder::plain)));
    EXPECT_FALSE(EventDelegate::remove(list, EventDelegate(&h, &Holder::plain)));
    // The adder adds a further entry during this run too, but that one waits, so "late" appears
    // once.
    EventDelegate::execute(list);
    EXPECT_EQ(log, (Strings{"kept", "adder", "late"}));

    // Entries of a destroyed behaviour are skipped and dropped.
    log.clear();
    Object& other = Object::create("other");
    Holder& gone = other.addBehaviour<Holder>();
    gone.log = &log;
    toolkit::EventDelegateList two;
    EventDelegate::add(two, EventDelegate(&gone, &Holder::plain));
    EventDelegate::add(two, EventDelegate(&h, &Holder::plain));
    Object::destroy(&other);
    // Destroying the behaviour leaves its entry in the list, only invalid. The next execution
    // removes it, taking the size from two to one.
    EXPECT_FALSE(two[0].isValid());
    EventDelegate::execute(two);
    EXPECT_EQ(log, Strings{"plain"});
    EXPECT_EQ(two.size(), 1u);

    // Replacing the list.
    log.clear();
    EventDelegate::set(two, EventDelegate([&] { log.push_back("only"); }));
    EventDelegate::execute(two);
    EXPECT_EQ(log, Strings{"only"});
}

TEST_F(EventListenerTest, CopiesBindTheirDelegatesToTheCopies) {
    // A template whose child's list points at a behaviour of the template itself.
    Holder& h = object.addBehaviour<Holder>();
    h.log = &log;
    struct HasList : engine::Cloneable<HasList> {
        toolkit::EventDelegateList list;
        // Lets the copied list swap its targets for their counterparts in the copy. Without it the
        // copied child would go on calling the original's Holder.
        void remapClone(const engine::CloneMap& map) override {
            EventDelegate::remapClone(list, map);
        }
    };
    Object& child = Object::create("child", &object);
    EventDelegate::add(child.addBehaviour<HasList>().list, EventDelegate(&h, &Holder::plain));
    Object& copy = Object::instantiate(object);
    Holder* copiedHolder = copy.getBehaviour<Holder>();
    // Each Holder writes to a log of its own, so the test can tell which of the two was called.
    Strings copyLog;
    copiedHolder->log = &copyLog;
    EventDelegate::execute(copy.findChild("child")->getBehaviour<HasList>()->list);
    EXPECT_EQ(copyLog, Strings{"plain"});
    EXPECT_TRUE(log.empty());
}

}  // namespace
