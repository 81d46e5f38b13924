-- What the scripts put over the actors' heads.
local S = {}
local L = LuaHelper

local KIND_MONSTER, KIND_PLAYER = 2, 8

function S.setup()
    TestWorld.removeHero()
end

local function lines(instId) return table.concat(TestWorld.ui(instId), "\n") end

function S.name_pad_text()
    local id = TestWorld.actor(KIND_PLAYER, 801, 20, 20) -- named "actor801"
    TestWorld.ui(id)
    L.SetActorShowNamePad(801, true, 35)
    Check.eq(lines(id), "name [ffffff]Lv.35[-] [3acb2f]actor801[-]", "pad text")
    L.SetActorShowNamePad(999, true, 1) -- logged, nothing else
end

function S.kill_titles()
    local id = TestWorld.actor(KIND_PLAYER, 802, 20, 20)
    TestWorld.ui(id)
    L.SetPlayerKillTitle(802, "killer_tpl")
    Check.eq(lines(id), "titles [1000   killer_tpl 2]", "a built actor shows it")
    L.SetPlayerKillTitle(802, "")
    Check.eq(lines(id), "titles", "an empty name clears")

    -- Announced, not built yet: the title waits on the record.
    TestWorld.cacheActor(803)
    Check.eq(TestWorld.cachedTitles(803), 0, "nothing waiting")
    L.SetPlayerKillTitle(803, "killer_tpl")
    Check.eq(TestWorld.cachedTitles(803), 1, "the kill title waits on the record")
    L.SetPlayerKillTitle(804, "killer_tpl") -- neither built nor announced: nothing

    local hero = TestWorld.hero(10, 10)
    TestWorld.ui(hero)
    L.SetHeroKillTitle("hero_tpl")
    Check.eq(lines(hero), "titles [1000   hero_tpl 2]", "hero")
    L.SetHeroKillTitle(nil)
    Check.eq(lines(hero), "titles", "hero cleared")
end

function S.messages_and_floating_text()
    local hero = TestWorld.hero(10, 10)
    local id = TestWorld.actor(KIND_PLAYER, 805, 20, 20)
    TestWorld.ui(hero)
    TestWorld.ui(id)
    L.SetActorShowMsg(L.GetPlayerByName("actor805"), "hello", 2, 0.5)
    L.SetActorShowMsg(L.GetPlayerByName("actor805"), "", 2, 0.5)
    L.showActorMsg(id, "now", 3, 0)
    Check.eq(lines(id), "msg 'hello' 2.0 0.5 queued\nmsg 'now' 3.0 0.0 instant",
        "an empty text shows nothing")
    Check.rows({
        {call = function() L.flyText(120, 3) end, want = "fly 120 0.37 '' 3 0 0 0 1 0.0"},
        {call = function() L.flyTextCommon("GO", 1.5) end, want = "fly 0 0.00 'GO' -1 0 0 0 1 1.5"},
        {call = function() L.flyTextLabel("LV", 2, 24) end, want = "fly 0 0.00 'LV' -2 24 0 0 1 2.0"},
    }, function(row)
        row.call()
        Check.eq(lines(hero), row.want, "floating text")
    end)
    L.ActorFlyText(id, 7, 1)
    Check.eq(lines(id), "fly 7 0.37 '' 1 0 0 0 1 0.0", "on another actor")
end

function S.states_and_flags()
    local id = TestWorld.actor(KIND_PLAYER, 806, 20, 20)
    TestWorld.ui(id)
    L.SetActorLevelUpState(806, true)
    L.ShowTargetUIInfo(id, false)
    Check.eq(lines(id), "levelUp on\nallInfo off", "level-up state and overhead info")

    L.ShowTargetClickInfo(id, false)
    Check.eq(lines(id), "allInfo off", "overhead info hidden with the click box")
end

function S.unknown_scene_effect()
    Check.eq(L.getSceneEffectById(987654, 1, 2, 3, nil), nil, "no table row: null")
end

function S.knock_back_against_the_facing()
    local id = TestWorld.actor(KIND_MONSTER, 805, 30, 30)
    local before = TestWorld.pos(id)
    L.hitBackActor(id, 4, 0.4, 1)
    TestWorld.frames(30)
    local after = TestWorld.pos(id)
    local dx, dz = after.x - before.x, after.z - before.z
    Check.near(math.sqrt(dx * dx + dz * dz), 4, "knocked back by the distance", 0.3)
    -- The actor faces +z when placed: the knock-back goes toward -z.
    Check.eq(dz < -3.5, true, "against the facing, dz " .. dz)
    L.hitBackActor("gone", 4, 0.4, 1)
end

function S.effects_on_actors()
    local hero = TestWorld.hero(10, 10)
    local other = TestWorld.actor(KIND_PLAYER, 806, 20, 20)
    Check.rows({
        {id = hero, detail = false, want = "4011000 2 true", what = "the hero always in detail"},
        {id = other, detail = true, want = "4011000 2 true", what = "another, details on"},
        {id = other, detail = false, want = "4011000 2 true|4011000 2 false",
         what = "another, details off"},
    }, function(row)
        TestWorld.otherEffects(row.detail)
        L.ActorAddEffect(row.id, 4011000, 2, 0, 1, 0)
        Check.eq(table.concat(TestWorld.effects(row.id), "|"), row.want, row.what)
    end)
    L.ActorAddEffect("gone", 4011000, 2, 0, 0, 0)
end

return S
