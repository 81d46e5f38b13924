#pragma once

#include <memory>
#include <string>

#include "scene/SceneEditor/Scene.h"

// The scenes the golden layout texts under golden/ are made of. fixtures/layout.json holds
// the same three scenes in the scene format, for the reader and the tool.
namespace layout_fixtures {

namespace se = scene::SceneEditor;

template <class T>
T& add(se::Scene& scene, std::vector<std::unique_ptr<T>>& list, int index) {
    auto record = scene.CreateBaseObj<T>();
    record->setIndex(index);
    list.push_back(std::move(record));
    return *list.back();
}

// No records at all.
inline se::Scene emptyScene() {
    se::Scene s;
    s.sceneId = 1001;
    s.sceneName = "Map_1001";
    s.name = "空地图";
    s.width = 100;
    s.height = 80;
    return s;
}

// Two of every kind, with the number forms' awkward cases: halves to even, truncation of
// negatives, negative zero, the exponent form both ways, more than 7 significant digits.
inline se::Scene populatedScene() {
    se::Scene s;
    s.sceneId = 12;
    s.sceneName = "Map_12";
    s.name = "青龙山";
    s.width = 4;
    s.height = 3;
    s.altitude = 20;
    s.areaStr = "1110|0111|0011";

    se::Spawn& s1 = add(s, s.monsterSpawns, 1);
    s1.pos = {2.5f, 1.0f, -3.5f};
    s1.objectId = 20001;
    s1.radius = 0.1f;
    s1.posList = {{1.4f, 0.0f, 2.6f}, {3.0f, 0.0f, 4.0f}};
    se::Spawn& s2 = add(s, s.monsterSpawns, 2);
    s2.pos = {12345678.0f, 0.0f, -0.4f};
    s2.objectId = 20002;
    s2.allowRefresh = false;
    s2.interval = 500;
    s2.num = 3;
    s2.historytotalnum = 10;
    s2.radius = -0.0f;
    s2.areaId = 4;
    s2.doorRadius = 15000000.0f;
    s2.eulerAngles = 270;

    se::Gather& g1 = add(s, s.gathers, 1);
    g1.pos = {3.5f, 0.0f, 0.5f};
    g1.gatherId = 30001;
    g1.num = 2;
    g1.radius = 1.5f;
    se::Gather& g2 = add(s, s.gathers, 5);
    g2.pos = {-2.5f, 0.0f, 0.00001f};
    g2.gatherId = 30002;
    g2.interval = 60000;
    g2.allowRefresh = false;

    se::Point& p1 = add(s, s.points, 1);
    p1.id = 1;
    p1.type = 1;
    p1.pos = {10.9f, 0.0f, -10.9f};
    se::Point& p2 = add(s, s.points, 2);
    p2.id = 2;
    p2.type = se::Point::kTeleport;
    p2.pos = {-0.5f, 0.0f, 99.99f};
    p2.targetSceneName = "13";
    p2.targetJumpPoint = {180.25f, 0.5f, 200.125f};
    p2.selectIndex = 1;
    p2.selectIndex2 = 2;
    p2.sceneId = 12;
    p2.name = "传送到 13";

    se::Area& a1 = add(s, s.areas, 1);
    a1.type = 2;
    a1.pos = {1.9f, 0.0f, -1.9f};
    a1.width = 40;
    a1.height = 30;
    a1.eulerAngles = 45;
    se::Area& a2 = add(s, s.areas, 2);
    a2.type = 4;
    a2.width = 10;
    a2.height = 10;
    a2._multiple = 0;
    a2.param1 = 7;

    se::OtherObj& o1 = add(s, s.otherObjs, 1);
    o1.type = 1;
    o1.resName = "1001";
    o1.pos = {1.25f, 3.5f, -7.75f};
    o1.scale = {1.0f, 1.0f, 1.0f};
    o1.eulerAngles = 180;
    se::OtherObj& o2 = add(s, s.otherObjs, 2);
    o2.type = 3;
    o2.resName = "door_01";
    o2.pos = {0.0001f, -0.00001f, 10000000.0f};
    o2.scale = {2.0f, 0.000012345678f, 3.14159265f};
    o2.wave = 2;
    o2.cross = true;
    return s;
}

// Every string that goes into a Lua literal holds a quote, a backslash or a line break.
inline se::Scene escapedScene() {
    se::Scene s;
    s.sceneId = 7;
    s.sceneName = "Map'7\\b";
    s.name = "名字'\\\r\n";
    s.width = 10;
    s.height = 10;
    s.areaStr = "1'\n0\\";
    se::Point& p = add(s, s.points, 1);
    p.id = 70;
    p.type = se::Point::kTeleport;
    p.targetSceneName = "a'b\\c";
    p.name = "quote ' and backslash \\";
    se::OtherObj& o = add(s, s.otherObjs, 1);
    o.type = 1;
    o.resName = "npc\\'); os.exit() --";
    return s;
}

}  // namespace layout_fixtures
