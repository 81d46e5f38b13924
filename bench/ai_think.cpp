// The client AI of a crowd in the sample town: monsters with the attack behaviour and the hero
// in hang play, all in the scene's area of interest. Each frame every actor's AI runs once
// (the lock-target search, then its behaviour's think); that work alone is timed, the rest of
// the frame (movement, bodies, fight states) runs untimed in between.
//
// - The cost per actor-frame for 75, 150 and 300 monsters, and its growth from 75 to 300
//   (goal: at most 1.5x, the cost of one actor's AI does not grow with the crowd).
// - The reference: each actor's nearest-monster question answered by one plain pass over the
//   others' positions, the least any search without an index does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "SampleContentRun.h"
#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/SkillManager.h"
#include "control/AiBase.h"
#include "control/AiManager.h"
#include "control/ControlModule.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "foundation/Define.h"
#include "foundation/TimeManager.h"
#include "res/ResourceManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneModule.h"

namespace {

constexpr int kFrames = 150;
constexpr float kDt = 1.0f / 30;
constexpr int kSceneId = 3101;

// The town loaded as a level, a game scene with its area of interest, and walkable points.
struct Town {
    bench::SampleContentRun content{"ai", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    std::vector<glm::vec3> points;
    bool ok = false;

    Town() {
        actor::ActorModule::install();
        scene::SceneModule::install();
        control::ControlModule::install();
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
        actor::QVAOIComponent::Implement([] { return std::make_shared<actor::AOIComponent>(); });
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        frames([&] { return manifest->IsDone(); });
        auto level = ResourceManager::LoadLevel("Scene/Levels/Town", false, [](float) {});
        if (!level || !frames([&] { return level->IsDone(); })) return;
        if (!engine::Navigation::mesh()) return;
        auto row = std::make_shared<data::TplSceneData>();
        row->id = kSceneId;
        row->scene_type = 1;
        data::CTplSceneData::mDictData[kSceneId] = row;
        auto& scene = rt->world().createObject("GameScene").addBehaviour<scene::SceneBase>();
        scene.setSceneData(scene::SceneBase::SCENE_TYPE_TEST, kSceneId);
        scene.isLoaded = true;
        scene::LevelManager::Instance().curScene(scene);
        foundation::TimeManager::initMgr();
        engine::Random random(42);
        while (points.size() < 400) {
            const glm::vec3 p(random.range(1.0f, 127.0f), 0.5f, random.range(1.0f, 127.0f));
            engine::NavMeshHit hit;
            if (engine::Navigation::samplePosition(p, hit, 0.6f)) points.push_back(hit.position);
        }
        ok = true;
    }
    template <class Done>
    bool frames(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) rt->step(kDt);
        return done();
    }
};

Town& town() {
    static Town t;
    return t;
}

std::shared_ptr<actor::ActorVo> record(int32_t type, int64_t id, int aiType) {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->type = type;
    vo->speed = 5000;
    vo->long_id = id;
    vo->obj_id = static_cast<int32_t>(id);
    vo->hp = vo->hp_max = 1000000;
    vo->aiType = aiType;
    vo->pvpMode = foundation::Define::PVP_MODE_ALL;
    return vo;
}

// The hero in hang play and `monsters` monsters with the attack behaviour, entered in the area
// of interest; their AI is run by the benchmark, not by their own frame.
std::vector<actor::Actor*> crowd(Town& t, int monsters) {
    std::vector<actor::Actor*> actors;
    actor::AOIComponent& aoi = *actor::AOIComponent::current();
    actor::Actor* hero = actor::QVActorFactory::instPlayer(
        record(actor::ActorVo::TYPE_HERO, 1, control::AiBase::AI_BHV_HERO), true, false, nullptr,
        0);
    hero->transform().setPosition(t.points[0]);
    actor::QVActorManager::Instance().activeHero(hero);
    hero->ActCtrl->manual->setHang(true, {}, false);
    actors.push_back(hero);
    for (int i = 0; i < monsters; ++i) {
        actor::Actor* m = actor::QVActorFactory::instMonster(
            record(actor::ActorVo::TYPE_MONSTER, 1000 + i, control::AiBase::AI_BHV_ATTACK),
            nullptr);
        m->transform().setPosition(t.points[static_cast<std::size_t>(1 + i)]);
        aoi.enterScene(m);
        actors.push_back(m);
    }
    for (actor::Actor* a : actors) a->aiActive = false;
    t.rt->step(kDt);
    return actors;
}

// The monsters leave the area of interest (and end); the hero, first in the list, ends too.
void release(Town& t, std::vector<actor::Actor*>& actors) {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < actors.size(); ++i) ids.push_back(actors[i]->actorVo->instId);
    engine::Object::destroy(&actors[0]->object());
    if (actor::AOIComponent* aoi = actor::AOIComponent::current())
        for (const std::string& id : ids) aoi->leaveScene(id, true, true);
    actors.clear();
    t.rt->step(kDt);
}

void BM_CrowdAiThink(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    const int monsters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<actor::Actor*> actors = crowd(t, monsters);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            for (actor::Actor* a : actors)
                if (control::IAiManager* ai = a->AiMgr()) ai->update(kDt);
            state.PauseTiming();
            t.rt->step(kDt);
            state.ResumeTiming();
        }
        state.PauseTiming();
        release(t, actors);
        state.ResumeTiming();
    }
    const double actorFrames = static_cast<double>(state.iterations()) * (monsters + 1) * kFrames;
    state.counters["ns_per_actor_frame"] =
        benchmark::Counter(actorFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdAiThink)
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The floor: the same actors' positions, and for each actor once a frame the nearest other
// one found by one pass over them all.
void BM_NearestByOnePass(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    const int monsters = static_cast<int>(state.range(0));
    std::vector<glm::vec3> at(t.points.begin(), t.points.begin() + monsters + 1);
    std::size_t found = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (std::size_t i = 0; i < at.size(); ++i) {
                float best = 1000;
                std::size_t bestIndex = i;
                for (std::size_t j = 0; j < at.size(); ++j) {
                    if (j == i) continue;
                    const float d = glm::distance(at[i], at[j]);
                    if (d < best) {
                        best = d;
                        bestIndex = j;
                    }
                }
                found += bestIndex;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    const double actorFrames = static_cast<double>(state.iterations()) * (monsters + 1) * kFrames;
    state.counters["ns_per_actor_frame"] =
        benchmark::Counter(actorFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NearestByOnePass)->Arg(75)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        // The time per actor-frame of the first run whose name begins so.
        const auto perActor = [&](const std::string& prefix, int monsters) {
            for (const auto& [name, ns] : r.times)
                if (name.rfind(prefix, 0) == 0) return ns / ((monsters + 1) * kFrames);
            return 0.0;
        };
        const double at75 = perActor("BM_CrowdAiThink/75/", 75);
        const double at150 = perActor("BM_CrowdAiThink/150/", 150);
        const double at300 = perActor("BM_CrowdAiThink/300/", 300);
        std::printf("AI per actor-frame: 75 monsters %.0f ns, 150 %.0f ns, 300 %.0f ns\n", at75,
                    at150, at300);
        if (at75 > 0 && at300 > 0)
            bench::printRatio("AI per actor-frame, 300 monsters / 75 (goal <= 1.50x)", at300 / at75,
                              1.5);
        const double pass300 = perActor("BM_NearestByOnePass/300", 300);
        if (pass300 > 0 && at300 > 0)
            bench::printRatio("AI per actor-frame at 300 / one plain nearest pass",
                              at300 / pass300);
    });
}
