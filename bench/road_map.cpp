// The map part of the road under a crowd: the forest map loaded from the built sample
// packages with its tables, skills and effects, the hero standing in it, and 500 actors in
// view (250 other players, 250 monsters) entered through the server's area-of-interest
// messages. Every actor walks all the time: the server sends each one a move once a second
// (to the other end of its beat), spread over the second's frames, with a hit-point change.
// 50 of them fight in 25 pairs: once a second each fighter uses a skill on its partner and a
// fifth of a second later the server's hit answer arrives, so the combat display shows the
// numbers and bars and the skills play their effects and sounds.
//
// The server's messages are framed as the game server sends them and read by the client's
// own frame reader, which hands each to the client's message handling (decoding, the area of
// interest, the interpreter, the skills and the server damage path). Then the frame runs:
// the actors' motion, controllers, fight states, skills and models, animation, physics, the
// effects and sounds, the scene and the clock. 600 frames at a fixed 60 frames a second, one
// thread.
//
// Prints the cost per frame against the 16.7 ms of a frame and the goal of 1 ms, and the five
// costliest parts of the frame. Each part is timed by the benchmark itself: markers in the
// frame's behaviour lists and hooks (placed first and last in their phase) and timed wraps of
// the clock's frame steps and of the message handler read a steady clock where one part ends
// and the next begins.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "AoiWire.h"
#include "BenchSupport.h"
#include "GameScene.h"
#include "ProjectorShadows.h"
#include "SampleContentRun.h"
#include "UiRoot.h"
#include "WarriorRows.h"
#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "actor/TailProxy.h"
#include "combat/CombatModule.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "control/ActorCtrl.h"
#include "control/ActorNPCCtrl.h"
#include "control/ActorRemoteCtrl.h"
#include "control/ActorShowCtrl.h"
#include "control/AiBase.h"
#include "control/AiManager.h"
#include "control/ControlModule.h"
#include "control/IActorCtrl.h"
#include "control/IAiManager.h"
#include "data/CDataMgr.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/EventDefine.h"
#include "foundation/PropertyDefine.h"
#include "foundation/TimeManager.h"
#include "fx/CameraCtrl.h"
#include "fx/Effect.h"
#include "fx/FxModule.h"
#include "fx/ShadowHelper.h"
#include "fx/SoundFxManager.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/G2C_Scene_AOI.h"
#include "net/G2C_Skill_Process.h"
#include "net/G2C_Use_Skill.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"
#include "net/QVSkillInfo.h"
#include "net/ZXStreamWriter.h"
#include "res/ResourceManager.h"
#include "scene/SceneModule.h"

namespace {

constexpr int kPlayers = 250;
constexpr int kMonsters = 250;
constexpr int kActors = kPlayers + kMonsters;
constexpr int kPairs = 25;  // 50 fighters
constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr int kFrames = 600;
constexpr double kBudgetMs = 1000.0 / kFramesPerSecond;
constexpr double kGoalMs = 1.0;
constexpr int kSceneId = 2001;  // the forest
constexpr std::int64_t kHeroId = 1;
constexpr std::int64_t kFirstId = 1'000'000;
constexpr int kColumns = 25;
constexpr float kBeat = 3.0f;  // how far each actor walks along x, there and back
constexpr int kHitDelay = 12;  // frames from a skill use to its hit answer
constexpr int kPlayerSkill = 101;
constexpr int kMonsterSkill = 201;

std::int64_t idOf(int i) {
    return kFirstId + i;
}
bool isPlayer(int i) {
    return i < kPlayers;
}

// Where actor i stands at the start of second s: rows of 25 on the forest's flat half, each
// actor walking to the other end of its beat every second.
float beatX(int i, int s) {
    return 2.0f + static_cast<float>(i % kColumns) * 2.4f + (s % 2 == 1 ? kBeat : 0.0f);
}
float beatZ(int i) {
    return 2.0f + static_cast<float>(i / kColumns) * 1.4f;
}

// ---------------------------------------------------------------------------------------
// The parts of a frame and their timer.

enum Part {
    kNet,          // the frame reader cutting the received bytes into messages
    kMessages,     // message handling: decoding, area of interest, interpreter, skills, hits
    kInterpreter,  // the interpreter's frame step (queued behaviours, waiting records)
    kEffectsStep,  // the sound manager's and the tail effects' frame steps
    kPhysics,      // the fixed steps: the physics scene
    kScene,        // the scene, its camera and the clock
    kUi,           // the UI: the root, the view manager, the main view
    kActorsFrame,  // the rest of the actors' frame: models, animation, buffs, components
    kMotion,       // the actors' movement controllers: paths, steps, character controllers
    kFightStates,  // the actors' fight-state machines
    kSkills,       // the actors' skill managers: skill timelines, cool-downs
    kAi,           // the actors' AI
    kFight,        // what the fight made: numbers, bars, effects; and the routines
    kAnimation,    // the animation step
    kDraw,         // before-draw and image hooks: cameras, shadows, combat sprites
    kEngine,       // the rest: the frame's start, input, between the phases
    kPartCount,
};

constexpr std::array<const char*, kPartCount> kPartNames = {
    "network frame reader",
    "message handling (decode, area of interest, skills, hits)",
    "interpreter step",
    "sound and tail-effect steps",
    "physics fixed steps",
    "scene, camera, clock and package loads",
    "UI (root, view manager, main view)",
    "actors' frame otherwise (models, animation, buffs, components)",
    "actors' motion (controllers, paths, character controllers)",
    "actors' fight states",
    "actors' skills",
    "actors' AI",
    "fight's numbers, bars and effects; routines",
    "animation step",
    "before-draw and image hooks",
    "frame start, input, between phases",
};

// Time goes to the part that runs now until the next mark says which part runs next.
class PartTimer {
public:
    using Clock = std::chrono::steady_clock;

    void start(Part p) {
        current_ = p;
        if (counting_) last_ = Clock::now();
    }
    void mark(Part next) {
        if (counting_) {
            const Clock::time_point now = Clock::now();
            spent_[current_] += now - last_;
            last_ = now;
        }
        current_ = next;
    }
    // Runs f as part p and goes back to the part that ran before.
    template <class F>
    void within(Part p, F&& f) {
        if (!counting_) {
            f();
            return;
        }
        const Part outer = current_;
        mark(p);
        f();
        mark(outer);
    }
    // Reading the clock where the parts change costs time of its own, so only the run that
    // shares the frame out turns it on.
    void setCounting(bool on) { counting_ = on; }
    double seconds(Part p) const { return std::chrono::duration<double>(spent_[p]).count(); }

private:
    std::array<Clock::duration, kPartCount> spent_{};
    Clock::time_point last_{};
    Part current_ = kEngine;
    bool counting_ = false;
};

PartTimer& timer() {
    static PartTimer t;
    return t;
}

// Marks where its place in the update and late-update lists begins a part.
class PartMark : public engine::Behaviour {
public:
    Part part = kEngine;

protected:
    void onUpdate() override { timer().mark(part); }
    void onLateUpdate() override { timer().mark(part); }
};

void addPartMark(Part part, const char* name) {
    engine::Object& o = engine::Object::create(name);
    o.setSurvivesSceneChange(true);
    o.addBehaviour<PartMark>().part = part;
}

// Hooks marking where the hook phases begin and end. The first ones are added before
// anything else hooks in, the last ones once the map runs.
void addFirstHooks(engine::World& world) {
    world.addHook(engine::FrameHook::Input, [] { timer().mark(kEngine); });
    world.addHook(engine::FrameHook::FixedStep, [] { timer().mark(kPhysics); });
    world.addHook(engine::FrameHook::Animation, [] { timer().mark(kAnimation); });
    world.addHook(engine::FrameHook::BeforeDraw, [] { timer().mark(kDraw); });
    world.addHook(engine::FrameHook::Image, [] { timer().mark(kDraw); });
}
void addLastHooks(engine::World& world) {
    world.addHook(engine::FrameHook::FixedStep, [] { timer().mark(kEngine); });
    world.addHook(engine::FrameHook::Animation, [] { timer().mark(kEngine); });
    world.addHook(engine::FrameHook::BeforeDraw, [] { timer().mark(kEngine); });
    world.addHook(engine::FrameHook::Image, [] { timer().mark(kEngine); });
}

// The clock's frame steps as start-up installs them, each timed as its part.
void timeFrameSteps() {
    using Step = foundation::TimeManager::FrameStep;
    foundation::TimeManager::setFrameStep(Step::ActorInterpreter, [](float dt) {
        timer().within(kInterpreter, [dt] { actor::ActorInterpreter::update(dt); });
    });
    foundation::TimeManager::setFrameStep(Step::SoundFx, [](float) {
        timer().within(kEffectsStep, [] { fx::SoundFxManager::update(); });
    });
    foundation::TimeManager::setFrameStep(Step::TailProxy, [](float dt) {
        timer().within(kEffectsStep, [dt] { actor::TailProxy::updateProxy(dt); });
    });
}

// The real kind, with its frame's update timed as part P.
template <class Base, Part P>
class Timed : public Base {
public:
    void update(float deltaTime) override {
        timer().within(P, [&] { Base::update(deltaTime); });
    }
};

// A movement controller, with its update and its late update (the body's move) timed.
template <class Base>
class TimedCtrl : public Timed<Base, kMotion> {
public:
    void lateUpdate(float deltaTime) override {
        timer().within(kMotion, [&] { Base::lateUpdate(deltaTime); });
    }
};

// The actors' parts as the modules make them, each with its update timed.
void timeActorParts() {
    combat::ISkillManager::Implement(
        [] { return std::make_unique<Timed<combat::SkillManager, kSkills>>(); });
    combat::IFightStateMachine::Implement(
        [] { return std::make_shared<Timed<combat::FightStateMachineComponent, kFightStates>>(); });
    control::IAiManager::Implement(
        [] { return std::make_unique<Timed<control::AiManager, kAi>>(); });
    control::IActorCtrl::Implement([](int ctrlType) -> std::unique_ptr<control::IActorCtrl> {
        switch (ctrlType) {
            case control::IActorCtrl::CTRL_LOCAL:
                return std::make_unique<TimedCtrl<control::ActorCtrl>>();
            case control::IActorCtrl::CTRL_REMOTE:
                return std::make_unique<TimedCtrl<control::ActorRemoteCtrl>>();
            case control::IActorCtrl::CTRL_SHOW:
                return std::make_unique<TimedCtrl<control::ActorShowCtrl>>();
            case control::IActorCtrl::CTRL_NPC:
                return std::make_unique<TimedCtrl<control::ActorNPCCtrl>>();
            default:
                return nullptr;
        }
    });
}

// ---------------------------------------------------------------------------------------
// The server's side: its messages framed as it sends them.

class ServerFrames {
public:
    void add(std::int16_t id, const net::MemoryStreamEx& body) {
        const std::vector<std::uint8_t> frame = writer_.MakeStream(id, &body);
        bytes_.insert(bytes_.end(), frame.begin(), frame.end());
    }
    void add(std::int16_t id, const std::vector<std::uint8_t>& body) {
        const std::vector<std::uint8_t> frame = writer_.MakeStream(id, body);
        bytes_.insert(bytes_.end(), frame.begin(), frame.end());
    }
    std::vector<std::uint8_t> take() { return std::exchange(bytes_, {}); }

private:
    net::NetStreamWriter writer_;
    std::vector<std::uint8_t> bytes_;
};

// Who fights whom: pair k is player k and the monster in the same column of the first
// monster row; the player strikes at frame 2k of each second, the monster half a second
// later.
struct Strike {
    int caster;
    int target;
    int skill;
};
std::vector<Strike> strikesAt(int frameOfSecond) {
    std::vector<Strike> out;
    for (int k = 0; k < kPairs; ++k) {
        const int player = k;
        const int monster = kPlayers + k;
        if (frameOfSecond == (2 * k) % kFramesPerSecond)
            out.push_back({player, monster, kPlayerSkill});
        if (frameOfSecond == (2 * k + kFramesPerSecond / 2) % kFramesPerSecond)
            out.push_back({monster, player, kMonsterSkill});
    }
    return out;
}

void writeUseSkill(ServerFrames& out, const Strike& s, int second) {
    net::MemoryStreamEx body;
    net::QVSkillInfo info;
    info.skillid = std::to_string(s.skill);
    info.skillid2 = "0";
    info.targetId = idOf(s.target);
    info.skillposX = beatX(s.target, second);
    info.skillposY = beatZ(s.target);
    info.posX = beatX(s.caster, second);
    info.posY = beatZ(s.caster);
    net::Utils::ZXStreamWriter::writeInt64(body, idOf(s.caster));
    info.pack(body);
    net::Utils::ZXStreamWriter::writeInt32(body, 1000);
    out.add(net::G2C_Use_Skill::MSG_ID, body);
}

void writeHits(ServerFrames& out, const std::vector<Strike>& strikes, int second) {
    if (strikes.empty()) return;
    using W = net::Utils::ZXStreamWriter;
    net::MemoryStreamEx body;
    W::writeByte(body, static_cast<std::int32_t>(strikes.size()));
    for (const Strike& s : strikes) {
        const std::int64_t damage = 40 + (second % 5) * 10;
        W::writeInt64(body, idOf(s.target));
        W::writeInt64(body, idOf(s.caster));
        W::writeInt64(body, 1000 - damage * (1 + second % 10));  // the hit points after it
        W::writeInt64(body, damage);
        W::writeInt32(body, s.skill);
        W::writeInt32(body, 0);
        W::writeInt32(body, 0);                       // damage phase
        W::writeByte(body, 0);                        // miss
        W::writeByte(body, second % 4 == 0 ? 1 : 0);  // critical
        W::writeInt32(body, 0);                       // buff
        W::writeByte(body, 0);
        W::writeFloat(body, beatX(s.target, second));
        W::writeFloat(body, beatZ(s.target));
    }
    out.add(net::G2C_Skill_Process::MSG_ID, body);
}

// The bytes the server sends in frame `frame` (counted from the first frame after everyone
// entered): the moves and hit points of the actors whose turn it is, the skill uses of this
// frame and the hits of the skill uses 12 frames ago.
std::vector<std::uint8_t> serverFrame(int frame) {
    const int second = frame / kFramesPerSecond;
    const int f = frame % kFramesPerSecond;
    ServerFrames out;
    aoiwire::Body body;
    body.synTime = frame;
    for (int i = f; i < kActors; i += kFramesPerSecond) {
        const std::uint8_t kind = isPlayer(i) ? 8 : 2;
        body.moves.push_back({idOf(i), kind, frame, 0, 0, beatX(i, second + 1), beatZ(i),
                              static_cast<float>(second % 2 == 0 ? 90 : 270)});
        aoiwire::Change change;
        change.id = idOf(i);
        change.type = kind;
        change.flag = 1;
        change.props.entries = {
            {foundation::PropertyDefine::Hp_crt, std::int64_t(1000 - (second % 10) * 20)}};
        body.changes.push_back(change);
    }
    out.add(net::G2C_Scene_AOI::MSG_ID, aoiwire::encode(body));
    for (const Strike& s : strikesAt(f)) writeUseSkill(out, s, second);
    const int struck = frame - kHitDelay;
    if (struck >= 0)
        writeHits(out, strikesAt(struck % kFramesPerSecond), struck / kFramesPerSecond);
    return out.take();
}

// Everyone entering, 100 at a time, each standing at the start of its beat.
std::vector<std::uint8_t> enterFrames() {
    ServerFrames out;
    for (int first = 0; first < kActors; first += 100) {
        aoiwire::Body body;
        for (int i = first; i < first + 100 && i < kActors; ++i) {
            if (isPlayer(i))
                body.players.push_back(bench::aoiPlayer(idOf(i), i, beatX(i, 0), beatZ(i)));
            else
                body.monsters.push_back(bench::aoiMonster(idOf(i), "20001", beatX(i, 0), beatZ(i)));
        }
        out.add(net::G2C_Scene_AOI::MSG_ID, aoiwire::encode(body));
    }
    return out.take();
}

// ---------------------------------------------------------------------------------------
// The client.

struct RoadMap {
    bench::SampleContentRun content{"road", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    net::CNetRecvMsgBuilder builder{[](const net::CNetRecvMsg& msg) {
        timer().within(kMessages, [&] { net::GameServerNetController::HandleMessage(msg); });
    }};
    net::NetStreamReader reader;
    actor::Actor* hero = nullptr;
    int frame = 0;  // frames since everyone entered
    std::string failure;

    RoadMap() {
        addPartMark(kScene, "PartMark.scene");
        addFirstHooks(rt->world());
        reader.HandleMessage(&builder);

        bench::registerPropertySymbols();
        actor::ActorModule::install();
        scene::SceneModule::install();
        combat::CombatModule::install();
        control::ControlModule::install();
        fx::FxModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        net::installMessageRegistration();
        foundation::EventDefine::registerActionEvents();
        timeFrameSteps();
        timeActorParts();

        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        frames([&] { return manifest->IsDone(); });
        data::CDataMgr::InitAllTpl();
        if (!frames([] { return data::CDataMgr::HasInit(); })) {
            fail("the tables");
            return;
        }
        dressPlayers();
        auto& skills = combat::SkillResourcesManager::getInstance();
        skills.loadConfig();
        if (!frames([&] { return skills.isComplete || skills.loadFailed; }) || !skills.isComplete) {
            fail("the skills");
            return;
        }
        auto level = ResourceManager::LoadLevel("Scene/Levels/Forest", false, [](float) {});
        if (!level || !frames([&] { return level->IsDone(); })) {
            fail("the forest");
            return;
        }
        if (!engine::Navigation::mesh()) {
            fail("the forest's navigation mesh");
            return;
        }
        bench::enterGameScene(rt->world(), kSceneId);
        fx::CameraCtrl* camera = fx::CameraCtrl::inst();
        if (camera == nullptr) {
            fail("the forest's camera");
            return;
        }

        addPartMark(kUi, "PartMark.ui");
        if (bench::loadUiRoot(*rt, kFrame, "road_map") == nullptr) {
            fail("the UI root");
            return;
        }
        ui::UIManager* views = bench::preloadViewManager(*rt, kFrame);
        views->OpenView("MainView", {});
        if (!frames([&] { return views->isOpened("MainView"); })) {
            fail("the main view");
            return;
        }

        addPartMark(kActorsFrame, "PartMark.actors");
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = actor::ActorVo::TYPE_HERO;
        vo->long_id = kHeroId;
        vo->obj_id = static_cast<std::int32_t>(kHeroId);
        vo->speed = 5000;
        vo->hp = vo->hp_max = 1000;
        vo->aiType = control::AiBase::AI_BHV_HERO;
        hero = actor::QVActorFactory::instPlayer(vo, true, false, nullptr, 0);
        hero->transform().setPosition({32, 0, 31});
        actor::QVActorManager::Instance().activeHero(hero);
        camera->setTarget(&hero->transform(), false);

        receive(enterFrames());
        for (int i = 0; i < 30; ++i) rt->step(kFrame);
        if (actor::QVActorManager::Instance().actorCount() < kActors) {
            fail("the actors entering");
            return;
        }
        // Three seconds of walking and fighting before the timing begins, so that the effect
        // pools have what the fight needs.
        for (int i = 0; i < 3 * kFramesPerSecond; ++i) step(serverFrame(frame++));
        addPartMark(kFight, "PartMark.fight");
        addLastHooks(rt->world());
        rt->step(kFrame);
    }

    // How many actors stand away from both ends of their beat.
    int walking() const {
        int n = 0;
        for (int i = 0; i < kActors; ++i) {
            const actor::Actor* a =
                actor::QVActorManager::Instance().getActor(std::to_string(idOf(i)));
            if (a == nullptr) continue;
            const float x = a->transform().position().x;
            if (std::abs(x - beatX(i, 0)) > 0.2f && std::abs(x - beatX(i, 1)) > 0.2f) ++n;
        }
        return n;
    }
    // How many fighters the server's hits have taken hit points from.
    int fightersHit() const {
        int n = 0;
        for (int k = 0; k < kPairs; ++k)
            for (int i : {k, kPlayers + k})
                if (const actor::Actor* a =
                        actor::QVActorManager::Instance().getActor(std::to_string(idOf(i))))
                    n += a->actorVo->hp < 1000;
        return n;
    }

    // The other players wear the sample swordsman's body and sword (rows 1001 and 5001) under
    // the rows their entries name.
    static void dressPlayers() {
        bench::addWarriorRows();
        for (auto [row, sample] : {std::pair{301, 1001}, std::pair{501, 5001}}) {
            auto dressed = std::make_shared<data::TplChaRes>(*data::CTplChaRes::GetTpl(sample));
            dressed->id = row;
            if (row == 301) dressed->weapon = "501|weapon_r";
            data::CTplChaRes::mDictData[row] = dressed;
        }
    }

    void fail(const char* what) { failure = std::string(what) + " did not load"; }
    bool ok() const { return failure.empty(); }

    template <class Done>
    bool frames(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) rt->step(kFrame);
        return done();
    }

    void receive(const std::vector<std::uint8_t>& bytes) {
        if (!reader.DidReadData(bytes.data(), bytes.size())) failure = "the stream broke";
    }

    // One frame: what arrived from the server, then the frame itself.
    void step(const std::vector<std::uint8_t>& bytes) {
        PartTimer& t = timer();
        t.start(kNet);
        receive(bytes);
        t.mark(kEngine);
        rt->step(kFrame);
        t.mark(kEngine);
    }
};

RoadMap& roadMap() {
    static RoadMap map;
    return map;
}

std::uint64_t g_partFrames = 0;
double g_allocationsPerFrame = 0;

// Frames [from, to) of the timed ones, kept out of line so that a profiler can tell them from
// the set-up.
[[gnu::noinline]] void playFrames(RoadMap& map, const std::vector<std::vector<std::uint8_t>>& sent,
                                  int from, int to) {
    for (int f = from; f < to; ++f) map.step(sent[f]);
}

// Runs 600 frames per iteration; the server's bytes for them are made beforehand, outside the
// time. With `parts`, the part timer shares the frames out.
void runFrames(benchmark::State& state, bool parts) {
    RoadMap& map = roadMap();
    if (!map.ok()) {
        state.SkipWithError(map.failure.c_str());
        return;
    }
    std::vector<std::vector<std::uint8_t>> sent(kFrames);
    std::uint64_t allocations = 0;
    int walking = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& bytes : sent) bytes = serverFrame(map.frame++);
        const std::uint64_t before = bench::g_allocations.load();
        timer().setCounting(parts);
        state.ResumeTiming();
        playFrames(map, sent, 0, kFramesPerSecond / 2);
        state.PauseTiming();
        walking = map.walking();
        state.ResumeTiming();
        playFrames(map, sent, kFramesPerSecond / 2, kFrames);
        state.PauseTiming();
        timer().setCounting(false);
        allocations += bench::g_allocations.load() - before;
        if (parts) g_partFrames += kFrames;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (!parts) g_allocationsPerFrame = static_cast<double>(allocations) / frames;
    state.counters["live_actors"] =
        static_cast<double>(actor::QVActorManager::Instance().actorCount());
    state.counters["walking"] = walking;
    state.counters["fighters_hit"] = map.fightersHit();
    if (!map.ok()) state.SkipWithError(map.failure.c_str());
}

// 600 frames of the map with 500 actors in view, all walking and 50 fighting.
void BM_RoadMap600Frames(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_RoadMap600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the part timer on, which shares the frame out (its clock reads cost a little
// time of their own).
void BM_RoadMap600FramesByPart(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_RoadMap600FramesByPart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        const std::string name = "BM_RoadMap600Frames/iterations:1";
        if (!r.has(name)) return;
        const double ms = r.times[name] / 1e6 / kFrames;
        bench::printRatioHeading();
        std::printf("%-62s %8.3f ms\n", "frame of the map, 500 actors in view, 50 fighting", ms);
        bench::printRatio("that frame over the 16.7 ms frame budget", ms / kBudgetMs);
        bench::printRatio("that frame over the 1 ms goal", ms / kGoalMs, 1.0);
        std::printf("%-62s %8.1f\n", "allocations per frame", g_allocationsPerFrame);
        if (g_partFrames == 0) return;

        // The parts' shares over every frame of the timed-parts run, applied to the frame.
        const PartTimer& t = timer();
        std::array<int, kPartCount> order{};
        double total = 0;
        for (int i = 0; i < kPartCount; ++i) {
            order[i] = i;
            total += t.seconds(static_cast<Part>(i));
        }
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return t.seconds(static_cast<Part>(a)) > t.seconds(static_cast<Part>(b));
        });
        std::printf(
            "\nThe five costliest parts of that frame (shares of %llu frames timed by "
            "part):\n",
            static_cast<unsigned long long>(g_partFrames));
        for (int i = 0; i < 5 && total > 0; ++i) {
            const double share = t.seconds(static_cast<Part>(order[i])) / total;
            std::printf("  %-60s %8.3f ms %5.1f%%\n", kPartNames[order[i]], share * ms,
                        100.0 * share);
        }
    });
}
