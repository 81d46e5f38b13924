// The skill timelines: 200 actors, each playing 2 skills of 30 event nodes, stepped at 60
// steps a second through their skill managers, with the heap allocations a step makes once
// warm (the goal is none). The events are of a type without executor, so what is measured is
// the runner itself: every node of every skill in progress is stepped each frame. Printed
// after the table: the cost of one node step.
//
// Then the sample skill file of content/ (written from its source form as the package builder
// writes it) parsed whole, next to a memcpy of its bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "actor/Actor.h"
#include "actor/ActorModule.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/CombatModule.h"
#include "combat/SkillInfo.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "control/ControlModule.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplSkill.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "fx/ShadowHelper.h"
#include "skill_builder/SkillFileWriter.h"

namespace {

using json = skillfile::SkillFileWriter::json;

constexpr int kActors = 200;
constexpr int kSkillsPerActor = 2;
constexpr int kNodesPerSkill = 30;
constexpr float kStep = 1.0f / 60;

// Six endless roots of four children each: 30 nodes that keep the skill in progress, the
// roots firing every 0.1 s and each child three times.
json timeline(int32_t id) {
    json events = json::array();
    for (int r = 0; r < 6; ++r) {
        json root{{"type", "Flow"},  {"name", "root"},  {"time", 0.05 * r},
                  {"endLess", true}, {"interval", 0.1}, {"children", json::array()}};
        for (int c = 0; c < 4; ++c)
            root["children"].push_back(json{{"type", "Flow"},
                                            {"name", "child"},
                                            {"time", 0.1 + 0.05 * c},
                                            {"times", 3},
                                            {"interval", 0.2}});
        events.push_back(std::move(root));
    }
    return json{{"id", id}, {"events", std::move(events)}};
}

std::vector<uint8_t> sampleFile() {
    std::ifstream in(std::string(GC_SOURCE_DIR) + "/content/config/skill_cfg.json");
    return skillfile::SkillFileWriter::build(
        json::parse(std::string(std::istreambuf_iterator<char>(in), {})));
}

// A runtime with the actor, skill and control modules, the two timelines loaded and 200
// monsters each playing both.
struct Scene {
    Scene() : runtime(std::make_unique<engine::ManualClock>()) {
        engine::Log::setConsoleEnabled(false);
        auto body = std::make_shared<data::TplChaRes>();
        body->id = 301;
        body->cha_mod = "m301";
        data::CTplChaRes::mDictData[301] = body;
        auto bare = std::make_shared<data::TplSkill>();
        bare->id = combat::SkillManager::TMP_SKILL_TPL;
        data::CTplSkill::mDictData[bare->id] = bare;
        actor::ActorModule::install();
        combat::CombatModule::install();
        control::ControlModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        json source{{"skills", json::array({timeline(1), timeline(2)})}};
        if (!combat::SkillResourcesManager::getInstance().loadBytes(
                skillfile::SkillFileWriter::build(source)))
            std::abort();
        for (int i = 0; i < kActors; ++i) {
            auto vo = std::make_shared<actor::ActorVo>();
            vo->type = actor::ActorVo::TYPE_MONSTER;
            vo->long_id = i + 1;
            vo->tplRes = data::CTplChaRes::GetTpl(301);
            vo->hp = vo->hp_max = 1000;
            actor::Actor* a = actor::QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
            actor::QVActorManager::Instance().addActor(a);
            actors.emplace_back(a);
            auto* skills = dynamic_cast<combat::SkillManager*>(a->skillMgr);
            if (skills == nullptr) std::abort();
            managers.push_back(skills);
            for (int32_t config = 1; config <= kSkillsPerActor; ++config) {
                auto skill = skills->loadSkillTmp(config);
                skills->useSkillTest(*skill, nullptr, {});
                playing.push_back(std::move(skill));
            }
        }
    }
    ~Scene() { actor::QVActorManager::Instance().removeAll(true); }

    void step() {
        for (combat::SkillManager* m : managers) m->update(kStep);
    }
    std::size_t inProgress() const {
        std::size_t n = 0;
        for (const combat::SkillManager* m : managers) n += m->executor.currentSkillList.size();
        return n;
    }

    engine::Runtime runtime;
    std::vector<engine::Ref<actor::Actor>> actors;
    std::vector<combat::SkillManager*> managers;
    std::vector<std::shared_ptr<combat::SkillVo>> playing;
};

// One step of every actor's skill manager.
void BM_SkillTimelinesStep(benchmark::State& state) {
    Scene scene;
    for (int warm = 0; warm < 60; ++warm) scene.step();
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) scene.step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::g_allocations.load() - before) / steps;
    state.counters["skills_in_progress"] = static_cast<double>(scene.inProgress());
    state.counters["ns_per_node_step"] =
        benchmark::Counter(steps * kActors * kSkillsPerActor * kNodesPerSkill,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (scene.inProgress() != static_cast<std::size_t>(kActors * kSkillsPerActor))
        state.SkipWithError("a skill ended");
}
BENCHMARK(BM_SkillTimelinesStep)->Unit(benchmark::kMicrosecond);

// The sample skill file read whole into a table.
void BM_SampleSkillFileParse(benchmark::State& state) {
    const std::vector<uint8_t> bytes = sampleFile();
    for (auto _ : state) {
        auto table = combat::readSkillFile(bytes);
        if (!table) state.SkipWithError("the sample file does not read");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SampleSkillFileParse)->Unit(benchmark::kMicrosecond);

// The reference: a copy of the same bytes.
void BM_SampleSkillFileMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> bytes = sampleFile();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SampleSkillFileMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        const int nodes = kActors * kSkillsPerActor * kNodesPerSkill;
        if (r.has("BM_SkillTimelinesStep"))
            std::printf("\n%-62s %8.2f ns\n", "one node step (200 actors x 2 skills x 30 nodes)",
                        r.times["BM_SkillTimelinesStep"] / nodes);
        std::printf("%-62s %8s\n", "goal: allocations per step once warm", "0");
        bench::printRatioHeading();
        r.ratio("the sample skill file parsed over a memcpy of its bytes",
                "BM_SampleSkillFileParse", "BM_SampleSkillFileMemcpy");
    });
}
