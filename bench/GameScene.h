#pragma once

// What the benchmarks of actors in a game scene share: the property names the server's
// messages use, the area-of-interest entries of other players and monsters as the server
// sends them, and a game scene with its area of interest and the clock, set up as the game
// enters one.

#include <cstdint>
#include <string>

#include "AoiWire.h"
#include "engine/World.h"
#include "foundation/PropertyCatalogue.h"
#include "foundation/QVPropertySymbol.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TimeManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"

namespace bench {

// Every property of the catalogue under its name and type, as the log-in hands them over.
inline void registerPropertySymbols() {
    foundation::QVPropertySymbolContext::Reset();
    for (const auto& entry : foundation::PropertyCatalogue::entries())
        foundation::QVPropertySymbolContext::AddPropertySymbol(
            entry.id, std::string(entry.name),
            std::string(foundation::QVPropertySymbol::typeName(entry.type)), "", "");
}

// Another player standing at (x, z): a level 30 warrior (body row 301) with 1000 hit points.
inline aoiwire::Player aoiPlayer(std::int64_t id, int number, float x, float z) {
    aoiwire::Player p;
    p.id = id;
    p.name = "player" + std::to_string(number);
    p.profession = 3;
    p.gender = 1;
    p.level = 30;
    p.hpCrt = p.hp = 1000;
    p.fx = x;
    p.fy = z;
    p.dir = 90;
    p.moveSpeed = 5000;
    p.weapon = "501";
    p.unionName = "guild";
    return p;
}

// A monster of row `refId` standing at (x, z), facing +x, with 1000 hit points.
inline aoiwire::Monster aoiMonster(std::int64_t id, const std::string& refId, float x, float z) {
    aoiwire::Monster m;
    m.id = id;
    m.refId = refId;
    m.name = "wolf";
    m.fx = x;
    m.fy = z;
    m.dirX = 1;
    m.hpCrt = m.hp = 1000;
    m.level = 5;
    m.moveSpeed = 3000;
    return m;
}

// The game scene `sceneId` entered and loaded: its scene object with the area of interest,
// made current, and the clock that steps the interpreter.
inline scene::SceneBase& enterGameScene(engine::World& world, int sceneId) {
    auto& scene = world.createObject("GameScene").addBehaviour<scene::SceneBase>();
    scene.setSceneData(scene::SceneBase::SCENE_TYPE_TEST, sceneId);
    scene.isLoaded = true;
    scene::LevelManager::Instance().curScene(scene);
    scene::SceneDataManager::statics().sceneLoaded = true;
    foundation::TimeManager::initMgr();
    return scene;
}

}  // namespace bench
