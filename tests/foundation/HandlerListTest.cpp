#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/HandlerList.h"

namespace {

using foundation::Delegate;
using foundation::HandlerList;
using foundation::OwnerToken;

// Records calls as "<name>:<value>".
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void on(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void other(int v) { log->push_back(name + "/other:" + std::to_string(v)); }
};

using List = HandlerList<void(int)>;
using D = Delegate<void(int)>;

TEST(HandlerList, OrderOfAddingAndDuplicatesCalledTwice) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    List list;
    list.add(D(&a, &Listener::on));
    list.add(D(&b, &Listener::on));
    list.add(D(&a, &Listener::on));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    EXPECT_EQ(list.size(), 3u);
}

TEST(HandlerList, RemovalTakesTheLastEqualOccurrence) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    List list;
    list.add(D(&a, &Listener::on));
    list.add(D(&b, &Listener::on));
    list.add(D(&a, &Listener::on));
    list.add(D(&b, &Listener::on));
    EXPECT_TRUE(list.remove(D(&a, &Listener::on)));
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "b:2"}));

    log.clear();
    EXPECT_FALSE(list.remove(D(&a, &Listener::other))) << "same object, other method";
    Listener c{"c", &log};
    EXPECT_FALSE(list.remove(D(&c, &Listener::on))) << "other object";
    EXPECT_TRUE(list.contains(D(&a, &Listener::on)));
    EXPECT_TRUE(list.remove(D(&a, &Listener::on)));
    EXPECT_FALSE(list.contains(D(&a, &Listener::on)));
    EXPECT_FALSE(list.remove(D(&a, &Listener::on)));
    list.fire(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3", "b:3"}));
}

TEST(HandlerList, EmptiedListFiresNothingAndRefillsOnce) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    List list;
    list.fire(0);
    list.add(D(&a, &Listener::on));
    list.remove(D(&a, &Listener::on));
    EXPECT_TRUE(list.empty());
    list.fire(1);
    EXPECT_TRUE(log.empty());
    list.add(D(&a, &Listener::on));
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

// A firing calls the list as it stood when the firing began; changes made by the handlers
// count from the next firing.
TEST(HandlerList, ChangesDuringAFiringTakeEffectFromTheNext) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log}, late{"late", &log};
    List list;
    int token = 0;
    bool changed = false;
    list.add(D(OwnerToken{&token}, [&](int v) {
        log.push_back("changer:" + std::to_string(v));
        if (changed) return;
        changed = true;
        list.remove(D(&b, &Listener::on));
        list.add(D(&late, &Listener::on));
    }));
    list.add(D(&a, &Listener::on));
    list.add(D(&b, &Listener::on));

    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"changer:1", "a:1", "b:1"}))
        << "b, removed during the firing, is still called; late is not";
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"changer:2", "a:2", "late:2"}));
}

TEST(HandlerList, ClearDuringAFiringLetsTheFiringFinish) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    List list;
    int token = 0;
    list.add(D(OwnerToken{&token}, [&](int) { list.clear(); }));
    list.add(D(&a, &Listener::on));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_TRUE(list.empty());
    list.fire(2);
    EXPECT_EQ(log.size(), 1u);
}

TEST(HandlerList, ListDestroyedByItsOwnHandlerLetsTheFiringFinish) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    auto list = std::make_unique<List>();
    int token = 0;
    list->add(D(OwnerToken{&token}, [&](int) { list.reset(); }));
    list->add(D(&a, &Listener::on));
    list->fire(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

// The list goes in the inner of two nested firings and changes under the outer one first:
// both firings finish with the handlers they began with.
TEST(HandlerList, ListDestroyedInANestedFiringLetsBothFiringsFinish) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    auto list = std::make_unique<List>();
    int token = 0;
    list->add(D(OwnerToken{&token}, [&](int v) {
        if (v != 1) return;
        list->add(D(&b, &Listener::on));  // a copy becomes the list; the outer keeps its own
        list->fire(2);
        EXPECT_EQ(list, nullptr);
    }));
    list->add(D(&a, &Listener::on));
    list->add(D(OwnerToken{&token, 1}, [&](int v) {
        if (v == 2) list.reset();
    }));
    list->fire(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a:1"}));
}

TEST(HandlerList, CopiesAreIndependentLists) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    List list;
    list.add(D(&a, &Listener::on));
    List copy = list;
    copy.add(D(&b, &Listener::on));
    list.fire(1);
    copy.fire(2);
    List moved = std::move(copy);
    moved.fire(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2", "a:3", "b:3"}));
}

// Short lists keep their first handlers in the list's own block: growing past it, shrinking
// back into it, copies made from it and changes made while a firing holds it all keep the
// rules. Each step is "+x" (add), "-x" (remove), "copy" (the copy goes on as the list, the
// old list is fired after), or "fire+x" / "fire-x" (the change made by the first handler of
// a firing); after every step both lists fire and are checked against the handlers expected.
TEST(HandlerList, ShortListsKeepTheRulesAcrossTheirOwnRoom) {
    const std::vector<std::vector<std::string>> scripts = {
        {"+a", "+b", "+c", "-b", "-c", "-a", "+d"},
        {"+a", "+b", "copy", "+c", "-a", "copy", "-b", "+a"},
        {"+a", "fire+b", "fire+c", "fire-a", "fire-b", "fire+a"},
        {"+a", "+a", "+b", "-a", "copy", "fire-a", "+c", "+d", "-b", "-c", "-d"},
        {"+a", "copy", "fire+b", "copy", "-a", "fire+c", "-b", "-c"},
    };
    for (const auto& script : scripts) {
        std::string trace;
        for (const auto& step : script) trace += step + " ";
        SCOPED_TRACE(trace);
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Listener>> listeners;
        auto handler = [&](const std::string& name) {
            for (const auto& l : listeners)
                if (l->name == name) return D(l.get(), &Listener::on);
            listeners.push_back(std::make_unique<Listener>(Listener{name, &log}));
            return D(listeners.back().get(), &Listener::on);
        };
        // The first handler of every list: makes the change of a "fire" step when asked.
        int token = 0;
        std::function<void()> during;
        List list;
        list.add(D(OwnerToken{&token}, [&](int) {
            if (during) std::exchange(during, nullptr)();
        }));
        std::vector<std::string> expected;  // in order of adding, the first handler left out
        std::unique_ptr<List> old;
        std::vector<std::string> oldExpected;
        auto fired = [&](const List& l) {
            log.clear();
            l.fire(0);
            std::vector<std::string> names;
            for (const auto& line : log) names.push_back(line.substr(0, line.find(':')));
            return names;
        };
        auto change = [&](std::vector<std::string>& names, char op, const std::string& name) {
            if (op == '+') {
                list.add(handler(name));
                names.push_back(name);
            } else {
                EXPECT_TRUE(list.remove(handler(name)));
                names.erase(std::find(names.rbegin(), names.rend(), name).base() - 1);
            }
        };
        for (const auto& step : script) {
            if (step == "copy") {
                old = std::make_unique<List>(list);
                oldExpected = expected;
                // The list goes on as a copy; the first it was stays as it stood.
                List copy(list);
                list = std::move(copy);
            } else if (step.starts_with("fire")) {
                const std::vector<std::string> before = expected;
                std::vector<std::string> after = expected;
                const char op = step[4];
                const std::string name = step.substr(5);
                during = [&, op, name] { change(after, op, name); };
                EXPECT_EQ(fired(list), before) << "the firing sees the list as it began";
                expected = after;
            } else {
                change(expected, step[0], step.substr(1));
            }
            EXPECT_EQ(fired(list), expected) << "after " << step;
            EXPECT_EQ(list.size(), expected.size() + 1);
            if (old) {
                EXPECT_EQ(fired(*old), oldExpected) << "the copy's first, after " << step;
            }
        }
    }
}

TEST(HandlerList, NestedFiringSeesTheListAsItStandsThen) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    List list;
    int token = 0;
    list.add(D(OwnerToken{&token}, [&](int v) {
        if (v == 1) {
            list.add(D(&a, &Listener::on));
            list.fire(2);  // sees the handler just added
        }
    }));
    list.fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST(HandlerList, TokenHandlersAreRemovedByToken) {
    List list;
    int owner = 0;
    int calls = 0;
    list.add(D(OwnerToken{&owner, 7}, [&](int) { ++calls; }));
    list.add(D(OwnerToken{&owner, 8}, [&](int) { calls += 100; }));
    EXPECT_TRUE(list.remove(D(OwnerToken{&owner, 7}, [](int) {})));
    list.fire(0);
    EXPECT_EQ(calls, 100);
}

// A list of one handler bound to a function is fired without holding its handlers: what
// that handler does to the list, up to destroying it, must still leave the firing whole and
// count from the next firing.
struct Changer {
    enum class Does { Nothing, Destroy, AddOther, RemoveItself, Clear, ReplaceList };
    Does does;
    std::unique_ptr<List>* list;
    Listener* other;
    std::vector<std::string>* log;
    void on(int v) {
        log->push_back("changer:" + std::to_string(v));
        if (v != 1) return;
        switch (does) {
            case Does::Nothing:
                break;
            case Does::Destroy:
                list->reset();
                break;
            case Does::AddOther:
                (*list)->add(D(other, &Listener::on));
                break;
            case Does::RemoveItself:
                (*list)->remove(D(this, &Changer::on));
                break;
            case Does::Clear:
                (*list)->clear();
                break;
            case Does::ReplaceList: {
                List fresh;
                fresh.add(D(other, &Listener::on));
                **list = std::move(fresh);
                break;
            }
        }
    }
};

TEST(HandlerList, OneBoundHandlerChangingItsListDuringTheFiring) {
    using Does = Changer::Does;
    const struct {
        Does does;
        std::vector<std::string> second;  // the log of the next firing; none when destroyed
    } cases[] = {
        {Does::Nothing, {"changer:2"}},
        {Does::Destroy, {}},
        {Does::AddOther, {"changer:2", "other:2"}},
        {Does::RemoveItself, {}},
        {Does::Clear, {}},
        {Does::ReplaceList, {"other:2"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        Listener other{"other", &log};
        auto list = std::make_unique<List>();
        Changer changer{c.does, &list, &other, &log};
        list->add(D(&changer, &Changer::on));
        list->fire(1);
        EXPECT_EQ(log, (std::vector<std::string>{"changer:1"})) << static_cast<int>(c.does);
        log.clear();
        if (list) list->fire(2);
        EXPECT_EQ(log, c.second) << static_cast<int>(c.does);
    }
}

// A callable that its delegate owns is held while it runs, even as the only handler: it
// may destroy its list and go on using what it captured.
TEST(HandlerList, OneCallableHandlerOutlivesItsListDuringTheFiring) {
    auto list = std::make_unique<List>();
    std::string seen;
    const std::string name(64, 'n');  // long enough to live on the heap
    list->add(D::fromCallable([&list, &seen, name](int) {
        list.reset();
        seen = name;
    }));
    list->fire(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(seen, name);
}

// Every way of making a list of one bound handler leaves it calling its own copy of that
// handler, whatever happens to the list it came from.
TEST(HandlerList, OneBoundHandlerThroughCopiesMovesAndAssignments) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    auto source = [&] {
        auto l = std::make_unique<List>();
        l->add(D(&a, &Listener::on));
        return l;
    };
    auto twoOfB = [&] {
        List l;
        l.add(D(&b, &Listener::on));
        l.add(D(&b, &Listener::on));
        return l;
    };
    const struct {
        const char* how;
        std::function<List(std::unique_ptr<List>&)> make;
    } ways[] = {
        {"copied", [](std::unique_ptr<List>& s) { return List(*s); }},
        {"moved", [](std::unique_ptr<List>& s) { return List(std::move(*s)); }},
        {"copy-assigned over two",
         [&](std::unique_ptr<List>& s) {
             List l = twoOfB();
             l = *s;
             return l;
         }},
        {"move-assigned over two",
         [&](std::unique_ptr<List>& s) {
             List l = twoOfB();
             l = std::move(*s);
             return l;
         }},
        {"left with one by removal",
         [&](std::unique_ptr<List>&) {
             List l = twoOfB();
             l.add(D(&a, &Listener::on));
             l.remove(D(&b, &Listener::on));
             l.remove(D(&b, &Listener::on));
             return l;
         }},
    };
    for (const auto& w : ways) {
        log.clear();
        auto from = source();
        List made = w.make(from);
        from.reset();
        made.fire(1);
        EXPECT_EQ(log, (std::vector<std::string>{"a:1"})) << w.how;
    }
    // A list moved from fires nothing, and takes a handler again.
    log.clear();
    auto from = source();
    List moved;
    moved = std::move(*from);
    from->fire(1);
    EXPECT_TRUE(log.empty());
    from->add(D(&b, &Listener::on));
    from->fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
}

}  // namespace

// Long lists (a handler for each actor of a crowd) remove through an index and leave gaps;
// what they call must stay what the plain rules give. Each row runs a sequence of adds and
// removes of many handlers, some added more than once, against a plain list of names kept
// by the rules (removal takes the last equal occurrence), firing after every step.
TEST(HandlerList, LongListsKeepTheRulesWhileHandlersComeAndGo) {
    enum class Order { AsAdded, Reversed, Scattered };
    const struct {
        const char* what;
        int handlers;  // distinct handlers
        int copies;    // occurrences of each
        Order order;   // in which the handlers are removed
    } cases[] = {
        {"a crowd leaving in the order it came", 200, 1, Order::AsAdded},
        {"a crowd leaving last first", 200, 1, Order::Reversed},
        {"a crowd leaving scattered", 200, 1, Order::Scattered},
        {"handlers added twice, taken out one occurrence at a time", 60, 2, Order::Scattered},
        {"just over a short list", 20, 1, Order::AsAdded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        std::vector<Listener> listeners;
        listeners.reserve(static_cast<std::size_t>(c.handlers));
        for (int i = 0; i < c.handlers; ++i) listeners.push_back({std::to_string(i), &log});
        int owner = 0;
        // Even handlers are bound to a member, odd ones are callables removed by token.
        auto handler = [&](int i) {
            if (i % 2 == 0) return D(&listeners[static_cast<std::size_t>(i)], &Listener::on);
            Listener* l = &listeners[static_cast<std::size_t>(i)];
            return D(OwnerToken{&owner, static_cast<std::uintptr_t>(i)}, [l](int v) { l->on(v); });
        };
        List list;
        std::vector<int> model;
        int step = 0;
        auto check = [&] {
            log.clear();
            list.fire(step);
            std::vector<std::string> expected;
            for (int i : model) expected.push_back(std::to_string(i) + ":" + std::to_string(step));
            ASSERT_EQ(log, expected) << "after step " << step;
            ASSERT_EQ(list.size(), model.size());
            ++step;
        };
        // Added in rounds, so that the copies of one handler are apart.
        for (int copy = 0; copy < c.copies; ++copy) {
            for (int i = 0; i < c.handlers; ++i) {
                list.add(handler(i));
                model.push_back(i);
            }
        }
        check();
        std::vector<int> removals;
        for (int copy = 0; copy < c.copies; ++copy)
            for (int i = 0; i < c.handlers; ++i) removals.push_back(i);
        if (c.order == Order::Reversed) std::reverse(removals.begin(), removals.end());
        if (c.order == Order::Scattered)
            for (std::size_t i = 0; i < removals.size(); ++i)
                std::swap(removals[i], removals[(i * 7919 + 13) % removals.size()]);
        for (std::size_t r = 0; r < removals.size(); ++r) {
            const int i = removals[r];
            ASSERT_TRUE(list.remove(handler(i)));
            model.erase(std::find(model.rbegin(), model.rend(), i).base() - 1);
            // A handler coming back now and then lands at the end.
            if (r % 5 == 0) {
                list.add(handler(i));
                model.push_back(i);
            }
            ASSERT_NO_FATAL_FAILURE(check());
        }
        EXPECT_FALSE(list.remove(handler(c.handlers))) << "never added";
        while (!model.empty()) {
            ASSERT_TRUE(list.remove(handler(model.back())));
            model.pop_back();
        }
        ASSERT_NO_FATAL_FAILURE(check());
        EXPECT_TRUE(list.empty());
    }
}

// A long list changed by its own handlers during a firing: the firing calls the list as it
// began, removed handlers included, and the next firing the changed list.
TEST(HandlerList, LongListChangedDuringAFiring) {
    std::vector<std::string> log;
    std::vector<Listener> listeners;
    constexpr int kCount = 100;
    listeners.reserve(kCount);
    for (int i = 0; i < kCount; ++i) listeners.push_back({std::to_string(i), &log});
    auto handler = [&](int i) { return D(&listeners[static_cast<std::size_t>(i)], &Listener::on); };
    List list;
    for (int i = 0; i < kCount; ++i) list.add(handler(i));
    // Some removed first, so that the list has its index and gaps when the firing begins.
    for (int i = 0; i < kCount; i += 3) list.remove(handler(i));
    int token = 0;
    bool changed = false;
    list.add(D(OwnerToken{&token}, [&](int) {
        if (changed) return;
        changed = true;
        for (int i = 1; i < kCount; i += 3) list.remove(handler(i));
        list.add(handler(0));
    }));
    list.add(handler(kCount - 1));  // added twice: the second occurrence follows the changer

    std::vector<std::string> first, second;
    for (int i = 0; i < kCount; ++i)
        if (i % 3 != 0) first.push_back(std::to_string(i) + ":1");
    first.push_back(std::to_string(kCount - 1) + ":1");
    for (int i = 0; i < kCount; ++i)
        if (i % 3 == 2) second.push_back(std::to_string(i) + ":2");
    second.push_back(std::to_string(kCount - 1) + ":2");
    second.push_back("0:2");
    list.fire(1);
    EXPECT_EQ(log, first);
    log.clear();
    list.fire(2);
    EXPECT_EQ(log, second);
}
