// The area of interest under load: 250 other players and 250 monsters enter through one
// area-of-interest message, decoded from its bytes and handed to the scene's component, built
// by the interpreter through the builders by kind into actors with the real controllers,
// skills, fight states and buffs, their models asked of the built sample packages through
// their manifest as the client asks. Then frames at 60 per second in which every actor gets a
// move and a property change once a second: each frame one message with the moves and the
// hit-point changes of a sixtieth of the actors, decoded and applied before the frame is
// stepped. The cost of such a frame once all actors are built stands against the 16.7 ms of a
// frame and the goal of 1 ms; the reference is the frame of the same 500 actors without any
// message, so the ratio is what the server's traffic adds (decoding, the component, the
// interpreter and the behaviours played). The entering itself, from the message's bytes to
// every actor built and through its first frame, stands against its goal of 3 ms, and the
// same actors leaving again through the server's messages stand beside it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationCounter.h"
#include "AoiWire.h"
#include "BenchSupport.h"
#include "GameScene.h"
#include "ProjectorShadows.h"
#include "SampleContentRun.h"
#include "WarriorRows.h"
#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreterCore.h"
#include "actor/ActorModule.h"
#include "actor/ModelObject.h"
#include "actor/QVActorManager.h"
#include "combat/CombatModule.h"
#include "control/ControlModule.h"
#include "data/CDataMgr.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "foundation/PropertyDefine.h"
#include "fx/ShadowHelper.h"
#include "net/G2C_Scene_AOI.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "scene/SceneModule.h"

namespace {

constexpr int kPlayers = 250;
constexpr int kMonsters = 250;
constexpr int kActors = kPlayers + kMonsters;
constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr int64_t kFirstId = 1'000'000;
constexpr int kSceneId = 1001;          // the sample town
constexpr const char* kWolf = "20001";  // the sample wolf
// Frames that entering everyone through one message takes at most, lists and builds together.
constexpr int kEnterFrames = 12;
constexpr double kBudgetMs = 1000.0 / kFramesPerSecond;
constexpr double kGoalMs = 1.0;
constexpr double kEnterGoalMs = 3.0;

int64_t idOf(int i) {
    return kFirstId + i;
}

// Where actor i stands at second s: a small square walk around its spawn.
float walkX(int i, int s) {
    return static_cast<float>(i % 25) * 4.0f + static_cast<float>(s % 4 == 1 || s % 4 == 2);
}
float walkZ(int i, int s) {
    return static_cast<float>(i / 25) * 4.0f + static_cast<float>(s % 4 >= 2);
}

std::vector<uint8_t> enterBody() {
    aoiwire::Body body;
    for (int i = 0; i < kActors; ++i) {
        if (i < kPlayers)
            body.players.push_back(bench::aoiPlayer(idOf(i), i, walkX(i, 0), walkZ(i, 0)));
        else
            body.monsters.push_back(bench::aoiMonster(idOf(i), kWolf, walkX(i, 0), walkZ(i, 0)));
    }
    return aoiwire::encode(body);
}

// The message of frame f of second s: the moves and the hit points of the actors whose turn
// it is.
std::vector<uint8_t> frameBody(int f, int s) {
    aoiwire::Body body;
    body.synTime = s * kFramesPerSecond + f;
    for (int i = f; i < kActors; i += kFramesPerSecond) {
        const uint8_t kind = i < kPlayers ? 8 : 2;
        body.moves.push_back({idOf(i), kind, body.synTime, 0, 0, walkX(i, s + 1), walkZ(i, s + 1),
                              static_cast<float>((s * 90) % 360)});
        aoiwire::Change change;
        change.id = idOf(i);
        change.type = kind;
        change.flag = 1;
        change.props.entries = {
            {foundation::PropertyDefine::Hp_crt, std::int64_t(1000 - (s % 100))}};
        body.changes.push_back(change);
    }
    return aoiwire::encode(body);
}

// A runtime on the built sample packages with the actor, scene, skill and control modules
// installed, the packages' manifest and the tables loaded as the client loads them, a loaded
// game scene with its area-of-interest component, and the clock that steps the interpreter.
// The monsters are the sample wolves (row 20001) and the players wear the sample swordsman,
// so every actor's model is found in the packages and loads as on the road.
struct Game {
    Game() {
        bench::registerPropertySymbols();
        actor::ActorModule::install();
        scene::SceneModule::install();
        combat::CombatModule::install();
        control::ControlModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        if (!stepUntil([&] { return manifest->IsDone(); })) fail("the packages' manifest");
        // Every actor is made from the original actor template, as after the client's
        // start-up.
        ResourceManager& resources = ResourceManager::instance();
        resources.startRoutine(resources.PreLoad());
        if (!stepUntil([&] { return resources.GetOriginalActorTemplate() != nullptr; }))
            fail("the original actor template");
        data::CDataMgr::InitAllTpl();
        if (!stepUntil([] { return data::CDataMgr::HasInit(); })) fail("the tables");
        bench::addSampleWarriorRows();
        scene = &bench::enterGameScene(runtime.world(), kSceneId);
    }

    template <class Done>
    bool stepUntil(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) runtime.step(kFrame);
        return done();
    }
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "aoi_frame: %s did not load\n", what);
        std::exit(1);
    }

    void deliver(const std::vector<uint8_t>& bytes) {
        net::G2C_Scene_AOI message;
        message.unpackFormBuffer(bytes);
        net::QVGameContext::Instance()->lookupActionEvent(message);
    }

    // Delivers the message of everyone entering and steps until every actor is built and has
    // had its first frame (its start, update and late update, where its model is asked for).
    // Gives the frames stepped.
    int enter(const std::vector<uint8_t>& bytes) {
        deliver(bytes);
        int frames = 0;
        while (liveActors() < kActors && frames < kEnterFrames) {
            runtime.step(kFrame);
            ++frames;
        }
        runtime.step(kFrame);
        return frames + 1;
    }
    // Enters everyone and steps on until every list of the message is through.
    void enterAll() {
        for (int frames = enter(enterBody()); frames < kEnterFrames; ++frames) runtime.step(kFrame);
    }
    std::size_t liveActors() const { return actor::QVActorManager::Instance().actorCount(); }
    // How many actors' models have loaded from the packages.
    std::size_t modelsLoaded() const {
        std::size_t n = 0;
        for (actor::Actor* a : actor::QVActorManager::Instance().actors()) {
            const actor::ModelObject* model = a->MetaModelObject();
            n += model != nullptr && model->isLoaded;
        }
        return n;
    }

    bench::SampleContentRun content{"aoi", GC_CONTENT_PACKAGES};
    engine::Runtime& runtime = content.runtime();
    scene::SceneBase* scene = nullptr;
};

// 500 actors entering through one message: its decoding and the frames until all are built
// and have had their first frame. The frames after, which only move the actors, are the
// frame benchmarks' part.
void BM_AoiEnter500(benchmark::State& state) {
    std::size_t built = 0;
    std::size_t loaded = 0;
    int frames = 0;
    std::uint64_t allocations = 0;
    const std::vector<uint8_t> bytes = enterBody();  // the server's bytes, made untimed
    for (auto _ : state) {
        state.PauseTiming();
        {
            Game game;
            const std::uint64_t before = bench::g_allocations.load();
            state.ResumeTiming();
            frames = game.enter(bytes);
            state.PauseTiming();
            allocations += bench::g_allocations.load() - before;
            built = game.liveActors();
            // The models the entering asked for, once they have had their frames to load.
            game.stepUntil([&] { return game.modelsLoaded() == built; });
            loaded = game.modelsLoaded();
        }
        state.ResumeTiming();
    }
    state.counters["actors_built"] = static_cast<double>(built);
    state.counters["models_loaded"] = static_cast<double>(loaded);
    state.counters["frames"] = frames;
    state.counters["allocs_per_actor"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kActors);
}
// Ten enterings a repetition: one entering is short and its spread on a busy machine large.
BENCHMARK(BM_AoiEnter500)->Unit(benchmark::kMillisecond)->Iterations(10);

// The server's bytes of everyone leaving. A list counts its entries in a byte, so the
// players go in one message and the monsters in the next, sent back to back.
std::vector<std::vector<uint8_t>> leaveBodies() {
    std::vector<std::vector<uint8_t>> messages;
    for (const auto& [from, to, kind] :
         {std::tuple{0, kPlayers, 8}, std::tuple{kPlayers, kActors, 2}}) {
        aoiwire::Body body;
        for (int i = from; i < to; ++i)
            body.remove.push_back({idOf(i), static_cast<std::uint8_t>(kind)});
        messages.push_back(aoiwire::encode(body));
    }
    return messages;
}

// The same 500 actors leaving, once entered, built and loaded: the two messages' decoding
// and the frames until no actor is left.
void BM_AoiLeave500(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> messages = leaveBodies();
    std::size_t left = 0;
    int frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Game game;
            game.enterAll();
            game.stepUntil([&] { return game.modelsLoaded() == game.liveActors(); });
            const std::uint64_t before = bench::g_allocations.load();
            state.ResumeTiming();
            for (const auto& bytes : messages) game.deliver(bytes);
            for (frames = 0; game.liveActors() > 0 && frames < kEnterFrames; ++frames)
                game.runtime.step(kFrame);
            state.PauseTiming();
            allocations += bench::g_allocations.load() - before;
            left = game.liveActors();
        }
        state.ResumeTiming();
    }
    state.counters["actors_left"] = static_cast<double>(left);
    state.counters["frames"] = frames;
    state.counters["allocs_per_actor"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kActors);
}
BENCHMARK(BM_AoiLeave500)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of 500 actors in view with the server's traffic: a move and a property change for
// each actor once a second.
void BM_AoiFrame(benchmark::State& state) {
    Game game;
    game.enterAll();
    std::vector<std::vector<uint8_t>> seconds[4];
    for (int s = 0; s < 4; ++s)
        for (int f = 0; f < kFramesPerSecond; ++f) seconds[s].push_back(frameBody(f, s));
    // A second of traffic to warm up.
    for (int f = 0; f < kFramesPerSecond; ++f) {
        game.deliver(seconds[0][f]);
        game.runtime.step(kFrame);
    }
    const std::uint64_t before = bench::g_allocations.load();
    int frame = 0;
    for (auto _ : state) {
        const int s = 1 + (frame / kFramesPerSecond) % 3;
        game.deliver(seconds[s][frame % kFramesPerSecond]);
        game.runtime.step(kFrame);
        ++frame;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    state.counters["live_actors"] = static_cast<double>(game.liveActors());
    state.counters["pending_messages"] =
        static_cast<double>(actor::AOIComponent::current()->pendingMessages());
}
BENCHMARK(BM_AoiFrame)->Unit(benchmark::kMicrosecond);

// The reference: the frame of the same 500 actors without any message.
void BM_AoiQuietFrame(benchmark::State& state) {
    Game game;
    game.enterAll();
    for (int f = 0; f < kFramesPerSecond; ++f) game.runtime.step(kFrame);
    for (auto _ : state) game.runtime.step(kFrame);
    state.counters["live_actors"] = static_cast<double>(game.liveActors());
}
BENCHMARK(BM_AoiQuietFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        r.ratio("500 actors' frame with traffic over the same frame without", "BM_AoiFrame",
                "BM_AoiQuietFrame");
        if (r.has("BM_AoiFrame")) {
            const double ms = r.times["BM_AoiFrame"] / 1e6;
            std::printf("%-62s %8.3f ms = %.1f%% of the %.1f ms frame\n",
                        "frame with 500 actors in view and their traffic", ms,
                        100.0 * ms / kBudgetMs, kBudgetMs);
            bench::printRatio("that frame over the 1 ms goal", ms / kGoalMs, 1.0);
            if (r.has("BM_AoiQuietFrame")) {
                const double quiet = r.times["BM_AoiQuietFrame"] / 1e6;
                std::printf("%-62s %8.3f ms (the actors' own frame: %.3f ms)\n",
                            "what the traffic adds to the frame", ms - quiet, quiet);
            }
        }
        // Google Benchmark names a benchmark with fixed iterations after them.
        const std::string enter = "BM_AoiEnter500/iterations:10";
        if (r.has(enter)) {
            const double ms = r.times[enter] / 1e6;
            std::printf("%-62s %8.3f ms\n", "500 actors entering through one message, built", ms);
            bench::printRatio("that entering over the 3 ms goal", ms / kEnterGoalMs, 1.0);
        }
        const std::string leave = "BM_AoiLeave500/iterations:3";
        if (r.has(leave)) {
            std::printf("%-62s %8.3f ms\n", "the same 500 actors leaving, gone",
                        r.times[leave] / 1e6);
            r.ratio("that leaving over the entering", leave, enter);
        }
    });
}
