// Skill hit tests: 100 area tests a frame (half circles of radius 3, half boxes of 2 by 6, at
// random centres and directions) over 500 monsters in the area of interest, with the target
// rule for each candidate, online (the hits are listed, nothing is shown). The reference is
// the same geometry on a flat array of 500 ground rectangles without actors or rules: what
// the tests cost beyond the raw arithmetic. Prints the cost per test and the ratio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "WarriorRows.h"
#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorModule.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/BoxTest.h"
#include "combat/CombatModule.h"
#include "combat/MagicSkillProcesser.h"
#include "combat/SkillDamageManager.h"
#include "combat/SkillVo.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/Define.h"
#include "foundation/MathUtils.h"
#include "fx/ShadowHelper.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneModule.h"

namespace {

// Two benchmarks run one fixed set of shots over one fixed set of ground points, so their times
// can be divided. shots() and places() each seed their own generator, which gives both sides
// identical input on every run. The first benchmark builds a Field and sends the shots through
// SkillDamageManager; the second turns the points into bare rectangles and tests those in a loop.
// Both pass their hit and allocation totals to perTest, and main prints the ratio once they have
// run.
constexpr int kActors = 500;
constexpr int kTests = 100;
// Side of the square that centres and monsters are drawn from, centred on the origin: x and z run
// from -30 to 30.
constexpr float kField = 60;

// Only the box shots use dir; both benchmarks test a circle shot by its centre and radius alone.
struct Shot {
    glm::vec3 center;
    glm::vec3 dir;
    bool circle;
};

std::vector<Shot> shots() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-kField / 2, kField / 2);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    std::vector<Shot> list;
    for (int i = 0; i < kTests; ++i) {
        // The angle is drawn first, and the braced list below evaluates left to right, so x is
        // drawn before z. Changing the order of the draws changes every shot. The direction has
        // length 1: angle 0 gives (0, 0, 1). Even indexes are circles, so the 100 shots split into
        // 50 of each kind.
        const float a = angle(random);
        list.push_back({{at(random), 0, at(random)}, {std::sin(a), 0, std::cos(a)}, i % 2 == 0});
    }
    return list;
}

// The seed differs from the one in shots(), so the monsters do not stand on the shot centres.
std::vector<glm::vec3> places() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(-kField / 2, kField / 2);
    std::vector<glm::vec3> list;
    for (int i = 0; i < kActors; ++i) list.push_back({at(random), 0, at(random)});
    return list;
}

// A game scene with the real area of interest holding 500 monsters, and the hero.
struct Field {
    // The member initialisers have run before this body starts, so the runtime and the empty skill
    // already exist here.
    Field() : runtime(std::make_unique<engine::ManualClock>()) {
        engine::Log::setConsoleEnabled(false);
        bench::addWarriorRows();
        actor::ActorModule::install();
        scene::SceneModule::install();
        combat::CombatModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        actor::QVAOIComponent::Implement([] { return std::make_shared<actor::AOIComponent>(); });
        auto row = std::make_shared<data::TplSceneData>();
        row->id = 9001;
        row->scene_type = 1;
        // The row goes into the table before setSceneData names its id below.
        data::CTplSceneData::mDictData[9001] = row;
        engine::Object& host = runtime.world().createObject("GameScene");
        auto& scene = host.addBehaviour<scene::SceneBase>();
        scene.setSceneData(scene::SceneBase::SCENE_TYPE_TEST, 9001);
        scene.isLoaded = true;
        scene::LevelManager::Instance().curScene(scene);
        actor::ActorInterpreter::setMode(1);
        // The pointer is dereferenced at once, so a current area of interest must exist by now;
        // its maker is registered above, before the scene is created.
        actor::AOIComponent& aoi = *actor::AOIComponent::current();
        auto heroVo = record(actor::ActorVo::TYPE_HERO, 1);
        heroVo->pvpMode = foundation::Define::PVP_MODE_ALL;
        heroVo->targetType = -1;
        hero = actor::QVActorFactory::instPlayer(heroVo, true, true, {}, 0);
        actor::QVActorManager::Instance().activeHero(hero);
        int id = 100;
        for (glm::vec3 p : places()) {
            // The id is raised before use, so the monsters get 101 to 600 and none shares the
            // hero's 1.
            actor::Actor* m = actor::QVActorFactory::instRemoteRole(
                record(actor::ActorVo::TYPE_MONSTER, ++id), 0, 0, 0, false, {});
            // Placed before entering, so the area of interest receives each monster at its final
            // point.
            m->transform().setPosition(p);
            aoi.enterScene(m);
        }
        runtime.step(1.0 / 30);
        auto tpl = std::make_shared<data::TplSkill>();
        tpl->id = 50101;
        skill->initializeVO(tpl, nullptr, false, true, false);
    }
    // The one id fills long_id, obj_id and the text instId, so it has to fit in 32 bits.
    static std::shared_ptr<actor::ActorVo> record(int32_t type, int64_t id) {
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = type;
        vo->long_id = id;
        vo->obj_id = static_cast<int32_t>(id);
        vo->instId = std::to_string(id);
        vo->tplRes = data::CTplChaRes::GetTpl(301);
        vo->hp = vo->hp_max = 1000;
        return vo;
    }

    // Declared first and so destroyed last, after the skill. hero is a plain pointer that Field
    // never releases.
    engine::Runtime runtime;
    actor::Actor* hero = nullptr;
    std::shared_ptr<combat::SkillVo> skill = std::make_shared<combat::SkillVo>();
};

void perTest(benchmark::State& state, std::size_t hits, std::uint64_t allocations) {
    const double tests = static_cast<double>(state.iterations()) * kTests;
    // A rate that is then inverted gives time per test: 1,000 tests in 0.002 s come out as 2
    // microseconds. The value is held in seconds, and the console adds the scale.
    state.counters["ns_per_test"] =
        benchmark::Counter(tests, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One iteration is one frame of 100 shots, so this is the sum of hits over all the shots of a
    // frame.
    state.counters["hits_per_frame"] = static_cast<double>(hits) / state.iterations();
    state.counters["allocs_per_test"] = static_cast<double>(allocations) / tests;
}

// 100 hit tests over the 500 actors of the area of interest.
void BM_HitTests100x500(benchmark::State& state) {
    // Built before the timed loop, so its cost is not measured. The library may call this function
    // several times while it settles the iteration count, and each call builds a new Field.
    Field field;
    const auto list = shots();
    const combat::SkillActionData sad;
    std::size_t hits = 0;
    // Runs before the allocation counter is read, so what these first tests allocate is not
    // counted. Every shot is fired as a circle here, the box shots too.
    for (const Shot& s : list)  // warm
        combat::SkillDamageManager::doAoeCircle(field.skill.get(), 0, field.hero, 3, s.center, sad,
                                                1);
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        for (const Shot& s : list) {
            const combat::SkillHit hit =
                s.circle ? combat::SkillDamageManager::doAoeCircle(field.skill.get(), 0, field.hero,
                                                                   3, s.center, sad, 1)
                         : combat::SkillDamageManager::doAoeFront(field.skill.get(), 0, field.hero,
                                                                  2, 6, 0, s.center, s.dir, sad, 1);
            // The list belongs to the manager and is not part of the returned hit, so its size is
            // read straight after the test that filled it.
            hits += combat::SkillDamageManager::objIdList().size();
            benchmark::DoNotOptimize(hit);
        }
    }
    perTest(state, hits, bench::g_allocations.load() - before);
}
BENCHMARK(BM_HitTests100x500)->Unit(benchmark::kMicrosecond);

// The reference: the same tests as raw geometry over a flat array of 500 rectangles.
void BM_RawGeometry100x500(benchmark::State& state) {
    std::vector<foundation::Rect> rects;
    // Each rectangle is 1.5 by 0.5 and centred on its point, with world z stored in y: a point at
    // x 10, z 4 covers x 9.25 to 10.75 and y 3.75 to 4.25.
    for (glm::vec3 p : places()) rects.push_back({p.x - 0.75f, p.z - 0.25f, 1.5f, 0.5f});
    const auto list = shots();
    std::size_t hits = 0;
    std::vector<uint32_t> ids;
    // A shot adds each rectangle at most once, so this capacity is never exceeded. clear() keeps
    // it, and the list therefore allocates nothing inside the counted part.
    ids.reserve(kActors);
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        for (const Shot& s : list) {
            ids.clear();
            if (s.circle) {
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const foundation::Rect& r = rects[i];
                    const float dx = r.x + r.width / 2 - s.center.x;
                    const float dz = r.y + r.height / 2 - s.center.z;
                    // A cheap rejection on squared distance, 6 units from centre to centre. A
                    // rectangle reaches only about 0.79 from its centre, so one touching the
                    // circle of radius 3 lies within 3.79 and is never lost here. Offsets 5 and 4
                    // give 41 and are skipped; 3 and 4 give 25 and go on to the exact test.
                    if (dx * dx + dz * dz > 36) continue;
                    if (foundation::MathUtils::circleIntersects(r, s.center, 3))
                        ids.push_back(static_cast<uint32_t>(i));
                }
            } else {
                // The box depends only on the shot, so it is built once and reused for all 500
                // rectangles.
                const auto box = combat::BoxTest::getBoxTest(s.dir, s.center, 2, 6);
                for (std::size_t i = 0; i < rects.size(); ++i)
                    if (box.intersect(rects[i])) ids.push_back(static_cast<uint32_t>(i));
            }
            hits += ids.size();
            // Makes the list's storage visible to the optimiser as used, so that filling it is not
            // dropped as dead work.
            benchmark::DoNotOptimize(ids.data());
        }
    }
    perTest(state, hits, bench::g_allocations.load() - before);
}
BENCHMARK(BM_RawGeometry100x500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        // The two names must match the registered benchmark functions letter for letter; rename
        // them together.
        r.ratio("100 hit tests over the area of interest over raw geometry", "BM_HitTests100x500",
                "BM_RawGeometry100x500");
    });
}
