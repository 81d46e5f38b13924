/*
 * Compares the texts a scene and its records write with exact expected strings. Whole scenes go
 * through layoutFiles against the golden files, while single records and the number and escape
 * helpers are tried on their edge cases. LuaReader then runs the server, client and config texts
 * in a Lua state, to show that awkward strings come back unchanged. The last tests cover the table
 * rows made from teleport points, including a point that is reported as a problem and left out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <lua.hpp>
#include <string>
#include <vector>

#include "Golden.h"
#include "LayoutFixtures.h"
#include "scene/SceneEditor/LayoutFiles.h"
#include "scene/SceneEditor/LayoutText.h"

namespace {

namespace se = scene::SceneEditor;
using layout_fixtures::add;

// The escaped scene has a line break in its own name and mask but none in its point's name, so it
// too is expected to report no problems.
TEST(SceneLayoutExport, GoldenFilesOfEmptyPopulatedAndEscapedScenes) {
    const struct {
        const char* name;
        se::Scene scene;
    } cases[] = {
        {"empty", layout_fixtures::emptyScene()},
        {"populated", layout_fixtures::populatedScene()},
        {"escaped", layout_fixtures::escapedScene()},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        layout_golden::expectGolden(c.name, se::layoutFiles(c.scene, &problems));
        EXPECT_TRUE(problems.empty()) << c.name;
    }
}

// Line ends are CRLF and the indent is two tabs, byte for byte. Empty lists are still written as
// {}, and the scene's display name is not part of this text.
TEST(SceneLayoutExport, EmptySceneServerTextIsHeaderThenEmptySections) {
    EXPECT_EQ(layout_fixtures::emptyScene().ToLuaServer(),
              "maps[1001]={\r\n\t\tsceneId=1001,\r\n\t\tsceneName='Map_1001',\r\n\t\twidth=100,"
              "\r\n\t\theight=80,\r\n\t\taltitude=0,"
              "\r\n\t\tmonsters={},\r\n\t\tgathers={},\r\n\t\tmask='',\r\n\t\t}");
}

TEST(SceneLayoutExport, RecordTextsOfTheEdgeCases) {
    se::Scene scene;
    se::Spawn& spawn = add(scene, scene.monsterSpawns, 3);
    spawn.pos = {2.5f, 0.0f, -3.5f};
    spawn.posList = {{1.4f, 0.0f, 2.6f}, {3.0f, 0.0f, 4.0f}};
    // The Lua text rounds halves to even, so 2.5 gives 2 and -3.5 gives -4, and pos_y is the
    // record's z. In pos_list 1.4 and 2.6 become 1 and 3.
    EXPECT_EQ(spawn.ToLuaStr(false),
              "{pos_x=2,pos_y=-4,monster_type_id=0,interval=1000,num=1,historytotalnum=0,"
              "areaId=0,radius=0,door_radius=0,pos_list='1,3|3,4',eulerAngles=0},");
    // JSON cuts toward zero instead of rounding, so the same -3.5 gives -3 here and -4 in the Lua
    // text.
    EXPECT_EQ(spawn.ToJsonStr().dump(),
              R"({"id":0,"x":2,"y":-3,"interval":1000,"num":1,"allowRefresh":true,"radius":0.0,)"
              R"("eulerAngles":0})");
    // Widened to double, 0.1f would print as 0.10000000149011612.
    spawn.radius = 0.1f;  // the float's shortest text, not its double expansion
    EXPECT_EQ(spawn.ToJsonStr()["radius"].dump(), "0.1");

    se::Area& area = add(scene, scene.areas, 1);
    area._multiple = 0;
    EXPECT_EQ(area.ToLuaStr(true),
              "{type=2,pos_x=0,pos_y=0,eulerAngles=0,width=0,height=0,index=1,param1=0},");
    // An area has a text only for the argument true; with false it is empty, and the server text
    // of the scene leaves areas out.
    EXPECT_EQ(area.ToLuaStr(false), "");
    EXPECT_EQ(scene.ToLuaServer().find("type=2"), std::string::npos);

    se::OtherObj& npc = add(scene, scene.otherObjs, 1);
    npc.resName = "1001";
    // For type 1 the JSON puts resName under the key npcId; with type 2 the same string goes under
    // resName. The Lua text uses resName for type 1 as well.
    EXPECT_EQ(npc.ToJsonStr().dump(), R"({"x":0,"y":0,"type":1,"npcId":"1001"})");
    EXPECT_NE(npc.ToLuaStr(false).find("resName='1001'"), std::string::npos);
    npc.type = 2;
    EXPECT_EQ(npc.ToJsonStr().dump(), R"({"x":0,"y":0,"type":2,"resName":"1001"})");

    se::Point& point = add(scene, scene.points, 4);
    point.type = 5;
    // A point of type 5 writes just its id, type, place and index, with no target fields.
    EXPECT_EQ(point.ToLuaStr(true), "{id=0, type=5,pos_x=0,pos_y=0,index=4},");
    EXPECT_EQ(point.ToJsonStr().dump(), R"({"id":0,"type":5,"x":0,"y":0,"index":4})");
}

TEST(SceneLayoutExport, NumberForms) {
    const struct {
        float value;
        const char* asFloat;
        const char* rounded;
    } cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "0", "0"},
        {-0.4f, "-0.4", "0"},  // rounds to a negative zero
        {2.5f, "2.5", "2"},
        {3.5f, "3.5", "4"},
        {-2.5f, "-2.5", "-2"},
        {0.1f, "0.1", "0"},
        {100.0f, "100", "100"},
        {3.14159265f, "3.141593", "3"},
        {1234567.0f, "1234567", "1234567"},
        {9999999.0f, "9999999", "9999999"},
        {12345678.0f, "1.234568E+07", "1.234568E+07"},
        {10000000.0f, "1E+07", "1E+07"},
        {0.0001f, "0.0001", "0"},
        {0.00012345678f, "0.0001234568", "0"},
        {0.00001f, "1E-05", "0"},
        {-0.000012345678f, "-1.234568E-05", "0"},
        {1e20f, "1E+20", "1E+20"},
        {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
        {std::nanf(""), "NaN", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(se::floatText(c.value), c.asFloat) << c.value;
        EXPECT_EQ(se::roundedText(c.value), c.rounded) << c.value;
    }

    // Converting a float outside the int32 range is undefined in C++, so truncated clamps: 3e9
    // gives 2147483647, -3e9 gives the minimum, and NaN gives 0. The value 2147483520 is the
    // largest float below 2^31 and must pass through unclamped.
    const struct {
        float value;
        std::int32_t cut;
    } truncations[] = {
        {2.9f, 2},
        {-3.9f, -3},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {3e9f, std::numeric_limits<std::int32_t>::max()},
        {-3e9f, std::numeric_limits<std::int32_t>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& c : truncations) EXPECT_EQ(se::truncated(c.value), c.cut) << c.value;

    EXPECT_EQ(se::intText(-42), "-42");
    EXPECT_EQ(se::luaBool(false), "false");
}

// The literals are written in single quotes, so double quotes need no escape, and UTF-8 bytes pass
// through as they are. Other control bytes become three decimal digits, as Lua reads them: 0x1b is
// 27, hence \027. The NUL case needs its explicit length of 5, since a plain C string would end at
// the NUL.
TEST(SceneLayoutExport, LuaEscapesLeaveOrdinaryNamesAlone) {
    const struct {
        std::string raw;
        std::string escaped;
    } cases[] = {
        {"Map_12", "Map_12"},
        {"青龙山 (north)", "青龙山 (north)"},
        {"it's", "it\\'s"},
        {"a\\b", "a\\\\b"},
        {"\"double\"", "\"double\""},
        {"cr\rlf\ntab\t", "cr\\rlf\\ntab\\t"},
        {std::string("nul\0"
                     "1",
                     5),
         "nul\\0001"},  // three digits: the 1 stays a 1
        {"\x1b[0m\x7f", "\\027[0m\\127"},
    };
    for (const auto& c : cases) EXPECT_EQ(se::luaEscape(c.raw), c.escaped);
}

// Runs the texts in a Lua state the way their readers do and reads the strings back.
class LuaReader {
public:
    // The state belongs to this object and lives until the destructor, so globals set by one run
    // are there for later calls. It has no standard libraries loaded; the layout chunks just build
    // tables.
    LuaReader() : L(luaL_newstate()) {}
    ~LuaReader() { lua_close(L); }
    // Runs a chunk; the error text, empty on success.
    std::string run(const std::string& chunk) {
        // Loading and running both leave their message on top of the stack, so one branch serves
        // syntax and runtime errors. The message is copied before the pop, which may let Lua free
        // it.
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "layout") != 0 ||
            lua_pcall(L, 0, 0, 0) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return {};
    }
    // The string at a path of keys below the global `root` ("maps", 7, "sceneName").
    std::string string(const std::string& path) {
        // The path is compiled as a Lua expression, so it can mix keys and indexes as written in
        // Lua.
        const std::string chunk = "return " + path;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) return "<error>";
        // lua_isstring also accepts numbers, so a numeric value would come back as its text.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }

private:
    lua_State* L;
};

TEST(SceneLayoutExport, StringsWithQuotesAndBackslashesReadBackFromEveryLuaText) {
    const se::Scene scene = layout_fixtures::escapedScene();
    LuaReader lua;
    // The server text assigns into maps, so that table has to exist before the text runs.
    ASSERT_EQ(lua.run("maps = {}\n" + scene.ToLuaServer() + "\n"), "");
    EXPECT_EQ(lua.string("maps[7].sceneName"), scene.sceneName);
    EXPECT_EQ(lua.string("maps[7].mask"), scene.areaStr);

    // The local maps sends the client text's assignments into a separate table, leaving the global
    // one from the server text alone.
    ASSERT_EQ(lua.run("client = {}\nlocal maps = client\n" + scene.ToLuaClient() + "\n"), "");
    EXPECT_EQ(lua.string("client[7].points[1].target_scene"), scene.points[0]->targetSceneName);
    EXPECT_EQ(lua.string("client[7].otherObjs[1].resName"), scene.otherObjs[0]->resName);

    // The config text is a list of table entries, not statements, so it needs a constructor around
    // it.
    ASSERT_EQ(lua.run("config = {\n" + scene.ToLuaConfig() + "}\n"), "");
    EXPECT_EQ(lua.string("config[7].name"), scene.name);
    EXPECT_EQ(lua.string("config[7].sceneName"), scene.sceneName);
    EXPECT_EQ(lua.string("config[7].otherObjs[1].resName"), scene.otherObjs[0]->resName);
    EXPECT_EQ(lua.string("config[7].points[1].target_scene"), scene.points[0]->targetSceneName);
}

// The last cell is 2 when the target equals the scene id as text and 1 otherwise: "012" does not
// match 12, but "-3" matches -3. An effectId of 0 is replaced by 4010001.
TEST(SceneLayoutExport, ScenePointTableRows) {
    const struct {
        std::int32_t sceneId;
        std::string target;
        std::int32_t effectId;
        std::string effectCell;
        std::string initiative;
    } cases[] = {
        {12, "12", 0, "4010001", "2"},        {12, "13", 0, "4010001", "1"},
        {12, "012", 4010007, "4010007", "1"}, {-3, "-3", 5, "5", "2"},
        {0, "", 0, "4010001", "1"},
    };
    for (const auto& c : cases) {
        se::Point point(1);
        point.id = 9;
        point.type = se::Point::kTeleport;
        point.sceneId = c.sceneId;
        point.targetSceneName = c.target;
        point.effectId = c.effectId;
        // All three coordinates are written in the float form, with -0 as 0 and 1e-5 as 1E-05.
        point.targetJumpPoint = {180.25f, -0.0f, 1e-5f};
        point.name = "去 13";
        const auto row = point.ToScenePointExcelRow();
        const std::array<std::string, 9> expected{"9",
                                                  std::to_string(c.sceneId),
                                                  c.target,
                                                  "",
                                                  "180.25,0,1E-05",
                                                  "",
                                                  "去 13",
                                                  c.effectCell,
                                                  c.initiative};
        EXPECT_EQ(row, expected) << c.sceneId << " " << c.target;
    }
}

// A line break in a name would split the row in two, so the point is skipped and reported. The
// text ends up empty because the scene's other point, of type 1, gives neither a row nor a
// problem.
TEST(SceneLayoutExport, PointsWithLineBreaksStayOutOfTheTableRows) {
    se::Scene scene = layout_fixtures::populatedScene();
    scene.points[1]->name = "two\nlines";
    std::vector<std::string> problems;
    const auto files = se::layoutFiles(scene, &problems);
    ASSERT_EQ(files.back().name, "scene_point.txt");
    EXPECT_EQ(files.back().text, "");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("point 2 (index 2)"), std::string::npos) << problems[0];
}

}  // namespace
