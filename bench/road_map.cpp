// The map part of the road under a crowd: the forest map loaded from the built sample
// packages with its tables, skills and effects, the script host started as the client starts
// it (its frame functions called every frame), the hero walking there and back across the
// forest, and n actors in view (half other players, half monsters) entered through the
// server's area-of-interest messages. Every actor walks all the time: the server sends each
// one a move once a second (to the other end of its beat), spread over the second's frames,
// with a hit-point change. Up to 50 of them fight in pairs: once a second each fighter uses a
// skill on its partner and a fifth of a second later the server's hit answer arrives, so the
// combat display shows the numbers and bars and the skills play their effects and sounds.
//
// The server's messages are framed as the game server sends them and read by the client's
// own frame reader, which hands each to the client's message handling (decoding, the area of
// interest, the interpreter, the skills and the server damage path). Then the frame runs:
// the actors' motion, controllers, fight states, skills and models, animation, physics, the
// effects and sounds, the scripts, the scene and the clock. Frames at a fixed 60 a second,
// one thread.
//
// The actors stand at the road's density (125 to 1,000 of them) or in a crowd 0.35 apart
// (2,000 to 10,000). For each count it prints the frame, the cost per actor (the curve), the
// longest frame and how many frames finished, against the reference of the same actors' frame
// without the server's traffic and against the goals; and for 500 actors the five costliest
// parts of the frame. Each part is timed by the benchmark itself: markers in the frame's
// behaviour lists and hooks (placed first and last in their phase) and timed wraps of the
// clock's frame steps and of the message handler read a steady clock where one part ends and
// the next begins.

#include <benchmark/benchmark.h>
#include <time.h>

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
#include "script/LuaManager.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr double kBudgetMs = 1000.0 / kFramesPerSecond;
constexpr int kSceneId = 2001;  // the forest
constexpr std::int64_t kHeroId = 1;
constexpr std::int64_t kFirstId = 1'000'000;
constexpr float kBeat = 3.0f;  // how far each actor walks along x, there and back
constexpr int kHitDelay = 12;  // frames from a skill use to its hit answer
constexpr int kPlayerSkill = 101;
constexpr int kMonsterSkill = 201;
// The hero walks there and back along the forest between these two points.
constexpr glm::vec3 kHeroWalk[2] = {{6.0f, 0.0f, 30.8f}, {58.0f, 0.0f, 30.8f}};

// How the actors in view stand: half of them other players, half monsters, in rows of
// `columns` from (2, 2), `apartX` and `apartZ` apart. The road's density is 25 to a row, 2.4
// apart along x and 1.4 between rows (1,000 of them fill the forest); a crowd stands 0.35
// apart both ways, in rows that keep it on the forest's lower half.
struct Layout {
    int actors = 500;
    float apartX = 2.4f;
    float apartZ = 1.4f;
    int columns = 25;

    static Layout road(int n) { return {n, 2.4f, 1.4f, 25}; }
    static Layout crowd(int n) { return {n, 0.35f, 0.35f, std::max(25, (n + 79) / 80)}; }
    bool operator==(const Layout&) const = default;

    int players() const { return actors / 2; }
    int pairs() const { return std::min(25, actors / 20); }  // up to 50 fighters
    // The frames timed: ten seconds of them up to 500 actors, fewer (whole seconds, at least
    // one) for more.
    int frames() const {
        return std::clamp(300'000 / actors / kFramesPerSecond, 1, 10) * kFramesPerSecond;
    }
    bool isCrowd() const { return apartX < 1.0f; }
};

Layout g_layout;

std::int64_t idOf(int i) {
    return kFirstId + i;
}
bool isPlayer(int i) {
    return i < g_layout.players();
}

// Where actor i stands at the start of second s, each actor walking to the other end of its
// beat every second.
float beatX(int i, int s) {
    return 2.0f + static_cast<float>(i % g_layout.columns) * g_layout.apartX +
           (s % 2 == 1 ? kBeat : 0.0f);
}
float beatZ(int i) {
    return 2.0f + static_cast<float>(i / g_layout.columns) * g_layout.apartZ;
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
    for (int k = 0; k < g_layout.pairs(); ++k) {
        const int player = k;
        const int monster = g_layout.players() + k;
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
    for (int i = f; i < g_layout.actors; i += kFramesPerSecond) {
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
    for (int first = 0; first < g_layout.actors; first += 100) {
        aoiwire::Body body;
        for (int i = first; i < first + 100 && i < g_layout.actors; ++i) {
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

engine::Routine preloadScripts(script::LuaManager& host, bool& done) {
    co_await host.Preload();
    done = true;
}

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
        // Every actor is made from the original actor template, as after the client's
        // start-up.
        ResourceManager& resources = ResourceManager::instance();
        resources.startRoutine(resources.PreLoad());
        if (!frames([&] { return resources.GetOriginalActorTemplate() != nullptr; })) {
            fail("the original actor template");
            return;
        }
        data::CDataMgr::InitAllTpl();
        if (!frames([] { return data::CDataMgr::HasInit(); })) {
            fail("the tables");
            return;
        }
        // The other players wear the sample swordsman's body and sword under the rows their
        // entries name.
        bench::addSampleWarriorRows();
        // The script host, started as the client starts it once the tables are in: its
        // packages preloaded, the state made and the scripts run in their order. From then on
        // it calls the scripts' frame functions every frame.
        script::LuaManager& scripts = script::LuaManager::instance();
        bool preloaded = false;
        scripts.startRoutine(preloadScripts(scripts, preloaded));
        if (!frames([&] { return preloaded; }) || !scripts.Init()) {
            fail("the scripts");
            return;
        }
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
        hero->transform().setPosition(kHeroWalk[0]);
        actor::QVActorManager::Instance().activeHero(hero);
        camera->setTarget(&hero->transform(), false);

        receive(enterFrames());
        for (int i = 0; i < 30; ++i) rt->step(kFrame);
        if (actor::QVActorManager::Instance().actorCount() <
            static_cast<std::size_t>(g_layout.actors)) {
            fail("the actors entering");
            return;
        }
        // Three seconds of walking and fighting before the timing begins (one for a crowd),
        // so that the effect pools have what the fight needs.
        const int warm = g_layout.actors > 1000 ? 1 : 3;
        for (int i = 0; i < warm * kFramesPerSecond; ++i) step(serverFrame(frame++));
        addPartMark(kFight, "PartMark.fight");
        addLastHooks(rt->world());
        rt->step(kFrame);
    }

    // How many actors stand away from both ends of their beat.
    int walking() const {
        int n = 0;
        for (int i = 0; i < g_layout.actors; ++i) {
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
        for (int k = 0; k < g_layout.pairs(); ++k)
            for (int i : {k, g_layout.players() + k})
                if (const actor::Actor* a =
                        actor::QVActorManager::Instance().getActor(std::to_string(idOf(i))))
                    n += a->actorVo->hp < 1000;
        return n;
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

    // One frame: what arrived from the server, then the frame itself. The hero, played by
    // the player, walks to the far end of its way whenever it has arrived.
    void step(const std::vector<std::uint8_t>& bytes) {
        PartTimer& t = timer();
        t.start(kNet);
        receive(bytes);
        t.mark(kEngine);
        walkHero();
        rt->step(kFrame);
        t.mark(kEngine);
    }
    void walkHero() {
        auto* ctrl = hero != nullptr ? dynamic_cast<control::ActorCtrl*>(hero->ActCtrl) : nullptr;
        if (ctrl == nullptr || ctrl->isPathMove) return;
        heroEnd = 1 - heroEnd;
        ctrl->goToPosition(kHeroWalk[heroEnd]);
        ++heroWalks;
    }

    int heroEnd = 0;
    int heroWalks = 0;  // ways the hero set out on
};

// The map of the layout the benchmark asks for; made anew when the layout changes. It goes
// before main returns, while what it runs on is still there.
std::unique_ptr<RoadMap> g_map;
Layout g_made;

RoadMap& roadMap(const Layout& layout) {
    if (!g_map || !(g_made == layout)) {
        g_map.reset();
        g_layout = g_made = layout;
        g_map = std::make_unique<RoadMap>();
    }
    return *g_map;
}

std::uint64_t g_partFrames = 0;
double g_partFrameMs = 0;  // the frame of the run the part timer shared out

// What a run of a layout measured.
struct Figures {
    Layout layout;
    double frameMs = 0;     // mean frame with the server's traffic
    double plainMs = 0;     // mean frame of the same actors without it
    double longestMs = 0;   // the longest frame of either
    int framesStepped = 0;  // frames that finished, of
    int framesAsked = 0;    // the frames asked for
    double allocationsPerFrame = 0;
};
std::vector<Figures> g_figures;

// This thread's processor time, milliseconds: on a machine shared with builds the frames are
// timed by the work they do, not by the time the thread waits for a core.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Frames [from, to) of the timed ones, kept out of line so that a profiler can tell them from
// the set-up; the longest frame's milliseconds into `longest`.
[[gnu::noinline]] void playFrames(RoadMap& map, const std::vector<std::vector<std::uint8_t>>& sent,
                                  int from, int to, double& longest, int& stepped) {
    for (int f = from; f < to; ++f) {
        const double start = cpuMs();
        map.step(sent[f]);
        longest = std::max(longest, cpuMs() - start);
        ++stepped;
    }
}

// The layout's frames: those with the server's traffic, made beforehand outside the time,
// then as many frames of the same actors with no traffic (the reference: what the actors'
// own frame costs, standing once they reach the end of their beat). With `parts`, the part
// timer shares the frames with traffic out.
void runFrames(benchmark::State& state, const Layout& layout, bool parts) {
    RoadMap& map = roadMap(layout);
    if (!map.ok()) {
        state.SkipWithError(map.failure.c_str());
        return;
    }
    const int frames = layout.frames();
    std::vector<std::vector<std::uint8_t>> sent(static_cast<std::size_t>(frames));
    const std::vector<std::vector<std::uint8_t>> quiet(static_cast<std::size_t>(frames));
    Figures fig;
    fig.layout = layout;
    int walking = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& bytes : sent) bytes = serverFrame(map.frame++);
        const std::uint64_t before = bench::g_allocations.load();
        timer().setCounting(parts);
        state.ResumeTiming();
        const double start = cpuMs();
        playFrames(map, sent, 0, kFramesPerSecond / 2, fig.longestMs, fig.framesStepped);
        state.PauseTiming();
        walking = map.walking();
        state.ResumeTiming();
        playFrames(map, sent, kFramesPerSecond / 2, frames, fig.longestMs, fig.framesStepped);
        const double end = cpuMs();
        state.PauseTiming();
        timer().setCounting(false);
        allocations += bench::g_allocations.load() - before;
        fig.frameMs = (end - start) / frames;
        if (parts) {
            g_partFrames += static_cast<std::uint64_t>(frames);
            g_partFrameMs = fig.frameMs;
        }
        if (!parts) {
            const double plainStart = cpuMs();
            playFrames(map, quiet, 0, frames, fig.longestMs, fig.framesStepped);
            fig.plainMs = (cpuMs() - plainStart) / frames;
            // The server's traffic goes on from where the actors stand now.
            map.frame += frames;
        }
        state.ResumeTiming();
    }
    fig.framesAsked = frames * static_cast<int>(state.iterations()) * (parts ? 1 : 2);
    fig.allocationsPerFrame =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * frames);
    state.counters["ms_per_frame"] = fig.frameMs;
    state.counters["us_per_actor"] = 1000.0 * fig.frameMs / layout.actors;
    state.counters["allocs_per_frame"] = fig.allocationsPerFrame;
    state.counters["live_actors"] =
        static_cast<double>(actor::QVActorManager::Instance().actorCount());
    state.counters["walking"] = walking;
    state.counters["fighters_hit"] = map.fightersHit();
    state.counters["hero_walks"] = map.heroWalks;
    if (!map.ok()) {
        state.SkipWithError(map.failure.c_str());
        return;
    }
    if (!parts) g_figures.push_back(fig);
}

// The map's frame with `n` actors in view at the road's density, all walking and up to 50
// fighting, the hero walking its way and the scripts running.
void BM_RoadMap(benchmark::State& state) {
    runFrames(state, Layout::road(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_RoadMap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000);

// The same with `n` actors in a crowd, 0.35 apart.
void BM_RoadMapCrowd(benchmark::State& state) {
    runFrames(state, Layout::crowd(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_RoadMapCrowd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000);

// The 500 actors' frame with the part timer on, which shares the frame out (its clock reads
// cost a little time of their own).
void BM_RoadMapByPart(benchmark::State& state) {
    runFrames(state, Layout::road(500), true);
}
BENCHMARK(BM_RoadMapByPart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runWithRatios(argc, argv, [](bench::RatioReporter&) {
        if (g_figures.empty()) return;
        std::sort(g_figures.begin(), g_figures.end(), [](const Figures& a, const Figures& b) {
            return a.layout.isCrowd() != b.layout.isCrowd() ? !a.layout.isCrowd()
                                                            : a.layout.actors < b.layout.actors;
        });
        std::printf(
            "\nThe map's frame, the scripts running and the hero walking, by the actors in view"
            "\n(processor time of the thread; reference: the same actors' frame without the"
            "\nserver's traffic):\n");
        std::printf("  %-7s %6s %10s %12s %12s %9s %11s %9s\n", "layout", "actors", "frame ms",
                    "us per actor", "reference ms", "ratio", "longest ms", "finished");
        double roadPerActor500 = 0;
        for (const Figures& f : g_figures) {
            const double perActor = 1000.0 * f.frameMs / f.layout.actors;
            if (!f.layout.isCrowd() && f.layout.actors == 500) roadPerActor500 = perActor;
            std::printf("  %-7s %6d %10.3f %12.3f %12.3f %8.2fx %11.2f %5d/%d\n",
                        f.layout.isCrowd() ? "crowd" : "road", f.layout.actors, f.frameMs, perActor,
                        f.plainMs, f.plainMs > 0 ? f.frameMs / f.plainMs : 0.0, f.longestMs,
                        f.framesStepped, f.framesAsked);
        }
        bench::printRatioHeading();
        for (const Figures& f : g_figures) {
            const double perActor = 1000.0 * f.frameMs / f.layout.actors;
            char what[96];
            if (!f.layout.isCrowd() && (f.layout.actors == 500 || f.layout.actors == 1000)) {
                const double goalMs = f.layout.actors == 500 ? 0.5 : 1.0;
                std::snprintf(what, sizeof what, "road, %d actors: frame over the %.1f ms goal",
                              f.layout.actors, goalMs);
                bench::printRatio(what, f.frameMs / goalMs, 1.0);
            }
            if (f.layout.isCrowd() && f.layout.actors == 2000) {
                bench::printRatio("crowd, 2000 actors: frame over the 4 ms goal", f.frameMs / 4.0,
                                  1.0);
            }
            if (f.layout.isCrowd() && roadPerActor500 > 0) {
                std::snprintf(what, sizeof what,
                              "crowd, %d actors: cost per actor over the road's at 500",
                              f.layout.actors);
                bench::printRatio(what, perActor / roadPerActor500, 2.0);
            }
            std::snprintf(what, sizeof what, "%s, %d actors: frame over the 16.7 ms budget",
                          f.layout.isCrowd() ? "crowd" : "road", f.layout.actors);
            bench::printRatio(what, f.frameMs / kBudgetMs);
        }
        for (const Figures& f : g_figures)
            if (!f.layout.isCrowd() && f.layout.actors == 500)
                std::printf("%-62s %8.1f\n", "allocations per frame, road, 500 actors",
                            f.allocationsPerFrame);
        if (g_partFrames == 0) return;

        // The parts' shares over every frame of the timed-parts run, applied to its frame.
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
            "\nThe five costliest parts of the road's frame with 500 actors (shares of %llu "
            "frames timed by part):\n",
            static_cast<unsigned long long>(g_partFrames));
        for (int i = 0; i < 5 && total > 0; ++i) {
            const double share = t.seconds(static_cast<Part>(order[i])) / total;
            std::printf("  %-60s %8.3f ms %5.1f%%\n", kPartNames[order[i]], share * g_partFrameMs,
                        100.0 * share);
        }
    });
    g_map.reset();
    return status;
}
