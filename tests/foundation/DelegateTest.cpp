/*
 * Checks two promises of Delegate: a call arrives at the bound target with its arguments intact,
 * and equality tells whether two delegates stand for the same handler. Members compare by object
 * and method, free functions by address, and callables by an owner token or, lacking one, by being
 * copies of each other. The targets add distinct amounts to counters, so a total shows which body
 * ran and how often. Several tests share the global free function counter and therefore reset it
 * before they count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Delegate.h"

namespace {

using foundation::Delegate;
using foundation::OwnerToken;

struct Base {
    virtual ~Base() = default;
    int hits = 0;
    void onEvent(int v) { hits += v; }
    void onOther(int v) { hits -= v; }
    // The factor 100 here against 1000 in Derived makes the total reveal which of the two bodies
    // ran.
    virtual void onVirtual(int v) { hits += 100 * v; }
    int peek(int v) const { return hits + v; }
};

struct Derived : Base {
    void onVirtual(int v) override { hits += 1000 * v; }
};

int g_freeCalls = 0;
// Adds while freeB subtracts, so the two have different bodies as well as different names.
void freeA(int v) {
    g_freeCalls += v;
}
void freeB(int v) {
    g_freeCalls -= v;
}

using D = Delegate<void(int)>;

TEST(Delegate, MemberDelegatesAreEqualBySameMethodOnSameObject) {
    Base a, b;
    EXPECT_EQ(D(&a, &Base::onEvent), D(&a, &Base::onEvent));
    EXPECT_NE(D(&a, &Base::onEvent), D(&b, &Base::onEvent)) << "other object";
    EXPECT_NE(D(&a, &Base::onEvent), D(&a, &Base::onOther)) << "other method";
    EXPECT_EQ(D(freeA), D(freeA));
    EXPECT_NE(D(freeA), D(freeB));
    EXPECT_NE(D(freeA), D(&a, &Base::onEvent));

    Derived d;
    // A method reached through the derived object is the same handler as through its base.
    EXPECT_EQ(D(&d, &Base::onEvent), D(static_cast<Base*>(&d), &Base::onEvent));
    // Equality looks at the method named at binding, not at the override that a call would end up
    // in.
    EXPECT_EQ(D(&d, &Base::onVirtual), D(static_cast<Base*>(&d), &Base::onVirtual));
}

TEST(Delegate, CallsReachTheBoundTarget) {
    Derived d;
    D(&d, &Base::onEvent)(2);
    D(&d, &Base::onVirtual)(1);
    // 2 from onEvent plus 1000 from the override; the base version of onVirtual would have given
    // 102.
    EXPECT_EQ(d.hits, 1002) << "virtual methods dispatch on the object";

    g_freeCalls = 0;
    D{freeA}(5);
    EXPECT_EQ(g_freeCalls, 5);

    const Base& cb = d;
    Delegate<int(int)> peek(&cb, &Base::peek);
    // hits is 1002 by now, so peek(1) gives 1003. Both the object and the method are const here.
    EXPECT_EQ(peek(1), 1003);
    EXPECT_EQ(peek, Delegate<int(int)>(&cb, &Base::peek));
}

// A class whose second base sits at an offset, so that its members are reached through an
// adjusted object.
struct Counter {
    virtual ~Counter() = default;
    long total = 0;
    // Scaling by the length of the text means that an argument lost or cut short on the way
    // changes the total.
    void add(std::string text, long n) { total += n * static_cast<long>(text.size()); }
    virtual void addTwice(std::string text, long n) {
        total += 2 * n * static_cast<long>(text.size());
    }
    bool above(long n) const { return total > n; }
    const long* where() { return &total; }
};
// Being the first base and carrying data, it pushes the Counter part of Both away from the start
// of the object.
struct Padding {
    virtual ~Padding() = default;
    char bytes[40] = {};
};
struct Both : Padding, Counter {
    void addTwice(std::string text, long n) override {
        // The factor 3 instead of 2 tells the override from the base version.
        total += 3 * n * static_cast<long>(text.size());
    }
};

TEST(Delegate, MembersReachTheirObjectThroughEveryKindOfBinding) {
    Both both;
    Counter& counter = both;
    ASSERT_NE(static_cast<void*>(&both), static_cast<void*>(&counter)) << "the fixture's offset";
    // Bound as a member of the class itself, of the base, and through a pointer to a member of
    // the derived class that names the base's function (which carries the adjustment).
    using Add = Delegate<void(std::string, long)>;
    // The conversion to a pointer to member of Both stores the offset of the Counter part in the
    // pointer itself, so a delegate that drops that offset would write to the wrong place.
    void (Both::*viaDerived)(std::string, long) = &Counter::add;
    void (Both::*virtualViaDerived)(std::string, long) = &Counter::addTwice;
    const std::string text(40, 'x');  // too long to sit inside the string object
    struct Case {
        const char* what;
        Add add;
        long expected;  // total after one call with the 40 bytes and n = 1
    };
    // The plain member adds 1 * 40. The virtual one adds 3 * 40 = 120 because the object is a
    // Both; the base version would add 80.
    const Case cases[] = {
        {"base member", Add(&counter, &Counter::add), 40},
        {"base member on the derived object", Add(&both, &Counter::add), 40},
        {"derived member naming the base's function", Add(&both, viaDerived), 40},
        {"virtual member", Add(&counter, &Counter::addTwice), 120},
        {"virtual through the derived class", Add(&both, virtualViaDerived), 120},
    };
    for (const Case& c : cases) {
        both.total = 0;
        c.add(text, 1);
        EXPECT_EQ(both.total, c.expected) << c.what;
        // The total is not reset before this call, so the copy must add the same amount again, on
        // the same object.
        Add copy = c.add;
        copy(text, 1);
        EXPECT_EQ(both.total, 2 * c.expected) << c.what << ", called through a copy";
    }
    // Binding through either type gives equal delegates, although the two addresses differ.
    EXPECT_EQ(Add(&both, &Counter::add), Add(&counter, &Counter::add));

    Delegate<bool(long)> above(&counter, &Counter::above);
    both.total = 5;
    EXPECT_TRUE(above(4));
    // The comparison is strict, so a total of 5 is not above 5.
    EXPECT_FALSE(above(5));
    Delegate<const long*()> where(&both, &Counter::where);
    // The returned address shows directly that the method ran on the right part of the object.
    EXPECT_EQ(where(), &both.total);
}

TEST(Delegate, CallablesCompareByOwnerTokenOrByCopy) {
    int owner = 0;
    int calls = 0;
    D first(OwnerToken{&owner, 1}, [&](int v) { calls += v; });
    // An empty body is enough, since the callable itself takes no part in the comparison; only the
    // owner address and key count.
    D sameToken(OwnerToken{&owner, 1}, [](int) {});
    D otherKey(OwnerToken{&owner, 2}, [](int) {});
    EXPECT_EQ(first, sameToken) << "the token is the identity";
    EXPECT_NE(first, otherKey);

    auto untokened = D::fromCallable([&](int v) { calls += 10 * v; });
    auto copy = untokened;
    EXPECT_EQ(untokened, copy);
    // The lambda reads the same but comes from a separate fromCallable call, so it counts as
    // another handler.
    EXPECT_NE(untokened, D::fromCallable([&](int v) { calls += 10 * v; }));
    EXPECT_NE(untokened, first);

    first(1);
    copy(1);
    // first adds 1 and the copied callable 10 * 1.
    EXPECT_EQ(calls, 11);
}

TEST(Delegate, EmptyAndNullAreProgrammingErrors) {
    D empty;
    EXPECT_FALSE(empty);
    // An empty delegate can exist and be tested, and throws only when called. A null object or
    // null function is refused earlier, while the delegate is being built.
    EXPECT_THROW(empty(1), std::logic_error);
    Base* none = nullptr;
    EXPECT_THROW(D(none, &Base::onEvent), std::logic_error);
    void (*nofn)(int) = nullptr;
    EXPECT_THROW(D{nofn}, std::logic_error);
}

// Every kind of binding, copied and moved by every means into a vector that grows, keeps
// reaching its target after the delegate it came from is gone.
TEST(Delegate, CopiesAndMovesReachTheTargetAfterTheOriginalIsGone) {
    Derived d;
    int calls = 0;
    struct Case {
        const char* what;
        // A factory rather than a ready delegate, so that each case starts from an original that
        // the test can destroy.
        std::function<D()> make;
        int hits;   // d.hits after one call with 1
        int calls;  // calls after one call with 1
        int freeCalls;
    };
    const Case cases[] = {
        {"member", [&] { return D(&d, &Base::onEvent); }, 1, 0, 0},
        {"virtual member", [&] { return D(&d, &Base::onVirtual); }, 1000, 0, 0},
        {"free function", [] { return D(freeA); }, 0, 0, 1},
        {"callable", [&] { return D(OwnerToken{&calls}, [&](int v) { calls += v; }); }, 0, 1, 0},
        {"untokened callable", [&] { return D::fromCallable([&](int v) { calls += v; }); }, 0, 1,
         0},
    };
    for (const Case& c : cases) {
        std::vector<D> kept;
        {
            // Held by pointer so that reset() can end its life before any of the kept ones is
            // called.
            auto original = std::make_unique<D>(c.make());
            kept.push_back(*original);  // copied
            D temporary(*original);
            D moved(std::move(temporary));  // moved
            kept.push_back(std::move(moved));
            D assigned;
            assigned = *original;  // copy-assigned
            kept.push_back(assigned);
            D moveAssigned;
            moveAssigned = D(*original);  // move-assigned
            kept.push_back(std::move(moveAssigned));
            for (int i = 0; i < 20; ++i) kept.push_back(*original);  // the vector moves them
            original.reset();
        }
        // Four made by hand and twenty copies, so n is 24; the virtual member case must then reach
        // 24 * 1000 hits.
        const auto n = static_cast<int>(kept.size());
        d.hits = 0;
        calls = 0;
        g_freeCalls = 0;
        for (const D& k : kept) k(1);
        EXPECT_EQ(d.hits, n * c.hits) << c.what;
        EXPECT_EQ(calls, n * c.calls) << c.what;
        EXPECT_EQ(g_freeCalls, n * c.freeCalls) << c.what;
        // Identity has to survive copying and moving too, even for the callable without a token.
        for (const D& k : kept) EXPECT_EQ(k, kept.front()) << c.what;
    }
}

TEST(Delegate, ArgumentsPassThroughByReferenceAndValue) {
    std::string seen;
    // The lambda captures nothing and writes only through its second parameter, so seen changes
    // only if the reference reaches it without a copy. The token uses the address of seen merely
    // as an identity.
    Delegate<void(const std::string&, std::string&)> d(
        OwnerToken{&seen}, [](const std::string& in, std::string& out) { out = in + "!"; });
    d("hi", seen);
    EXPECT_EQ(seen, "hi!");
}

}  // namespace
