// The cost of delivering one event the way the client delivers it: action events of two ids
// in turn requested on a child object (the server's messages come with many ids), climbing
// to its root's handler for each id; a game event fired through the game-event manager to one
// listener by its text id, as the call sites fire the actor events; and a game event fired as
// a new event object, as an actor's death is. Each next to a plain call of the same handler
// with a ready pack. Prints the cost per event and the ratio to the plain call after the
// table, next to the goal; and the cost of reaching a singleton through Instance() next to a
// pointer kept at hand.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "actor/ActorGameEventDefine.h"
#include "actor/Actor_Dead_GE.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVSimulationObject.h"

namespace {

using foundation::QVActionEvent;
using foundation::QVEventPack;
using foundation::QVGameEvent;
using foundation::QVGameEventManager;
using foundation::QVSimulationObject;

constexpr int kEvents = 100'000;

using actor::ActorGameEventDefine;

// Two neighbouring ids of one message family, requested in turn.
constexpr int16_t kMoveId = 10001;
constexpr int16_t kStopId = 10002;

class MoveAction : public QVActionEvent {
public:
    explicit MoveAction(int16_t id) : QVActionEvent(id) {}
    void unpackFormBuffer(std::span<const uint8_t>) override {}
    void packToBuffer(net::MemoryStreamEx&) override {}
};

// The handler under test: a little arithmetic on the event it receives, kept out of line so
// that every route really calls it. The handlers and the routes start on a cache line of
// their own: where the linker happens to put them moved the plain call by a quarter.
struct Receiver {
    std::uint64_t sum = 0;
    [[gnu::noipa, gnu::aligned(64)]] void onAction(QVSimulationObject*,
                                                   const QVEventPack<QVActionEvent>& p) {
        sum = sum * 31 + static_cast<std::uint64_t>(p.Data()->Id()) + p.Id().size();
    }
    [[gnu::noipa, gnu::aligned(64)]] void onGame(QVSimulationObject*,
                                                 const QVEventPack<QVGameEvent>& p) {
        sum = sum * 31 + p.Data()->EventId().size() + p.Id().size();
    }
};

struct World {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    QVSimulationObject& root = engine::Object::create("root").addBehaviour<QVSimulationObject>();
    QVSimulationObject& child = engine::Object::create("child").addBehaviour<QVSimulationObject>();
    Receiver receiver;
    World() {
        child.setParent(&root);
        child.addActionEventListener(kMoveId, {&receiver, &Receiver::onAction});
        child.addActionEventListener(kStopId, {&receiver, &Receiver::onAction});
        QVGameEventManager& events = QVGameEventManager::Instance();
        events.addGameEventListener(ActorGameEventDefine::Actor_enter_scene_GE,
                                    {&receiver, &Receiver::onGame});
        events.addGameEventListener(ActorGameEventDefine::Actor_RoleDead_GE,
                                    {&receiver, &Receiver::onGame});
    }
};

void perEvent(benchmark::State& state) {
    state.counters["ns_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The routes, each as a batch of n events over one world, shared by the table's benchmarks
// and the paired ratios.
struct Routes {
    World w;
    MoveAction move{kMoveId};
    MoveAction stop{kStopId};
    const QVEventPack<QVActionEvent> movePack{"10001", &move};
    const QVEventPack<QVActionEvent> stopPack{"10002", &stop};
    QVGameEvent event{ActorGameEventDefine::Actor_enter_scene_GE};
    const QVEventPack<QVGameEvent> gamePack{event.EventId(), &event};

    [[gnu::noinline, gnu::aligned(64)]] void actionToRoot(int n) {
        for (int i = 0; i < n; i += 2) {
            benchmark::DoNotOptimize(w.child.RequestAction(move));
            benchmark::DoNotOptimize(w.child.RequestAction(stop));
        }
    }
    [[gnu::noinline, gnu::aligned(64)]] void plainAction(int n) {
        for (int i = 0; i < n; i += 2) {
            w.receiver.onAction(&w.root, movePack);
            benchmark::ClobberMemory();
            w.receiver.onAction(&w.root, stopPack);
            benchmark::ClobberMemory();
        }
    }
    // As the area-of-interest component fires an actor's entering.
    [[gnu::noinline, gnu::aligned(64)]] void gameFiredById(int n) {
        for (int i = 0; i < n; ++i) {
            QVGameEventManager::Instance().fireEvent(&w.root,
                                                     ActorGameEventDefine::Actor_enter_scene_GE);
            benchmark::ClobberMemory();
        }
    }
    // As an actor fires its death: a new event object each time.
    [[gnu::noinline, gnu::aligned(64)]] void gameFiredAsNewEvent(int n) {
        for (int i = 0; i < n; ++i) {
            actor::Actor_Dead_GE dead;
            dead.isDispose((i & 1) != 0);
            QVGameEventManager::Instance().fireEvent(&w.root, dead);
            benchmark::ClobberMemory();
        }
    }
    [[gnu::noinline, gnu::aligned(64)]] void plainGame(int n) {
        for (int i = 0; i < n; ++i) {
            w.receiver.onGame(&w.root, gamePack);
            benchmark::ClobberMemory();
        }
    }
};

template <void (Routes::*Route)(int)>
void BM_Route(benchmark::State& state) {
    Routes r;
    for (auto _ : state) (r.*Route)(kEvents);
    benchmark::DoNotOptimize(r.w.receiver.sum);
    perEvent(state);
}

void BM_ActionEventsOfTwoIdsToRoot(benchmark::State& state) {
    BM_Route<&Routes::actionToRoot>(state);
}
BENCHMARK(BM_ActionEventsOfTwoIdsToRoot)->Unit(benchmark::kMillisecond);

void BM_PlainActionHandlerCall(benchmark::State& state) {
    BM_Route<&Routes::plainAction>(state);
}
BENCHMARK(BM_PlainActionHandlerCall)->Unit(benchmark::kMillisecond);

void BM_GameEventFiredById(benchmark::State& state) {
    BM_Route<&Routes::gameFiredById>(state);
}
BENCHMARK(BM_GameEventFiredById)->Unit(benchmark::kMillisecond);

void BM_GameEventFiredAsNewEvent(benchmark::State& state) {
    BM_Route<&Routes::gameFiredAsNewEvent>(state);
}
BENCHMARK(BM_GameEventFiredAsNewEvent)->Unit(benchmark::kMillisecond);

void BM_PlainGameHandlerCall(benchmark::State& state) {
    BM_Route<&Routes::plainGame>(state);
}
BENCHMARK(BM_PlainGameHandlerCall)->Unit(benchmark::kMillisecond);

// Reaching a run's singleton by type, as every Instance() does, with as many others made
// before it as a started client has; next to reading a pointer kept at hand.
template <int N>
struct Other {
    int value = N;
};
template <int... N>
void makeOthers(engine::Runtime& rt, std::integer_sequence<int, N...>) {
    (rt.singleton<Other<N>>(), ...);
}

void BM_InstanceLookup(benchmark::State& state) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    makeOthers(rt, std::make_integer_sequence<int, 48>{});
    QVGameEventManager::Instance();
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            QVGameEventManager* m = &QVGameEventManager::Instance();
            benchmark::DoNotOptimize(m);
        }
    }
    perEvent(state);
}
BENCHMARK(BM_InstanceLookup)->Unit(benchmark::kMillisecond);

// The same for a singleton whose Instance() asks the runtime, as every other one does:
// Runtime::current().singleton<T>(), the last of 49 made. The lookup is kept out of line,
// as it is in the Instance() functions of the other folders.
[[gnu::noinline]] Other<47>& otherInstance() {
    return engine::Runtime::current().singleton<Other<47>>();
}

void BM_RuntimeSingletonLookup(benchmark::State& state) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    QVGameEventManager::Instance();
    makeOthers(rt, std::make_integer_sequence<int, 48>{});
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            Other<47>* o = &otherInstance();
            benchmark::DoNotOptimize(o);
        }
    }
    perEvent(state);
}
BENCHMARK(BM_RuntimeSingletonLookup)->Unit(benchmark::kMillisecond);

void BM_PointerAtHand(benchmark::State& state) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    QVGameEventManager* kept = &QVGameEventManager::Instance();
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            QVGameEventManager* m = kept;
            benchmark::DoNotOptimize(m);
            benchmark::ClobberMemory();
        }
    }
    perEvent(state);
}
BENCHMARK(BM_PointerAtHand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        // Real times are in ns per kEvents events.
        auto ns = [&](const char* name) { return t[name] / kEvents; };
        // The ratios are measured in pairs, a batch of the route and one of the plain call in
        // turns, so that a machine changing speed moves both sides alike.
        constexpr int kBatch = 10'000;
        std::printf(
            "\nper event (%d events a run in the table; ratios: batches of %d of the route and of\n"
            "the plain call in turns, 1001 rounds, the median of the rounds' ratios, 'rounds':\n"
            "the first and the ninth tenth)\n",
            kEvents, kBatch);
        Routes r;
        auto paired = [&](const char* what, const char* routeName, const char* plainName,
                          void (Routes::*route)(int), void (Routes::*plain)(int),
                          const char* routeText, const char* ratioText, double goal) {
            if (!reporter.has(routeName) || !reporter.has(plainName)) return;
            const bench::Paired p =
                bench::measurePaired([&] { (r.*route)(kBatch); }, [&] { (r.*plain)(kBatch); });
            std::printf("  %-38s %8.2f ns\n", routeText, ns(routeName));
            std::printf("  %-38s %8.2f ns\n", "plain call of the same handler:", ns(plainName));
            std::printf("  %s: rounds %.2fx-%.2fx\n", what, p.low, p.high);
            bench::printRatio(ratioText, p.ratio, goal);
        };
        paired("action events", "BM_ActionEventsOfTwoIdsToRoot", "BM_PlainActionHandlerCall",
               &Routes::actionToRoot, &Routes::plainAction,
               "two ids in turn, child to root handler:", "  action events of two ids / plain call",
               2.0);
        paired("game event by id", "BM_GameEventFiredById", "BM_PlainGameHandlerCall",
               &Routes::gameFiredById, &Routes::plainGame,
               "game event by text id, one listener:", "  game event by text id / plain call", 2.0);
        paired("game event, new object", "BM_GameEventFiredAsNewEvent", "BM_PlainGameHandlerCall",
               &Routes::gameFiredAsNewEvent, &Routes::plainGame,
               "game event as a new event object:", "  game event as a new event / plain call",
               3.0);
        benchmark::DoNotOptimize(r.w.receiver.sum);
        if (reporter.has("BM_InstanceLookup") && reporter.has("BM_PointerAtHand")) {
            const double lookup = ns("BM_InstanceLookup");
            const double kept = ns("BM_PointerAtHand");
            std::printf("  Instance() among 49 singletons:       %8.2f ns\n", lookup);
            std::printf("  the pointer kept at hand:             %8.2f ns\n", kept);
            std::printf("  Instance() / pointer at hand:         %8.2fx\n", lookup / kept);
            if (reporter.has("BM_RuntimeSingletonLookup")) {
                const double other = ns("BM_RuntimeSingletonLookup");
                std::printf("  another singleton's Instance():       %8.2f ns\n", other);
                std::printf("  its Instance() / pointer at hand:     %8.2fx\n", other / kept);
            }
        }
    });
}
