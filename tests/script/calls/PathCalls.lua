-- Ground positions, paths and the hero's walks, as the map screens and the guide use them.
local S = {}

local function distance2(a, b)
    return math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2)
end

function S.setup()
    TestWorld.removeHero()
    TestWorld.mountLimited(false)
    GameManager.events = {}
end

function S.interp_spreads_the_corners()
    Check.rows({
        {name = "13 apart: no point between", corners = {{0, 5, 0}, {13, 7, 0}},
         want = {{0, 5, 0}, {13, 0, 0}}},
        {name = "26 apart: three between, 6.5 apart", corners = {{0, 5, 0}, {26, 7, 0}},
         want = {{0, 5, 0}, {6.5, 0, 0}, {13, 0, 0}, {19.5, 0, 0}, {26, 0, 0}}},
        {name = "a corner nearer than 9 is dropped", corners = {{0, 0, 0}, {5, 3, 0}, {0, 0, 20}},
         want = {{0, 0, 0}, {0, 0, 20 / 3}, {0, 0, 40 / 3}, {0, 0, 20}}},
        {name = "both axes run along a slanted leg", corners = {{1, 2, 1}, {13, 2, 17}},
         want = {{1, 2, 1}, {5, 0, 1 + 16 / 3}, {9, 0, 1 + 32 / 3}, {13, 0, 17}}},
        {name = "one corner", corners = {{4, 3, 2}}, want = {{4, 3, 2}}},
        {name = "none", corners = {}, want = {}},
    }, function(row)
        local got = LuaHelper.InterpVector3Path(row.corners)
        Check.eq(#got, #row.want, "points")
        for i, want in ipairs(row.want) do Check.vec(got[i], want, "point " .. i) end
    end)
end

function S.ground_positions()
    Check.vec(LuaHelper.GetRealPosition(10, 50, 12), {10, 1, 12}, "over the field")
    Check.vec(LuaHelper.GetRealPosition(100, 5, 100), {100, 0, 100}, "no ground")
    Check.vec(LuaHelper.findPositionWithinRange(30, 9, 30, 0), {30, 1, 30}, "range 0")
    for _ = 1, 5 do
        local p = LuaHelper.findPositionWithinRange(30, 1, 30, 5)
        Check.near(distance2(p, {x = 30, z = 30}), 5, "distance from the destination", 1e-3)
        Check.near(p.y, 1, "on the ground")
    end
end

function S.paths_between_points()
    local text = LuaHelper.seekPath(5, 1, 5, 50, 1, 40)
    Check.eq(type(text), "string", "path text")
    local points = require("cjson").decode(text)
    Check.near(points[1].y, 1, "the first point keeps its height", 0.1)
    Check.near(distance2(points[#points], {x = 50, z = 40}), 0, "ends at the target", 0.5)
    for i = 2, #points do
        Check.eq(points[i].y, 0, "height of point " .. i)
        local step = distance2(points[i - 1], points[i])
        Check.eq(step >= 0 and step <= 13 + 1e-3, true, "step " .. i .. " is " .. step)
    end
    Check.eq(LuaHelper.seekPath(-100, 0, -100, -200, 0, -200), "", "off the mesh")
    -- From the hero: none without one.
    Check.eq(LuaHelper.seekPath(50, 1, 40), "", "without a hero")
    TestWorld.hero(5, 5)
    Check.eq(LuaHelper.seekPath(50, 1, 40) ~= "", true, "from the hero")
end

function S.hero_object()
    Check.eq(LuaHelper.getHeroGo(), nil, "without a hero")
    TestWorld.hero(5, 5)
    Check.eq(LuaHelper.getHeroGo() ~= nil, true, "with a hero")
end

function S.seek_position_walks_calls_back_and_is_remembered()
    TestWorld.hero(10, 10)
    local arrived = {}
    local data = {tag = "here"}
    LuaHelper.heroSeekPathPosition(20, 10, 0, function(t) arrived[#arrived + 1] = t end, data)
    local seek = TestWorld.lastSeek()
    Check.eq(seek[1], 2, "kind")
    Check.eq(seek[2], 20, "x")
    Check.eq(seek[3], 10, "y")
    Check.eq(seek[4], 0, "range")
    Check.eq(type(seek[5]), "function", "callback kept")
    Check.eq(seek[6], data, "data kept")
    -- Resumed (after a drama, a jump), the remembered seek walks on to the same end and
    -- calls back once.
    TestWorld.frames(3)
    TestWorld.recall()
    TestWorld.frames(150)
    Check.eq(#arrived, 1, "called once on arrival")
    Check.eq(arrived[1], data, "with the table")
    Check.near(distance2(TestWorld.heroPos(), {x = 20, z = 10}), 0, "hero at the target", 1.0)
end

function S.seek_npc_walks_to_it()
    TestWorld.hero(10, 10)
    TestWorld.npc(7001, 20, 10)
    local arrived = 0
    LuaHelper.heroSeekPathNPC(7001, function(t) arrived = arrived + (t.n or 0) end, {n = 1})
    local seek = TestWorld.lastSeek()
    Check.eq(seek[1], 1, "kind")
    Check.eq(seek[2], 7001, "npc id")
    TestWorld.frames(150)
    Check.eq(arrived, 1, "called with the table on arrival")
end

function S.seek_npc_not_in_scene_does_nothing()
    TestWorld.hero(10, 10)
    LuaHelper.heroSeekPathPosition(12, 10, 0, nil, nil)
    LuaHelper.heroSeekPathNPC(7999, function() error("must not run") end, {})
    local seek = TestWorld.lastSeek()
    Check.eq(seek[1], 2, "the earlier seek is still the last")
end

function S.seek_npc_with_a_non_function_still_walks()
    TestWorld.hero(10, 10)
    TestWorld.npc(7002, 20, 10)
    LuaHelper.heroSeekPathNPC(7002, "not a function", 5)
    local seek = TestWorld.lastSeek()
    Check.eq(seek[1], 1, "recorded")
    Check.eq(seek[3], nil, "no function kept")
    Check.eq(seek[4], nil, "no table kept")
    TestWorld.frames(150)
    Check.near(distance2(TestWorld.heroPos(), {x = 20, z = 10}), 0,
        "walked to the NPC", 2.0)
end

function S.far_seek_in_a_mount_limited_scene_offers_the_mount()
    TestWorld.hero(5, 5)
    TestWorld.mountLimited(true)
    -- The hero's fight states tell the scripts of their own changes; only the offers count.
    local function offers()
        local found = {}
        for _, e in ipairs(GameManager.events) do
            if e.name == "OnMount" then found[#found + 1] = e end
        end
        return found
    end
    LuaHelper.heroSeekPathPosition(15, 5, 0, nil, nil)
    Check.eq(#offers(), 0, "10 away: no offer")
    LuaHelper.heroSeekPathPosition(50, 50, 0, nil, nil)
    Check.eq(#offers(), 1, "far: one offer")
    Check.eq(offers()[1][1], true, "argument")
end

return S
