// Server messages applied to a running world: the game environment as start-up wires it, a
// loaded game scene with its area-of-interest component, a hero and two monsters spawned by
// a normal area message. The input is a run of messages, each a byte that chooses the id (the
// area of interest, skill uses, hits, chain skills, effect results, revives, state changes,
// special effects, owner changes, pick-ups, cool-downs and buffs), a big-endian 16-bit
// length and that many body bytes; each goes through the client's message handler as the
// frame reader hands it over (a body it cannot read fails only with WireReadError), and the
// world runs frames between them. Whatever arrives, every actor stands at a finite position.
// After each input the spawned actors leave again, so the world does not grow; the hero
// starts each input where it first stood. A message may end the hero (a death while the
// interpreter is offline disposes of it), so the hero is held by a weak handle and made again
// when it is gone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "boot/GameInit.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/PropertyCatalogue.h"
#include "foundation/QVPropertySymbol.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TimeManager.h"
#include "net/CNetRecvMsg.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
#include "net/WireReadError.h"
#include "net/ZXStreamWriter.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"

namespace {

using W = net::Utils::ZXStreamWriter;

constexpr std::int16_t kIds[] = {372, 402,  403, 412, 414,  512, 390,
                                 391, 1702, 383, 413, 1501, 1502};
constexpr std::int64_t kHero = 7000001;
constexpr std::int64_t kMonsters[] = {1000000, 1000001};

// Never destroyed: its teardown at exit would meet the process's own statics gone.
engine::Runtime* g_runtime = nullptr;
engine::Ref<actor::Actor> g_hero;

template <class Table>
typename Table::Row& addRow(std::int32_t id) {
    auto row = std::make_shared<typename Table::Row>();
    row->id = id;
    Table::mDictData[id] = row;
    return const_cast<typename Table::Row&>(*Table::mDictData[id]);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) g_runtime->step(1.0 / 30);
}

void handle(std::int16_t id, std::span<const std::uint8_t> bytes) {
    net::MemoryStreamEx body;
    body.write(bytes);
    try {
        net::GameServerNetController::HandleMessage({id, &body});
    } catch (const net::WireReadError&) {
        // the frame reader's guard logs it and goes on with the next frame
    }
}

// An area message whose only list is the given monsters, alive at finite places.
std::vector<std::uint8_t> spawnMonsters() {
    net::MemoryStreamEx s;
    W::writeInt32(s, 1);
    for (int list = 0; list < 3; ++list) W::writeByte(s, 0);  // removed, dead, players
    W::writeByte(s, static_cast<int32_t>(std::size(kMonsters)));
    float at = 3.0f;
    for (const std::int64_t id : kMonsters) {
        W::writeInt64(s, id);
        W::writeStr(s, "20001");
        W::writeStr(s, "wolf");
        W::writeFloat(s, at);
        W::writeFloat(s, at + 1.0f);
        W::writeFloat(s, 1.0f);
        W::writeFloat(s, 0.0f);
        W::writeInt64(s, 1200);
        W::writeInt64(s, 1200);
        W::writeInt32(s, 3);
        W::writeStr(s, "");
        W::writeInt16(s, 3000);
        W::writeByte(s, 0);  // states
        W::writeByte(s, 0);  // buffs
        W::writeInt64(s, 0);
        W::writeByte(s, 1);
        at += 4.0f;
    }
    for (int list = 0; list < 7; ++list) W::writeByte(s, 0);
    return s.toArray();
}

// An area message removing every live actor but the hero.
std::vector<std::uint8_t> removeAllButHero() {
    std::vector<std::int64_t> ids;
    if (actor::AOIComponent* aoi = actor::AOIComponent::current()) {
        for (actor::Actor* a : aoi->getActors()) {
            if (a == g_hero.get() || !a->actorVo || ids.size() == 255) continue;
            ids.push_back(a->actorVo->long_id);
        }
    }
    net::MemoryStreamEx s;
    W::writeInt32(s, 1);
    W::writeByte(s, static_cast<int32_t>(ids.size()));
    for (const std::int64_t id : ids) {
        W::writeInt64(s, id);
        W::writeByte(s, 2);
    }
    for (int list = 0; list < 10; ++list) W::writeByte(s, 0);
    return s.toArray();
}

bool finite(const actor::Actor& a) {
    const glm::vec3 p = a.transform().position();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void checkWorld() {
    if (actor::Actor* hero = g_hero.get(); hero != nullptr && !finite(*hero)) __builtin_trap();
    if (actor::AOIComponent* aoi = actor::AOIComponent::current())
        for (actor::Actor* a : aoi->getActors())
            if (!finite(*a)) __builtin_trap();
}

void makeHero() {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->type = actor::ActorVo::TYPE_HERO;
    vo->long_id = kHero;
    vo->obj_id = static_cast<std::int32_t>(kHero);
    vo->instId = std::to_string(kHero);
    vo->tplRes = data::CTplChaRes::GetTpl(301);
    vo->name = "hero";
    vo->hp = vo->hp_max = 800;
    vo->cachePos = {30.0f, 0.0f, 40.0f};
    g_hero = actor::QVActorFactory::instPlayer(vo, true, true, {}, 0);
    if (actor::Actor* hero = g_hero.get()) actor::QVActorManager::Instance().activeHero(hero);
    frames(3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_runtime = new engine::Runtime(std::make_unique<engine::ManualClock>());
    for (const auto& entry : foundation::PropertyCatalogue::entries())
        foundation::QVPropertySymbolContext::AddPropertySymbol(
            entry.id, std::string(entry.name),
            std::string(foundation::QVPropertySymbol::typeName(entry.type)), "", "");
    RunTimeEnv::initGameEnv();

    auto& body = addRow<data::CTplChaRes>(301);
    body.name = "warrior";
    body.cha_mod = "hero_m";
    body.center = "1000|2000|1500|500";
    auto& wolf = addRow<data::CTplMonster>(20001);
    wolf.res = 301;
    wolf.level = 5;
    wolf.name = "wolf";
    wolf.move_speed = 3;
    addRow<data::CTplSceneData>(1001).scene_type = 1;

    engine::Object& host = g_runtime->world().createObject("GameScene");
    auto& scene = host.addBehaviour<scene::SceneBase>();
    scene.setSceneData(scene::SceneBase::SCENE_TYPE_TEST, 1001);
    scene.isLoaded = true;
    scene::LevelManager::Instance().curScene(scene);
    scene::SceneDataManager::statics().sceneLoaded = true;
    foundation::TimeManager::initMgr();

    makeHero();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (g_runtime == nullptr) return 0;
    // The scene has no ground: the hero starts every input where it first stood.
    if (!g_hero) makeHero();
    if (actor::Actor* hero = g_hero.get()) hero->transform().setPosition({30.0f, 0.0f, 40.0f});
    handle(372, spawnMonsters());
    frames(12);
    std::size_t at = 0;
    for (int messages = 0; messages < 16 && at + 3 <= size; ++messages) {
        const std::int16_t id = kIds[data[at] % std::size(kIds)];
        const std::size_t length =
            std::min<std::size_t>((data[at + 1] << 8) | data[at + 2], size - at - 3);
        handle(id, std::span<const std::uint8_t>(data + at + 3, length));
        at += 3 + length;
        frames(2);
        checkWorld();
    }
    frames(12);
    checkWorld();
    handle(372, removeAllButHero());
    frames(4);
    return 0;
}
