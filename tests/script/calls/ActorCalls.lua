-- Actor lookups, properties by their symbols' names, and actors the scripts add and remove.
local S = {}
local L = LuaHelper

local KIND_MONSTER, KIND_PLAYER, KIND_NPC = 2, 8, 16

function S.setup()
    TestWorld.removeHero()
    TestWorld.clearArea()
end

function S.properties_follow_the_symbol_type()
    local id = TestWorld.actor(KIND_MONSTER, 301, 20, 20)
    L.updateSymbol(9001, "p_i8", "int8", "", "")
    L.updateSymbol(9002, "p_i16", "int16", "", "")
    L.updateSymbol(9003, "p_i32", "int32", "", "")
    L.updateSymbol(9004, "p_i64", "int64", "", "")
    L.updateSymbol(9005, "p_f32", "float32", "", "")
    L.updateSymbol(9006, "p_str", "string", "", "")
    L.updateSymbol(9007, "p_odd", "int128", "", "")
    Check.rows({
        {key = "p_i8", set = "200", want = "200"},
        {key = "p_i8", set = "300", fails = true},
        {key = "p_i16", set = "-5", want = "-5"},
        {key = "p_i16", set = "x", fails = true},
        {key = "p_i32", set = "42", want = "42"},
        {key = "p_i32", set = "abc", want = "0"},
        {key = "p_i64", set = "9007199254740993", want = "9007199254740993"},
        {key = "p_i64", set = "1.5", fails = true},
        {key = "p_f32", set = "1.25", want = "1.25"},
        {key = "p_f32", set = "0.1", want = "0.1"},
        {key = "p_f32", set = "x", fails = true},
        {key = "p_str", set = "hello", want = "hello"},
        {key = "p_odd", set = "7", want = ""},
    }, function(row)
        local before = L.getActorProperty(id, row.key)
        local err = Check.raises(L.setActorProperty, id, row.key, row.set)
        if row.fails then
            Check.eq(err ~= nil, true, row.key .. " " .. row.set .. " raises")
            Check.eq(L.getActorProperty(id, row.key), before, "nothing written")
        else
            Check.eq(err, nil, "no error")
            Check.eq(L.getActorProperty(id, row.key), row.want, row.key .. " " .. row.set)
        end
    end)
    Check.eq(L.getActorProperty(id, "no_such_key"), nil, "unknown key: nil")
    Check.eq(L.getActorProperty("no_such_actor", "p_i32"), "", "unknown actor: empty")
    Check.eq(L.getActorProperty(nil, "p_i32"), "", "no actor id")
    L.setActorProperty(id, "no_such_key", "1") -- nothing
    -- The same id and type keep the symbol (and its key); another type replaces it.
    L.updateSymbol(9003, "p_i32_again", "int32", "", "")
    Check.eq(L.getActorProperty(id, "p_i32_again"), nil, "kept, under its first key")
    L.updateSymbol(9003, "p_i32_str", "string", "", "")
    local other = TestWorld.actor(KIND_MONSTER, 302, 20, 20)
    L.setActorProperty(other, "p_i32_str", "now text")
    Check.eq(L.getActorProperty(other, "p_i32_str"), "now text", "replaced by the string symbol")
end

function S.lookups_in_the_area()
    Check.eq(L.GetAllPlayerDataInAOI(), "", "no players")
    Check.eq(L.getActorByType(KIND_PLAYER), -1, "no player")
    TestWorld.hero(10, 10)
    TestWorld.actor(KIND_PLAYER, 401, 12, 12)
    TestWorld.actor(KIND_PLAYER, 402, 13, 12)
    TestWorld.actor(KIND_PLAYER, 403, 14, 12)
    Check.eq(L.GetAllPlayerDataInAOI(), "401|402|403", "three players")
    Check.eq(L.getActorByType(KIND_PLAYER), 401, "first player")
    Check.eq(L.GetPlayerByName("actor402").name ~= nil, true, "player by name")
    Check.eq(L.GetPlayerByName("nobody"), nil, "no such name")
    Check.eq(L.hasActor("402"), true, "registry holds it")
    Check.eq(L.hasActor("999"), false, "registry does not")

    TestWorld.actor(KIND_MONSTER, 501, 20, 20, 6001)
    TestWorld.actor(KIND_MONSTER, 502, 21, 20, 6002)
    TestWorld.actor(KIND_MONSTER, 503, 22, 20)
    TestWorld.setMonsterType(6001, 2)
    TestWorld.setMonsterType(6002, 1)
    Check.eq(L.getActorByRefId(KIND_MONSTER, 6002, 0):ToString(), "502", "by template")
    Check.eq(L.getActorByRefId(KIND_MONSTER, 6999, 0):ToString(), "0", "no such template")
    local info = require("cjson").decode(L.GetSceneActorInfo())
    local kinds = {}
    for _, a in ipairs(info) do kinds[a.type] = (kinds[a.type] or 0) + 1 end
    Check.eq(kinds[KIND_MONSTER], 1, "only the monster of template type 2")
    Check.eq(kinds[KIND_PLAYER], 3, "players")
end

function S.actors_made_and_removed_by_the_scripts()
    L.AddMonsterConfig2Tpl(7300, 77, "Guide")
    L.AddMonsterConfig2Tpl(7300, 88, "Other")
    Check.eq(TestWorld.monsterRes(7300), 77, "an existing row stays")

    Check.eq(Check.raises(L.DynamicAddNPC, {resName = "7300", pos_y = 1, eulerAngles = 0}) ~= nil,
        true, "a missing position is an error")
    Check.eq(TestWorld.inArea("7300_NPC"), false, "and adds nothing")
    L.DynamicAddNPC({resName = "7300", pos_x = 12.7, pos_y = 14, eulerAngles = 90})
    Check.eq(TestWorld.inArea("7300_NPC"), true, "added to the scene")
    L.DynamicAddNPC({resName = "7399", pos_x = 12, pos_y = 14, eulerAngles = 90})
    Check.eq(TestWorld.inArea("7399_NPC"), false, "no template row: nothing")

    TestWorld.npc(12, 30, 30)
    Check.eq(TestWorld.inArea("12_NPC"), true, "NPC 12 there")
    L.DynamicRemoveNPC(12)
    TestWorld.frames(1)
    Check.eq(TestWorld.inArea("12_NPC"), false, "NPC 12 gone")

    TestWorld.actor(KIND_MONSTER, 601, 20, 20)
    L.DynamicRemoveActor("601")
    TestWorld.frames(1)
    Check.eq(TestWorld.inArea("601"), false, "actor gone")
end

local function boss(changes)
    local t = {type = 2, id = "8589934595", name = "Boss", x = 20.9, y = 30, armId = "101",
        weaponId = "x", wingId = "3", level = 50.7, profession = 2, sex = 1, hp = 5000,
        hpmax = 9000}
    for k, v in pairs(changes or {}) do t[k] = v end
    if changes and changes.drop then t[changes.drop] = nil end
    t.drop = nil
    return t
end

function S.actors_added_by_the_scripts()
    Check.rows({
        {t = boss({drop = "x"}), what = "no x"},
        {t = boss({y = "30"}), what = "a y that is text"},
        {t = boss({drop = "type"}), what = "no kind"},
        {t = boss({id = "boss"}), what = "an id that is no number"},
        {t = boss({drop = "hpmax"}), what = "a monster without its hp maximum"},
        {t = boss({drop = "level"}), what = "a monster without its level"},
    }, function(row)
        Check.eq(Check.raises(L.DynamicAddActor, row.t) ~= nil, true, row.what)
        TestWorld.frames(2)
        Check.eq(TestWorld.inArea(row.t.id or "8589934595"), false, row.what .. ": nothing added")
    end)
    L.DynamicAddActor(nil)

    L.DynamicAddActor(boss())
    TestWorld.frames(2)
    local r = TestWorld.record("8589934595")
    r[9] = tostring(r[9])
    Check.eq(table.concat(r, "|", 1, 14),
        "2|8589934595|3|0|Boss|50|5000|9000|true|101|0|3|0|5000", "the monster with a player's looks")
    Check.near(r[15], 20, "x truncated")
    Check.near(r[16], 30, "y is the ground's z")

    L.initHeroData("4242", {})
    L.AddMonsterConfig2Tpl(7300, 77, "Guide")
    L.DynamicAddActor({type = 4096, id = "77001", name = "Buddy", x = 12, y = 14, armId = "7300"})
    TestWorld.frames(2)
    local c = TestWorld.record("77001")
    Check.eq(table.concat({c[1], c[2], c[5], c[13], c[14]}, "|"), "4096|77001|Buddy|4242|5000",
        "a fairy of the player")
end

function S.contact_walks_to_the_actor()
    TestWorld.hero(10, 10)
    local id = TestWorld.actor(KIND_PLAYER, 701, 20, 10)
    L.contactActor(id)
    TestWorld.frames(120)
    local at = TestWorld.heroPos()
    Check.eq(math.abs(at.x - 20) < 2.5, true, "walked to it, at x " .. at.x)
end

return S
