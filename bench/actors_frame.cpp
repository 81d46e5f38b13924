// The actors' frame: 500 actors (other players, monsters and NPCs, with their controllers,
// AI, skills, fight states and buffs from the real modules) are created, stepped for 600
// frames and disposed; then the cost of one frame of 500 live actors, with the heap
// allocations it makes. The reference is the engine's frame over 500 objects whose behaviours
// have an update and a late update that do nothing: what the frame loop itself costs per
// object. Prints the cost per actor-frame and the ratio after the table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "WarriorRows.h"
#include "actor/Actor.h"
#include "actor/ActorModule.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/CombatModule.h"
#include "control/ControlModule.h"
#include "data/tpl/CTplBuff.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "fx/ShadowHelper.h"

namespace {

constexpr int kActors = 500;
constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 30;

void addRows() {
    bench::addWarriorRows();
    auto npc = std::make_shared<data::TplMonster>();
    npc->id = 3000;
    npc->res = 301;
    npc->ai_type = 3004;
    npc->move_speed = 2000;
    data::CTplMonster::mDictData[3000] = npc;
    auto buff = std::make_shared<data::TplBuff>();
    buff->id = 71;
    buff->buff_type = 3;
    buff->buff_time = 60'000'000;
    data::CTplBuff::mDictData[71] = buff;
}

// A runtime with the actor, skill and control modules installed.
struct Scene {
    Scene() : runtime(std::make_unique<engine::ManualClock>()) {
        engine::Log::setConsoleEnabled(false);
        addRows();
        actor::ActorModule::install();
        combat::CombatModule::install();
        control::ControlModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
    }

    // A third each of other players, monsters and NPCs, each with one long buff, registered.
    std::vector<engine::Ref<actor::Actor>> populate() {
        std::vector<engine::Ref<actor::Actor>> made;
        made.reserve(kActors);
        for (int i = 0; i < kActors; ++i) {
            actor::Actor* a = nullptr;
            if (i % 3 == 2) {
                auto vo = std::make_shared<actor::ActorVo>();
                vo->fillNativeDataNPC(3000);
                vo->instId = std::to_string(i) + "_NPC";
                a = actor::QVActorFactory::instNpc(vo);
            } else {
                auto vo = std::make_shared<actor::ActorVo>();
                vo->type = i % 3 == 0 ? actor::ActorVo::TYPE_PLAYER : actor::ActorVo::TYPE_MONSTER;
                vo->long_id = i + 1;
                vo->tplRes = data::CTplChaRes::GetTpl(301);
                vo->weaponStr = "501|hand_r";
                vo->hp = vo->hp_max = 1000;
                a = actor::QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
            }
            a->buffComponent()->addBuff(71, 0, false);
            actor::QVActorManager::Instance().addActor(a);
            made.emplace_back(a);
        }
        return made;
    }

    engine::Runtime runtime;
};

// Behaviours with an update and a late update that do nothing.
class Idle : public engine::Behaviour {
protected:
    void onUpdate() override { benchmark::ClobberMemory(); }
    void onLateUpdate() override { benchmark::ClobberMemory(); }
};

void perActorFrame(benchmark::State& state, double frames) {
    state.counters["ns_per_actor_frame"] = benchmark::Counter(
        frames * kActors, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 500 actors created, 600 frames stepped, all disposed.
void BM_ActorsCreateUpdateDispose(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        auto actors = scene.populate();
        for (int f = 0; f < kFrames; ++f) scene.runtime.step(kFrame);
        actor::QVActorManager::Instance().removeAll(true);
        scene.runtime.step(kFrame);
        benchmark::DoNotOptimize(actors.front().get());
    }
    perActorFrame(state, static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_ActorsCreateUpdateDispose)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of 500 live actors once every model has loaded.
void BM_ActorsFrame(benchmark::State& state) {
    Scene scene;
    auto actors = scene.populate();
    for (int warm = 0; warm < 5; ++warm) scene.runtime.step(kFrame);
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) scene.runtime.step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    perActorFrame(state, frames);
    state.counters["live_actors"] =
        static_cast<double>(actor::QVActorManager::Instance().actorCount());
}
BENCHMARK(BM_ActorsFrame)->Unit(benchmark::kMicrosecond);

// The reference: one frame of 500 objects with an idle update and late update.
void BM_BareObjectsFrame(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < kActors; ++i) engine::Object::create("o").addBehaviour<Idle>();
    for (int warm = 0; warm < 5; ++warm) runtime.step(kFrame);
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) runtime.step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    perActorFrame(state, frames);
}
BENCHMARK(BM_BareObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        r.ratio("500 live actors' frame over 500 idle objects' frame", "BM_ActorsFrame",
                "BM_BareObjectsFrame");
        std::printf("%-62s %8s\n", "goal: allocations per frame once built", "0");
    });
}
