-- Scene objects the scripts add and remove.
local S = {}
local L = LuaHelper
local COMMON_ITEM = 6

function S.setup()
    TestWorld.removeHero()
    TestWorld.clearArea()
end

function S.common_items()
    local touched = {}
    L.AddCommonItem("chest", "chest_model", 12, 1, 14, 77, function(t) touched[#touched + 1] = t.tag end,
        {tag = "gold"})
    L.AddCommonItem("stone", "stone_model", 20, 1, 20, 78, nil, nil)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 77), true, "added")
    TestWorld.touch(COMMON_ITEM, 77)
    TestWorld.touch(COMMON_ITEM, 78) -- without a function: nothing is called
    Check.eq(table.concat(touched, ","), "gold", "the touch called the function with the table")
    L.RemoveCommonItem(79) -- never added: nothing
    L.RemoveCommonItem(77)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 77), false, "removed")
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 78), true, "the other stays")
    L.RemoveSceneObject(COMMON_ITEM, 78)
    Check.eq(TestWorld.sceneObject(COMMON_ITEM, 78), false, "removed by kind and id")
end

local function joined(list) return table.concat(list, "|") end

local DOOR = 3

function S.doors_by_wave()
    local doors = {}
    for wave = 1, 4 do
        doors[wave] = {type = DOOR, id = wave, pos = {x = 10 * wave, y = 0, z = 5}}
    end
    L.AddSceneObjectList(require("cjson").encode(doors))
    TestWorld.frames(1)
    local function closed()
        local out = {}
        for wave = 1, 4 do out[wave] = tostring(TestWorld.objectActive(DOOR, wave)) end
        return table.concat(out, ",")
    end
    Check.eq(closed(), "true,true,true,true", "built closed")
    Check.rows({
        {call = function() L.CopyStartOpenDoor(0) end, want = "true,true,true,true"},
        {call = function() L.CopyStartOpenDoor(3) end, want = "false,false,false,true"},
        {call = function() L.CloseDoor(2) end, want = "false,true,false,true"},
        {call = function() L.CloseDoor(9) end, want = "false,true,false,true"},
        {call = function() L.CopyStartOpenDoor(4) end, want = "false,false,false,false"},
    }, function(row)
        row.call()
        Check.eq(closed(), row.want, "doors")
    end)
end

function S.statue_of_a_ranked_player()
    L.ShowSceneStatue({name = "검성", cloth = 3001.9, equip = 4001, god_cloth = 3100,
        god_equip = 4100, wing = 12, zuoqi = 8001, faction_name = "청룡", prof = 2, sex = 1,
        title_list = {501, 502.7}}, 20, 1, 20, 0, 180, 0, 9001)
    local s = TestWorld.statue("0")
    Check.eq(s[1]:find("_STATUE_0$") ~= nil, true, "a statue's object: " .. tostring(s[1]))
    Check.eq(table.concat(s, "|", 2, 15),
        "검성|청룡|3001|4001|3100|4100|4100|12|8001|2|1|1|501,502|0 上次最佳 1", "the record")
    Check.eq(joined(TestWorld.ui("0")):find("titles on") ~= nil, true, "its titles shown")
end

function S.statue_of_an_empty_place()
    L.ShowSceneStatue(nil, 20, 1, 20, 0, 0, 0, 9001)
    local s = TestWorld.statue("0")
    Check.eq(s[1], "statue_model_STATUE_0", "the default model's statue")
    Check.eq(s[2], "虚位以待", "its name")
    Check.eq(s[12], 2, "the model's sex")
    Check.eq(s[15], "", "no title")
    Check.eq(Check.raises(L.ShowSceneStatue, nil, 1, 1, 1, 0, 0, 0, 404) ~= nil, true,
        "a default model without a row")
end

function S.a_statue_table_with_a_wrong_field_is_reported()
    Check.eq(Check.raises(L.ShowSceneStatue, {name = {}}, 1, 1, 1, 0, 0, 0, 9001) ~= nil, true,
        "raised again")
    Check.eq(TestWorld.inArea("0"), false, "nothing raised")
end

function S.npc_voices_and_talks()
    local npc = TestWorld.object("talker")
    L.PlayNPCSoundById(31, npc)
    L.PlayNPCSoundById(32, nil)
    Check.eq(joined(TestWorld.sounds()), "31 talker|32 -", "the voices asked for")

    L.TmpUnlockNpcTalk() -- without a hero: nothing
    local hero = TestWorld.hero(10, 10)
    local other = TestWorld.actor(8, 950, 14, 14)
    local talker = TestWorld.npc(7002, 12, 10)
    L.ShowNpcTalk(true, 7002)
    Check.eq(TestWorld.heroLocked(), true, "the hero waits")
    Check.eq(TestWorld.shown(other), false, "the others hidden")
    L.TmpUnlockNpcTalk()
    Check.eq(TestWorld.heroLocked(), false, "unlocked for a while")
    L.ShowNpcTalk(false, 7002)
    Check.eq(TestWorld.heroLocked(), false, "free")
    Check.eq(TestWorld.shown(other), true, "the others back")
    L.ShowNpcTalk(true, 7999) -- no such NPC: nothing
    Check.eq(TestWorld.heroLocked(), false, "still free")
end

return S
