-- The hero's states, target, buffs, player record, team and locks.
local S = {}
local L = LuaHelper

local KIND_MONSTER, KIND_PLAYER = 2, 8

function S.setup()
    TestWorld.removeHero()
    TestWorld.clearArea()
end

function S.without_a_hero_the_queries_answer_empty()
    Check.eq(L.GetSelectTarget(), "", "target")
    Check.eq(L.GetSelectTargetType(), -1, "target kind")
    Check.eq(L.getHeroCurrentState(), "", "states")
    Check.eq(L.IsState(301), false, "state")
    Check.eq(L.isInCombat(), false, "combat")
    Check.eq(L.GetPVPMode(), -1, "pvp mode")
    Check.eq(L.SelectTargetById("1"), false, "select")
    -- These do nothing.
    L.ChangeHeroState(301, 0)
    L.CancelHeroState(301)
    L.ClearTarget()
    L.SetLockHero(true)
    L.SetAISightRange(5)
end

function S.target_selection()
    local hero = TestWorld.hero(10, 10)
    local monster = TestWorld.actor(KIND_MONSTER, 901, 14, 10)
    local player = TestWorld.actor(KIND_PLAYER, 902, 16, 10)
    Check.eq(L.SelectTargetById(monster), true, "a monster")
    Check.eq(L.GetSelectTarget(), monster, "locked")
    Check.eq(L.GetSelectTargetType(), KIND_MONSTER, "its kind")
    Check.eq(L.SelectTargetById(hero), false, "not the hero itself")
    Check.eq(L.GetSelectTarget(), monster, "the old target stays")
    Check.eq(L.SelectTargetById("no such"), false, "missing")
    Check.eq(L.SelectTargetById(player), true, "a player")
    Check.eq(L.GetSelectTargetType(), KIND_PLAYER, "its kind")
    L.ClearTarget()
    Check.eq(L.GetSelectTarget(), "", "cleared")
end

function S.pvp_mode_and_record()
    L.setPVPMode(2)
    Check.eq(TestWorld.playerPvpMode(), 2, "the record without a hero")
    TestWorld.hero(10, 10)
    L.setPVPMode(1)
    Check.eq(L.GetPVPMode(), 1, "the hero's mode")
    Check.eq(TestWorld.playerPvpMode(), 1, "and the record")
end

function S.hero_data_from_the_scripts()
    Check.eq(Check.raises(L.initHeroData, "12x", {}) ~= nil, true, "an id that is no number")
    L.updateSymbol(9101, "hd_level", "int32", "", "")
    L.initHeroData("9007199254740993", {hd_level = 42, unknown_key = 5})
    Check.eq(TestWorld.playerLongId(), "9007199254740993", "long id")
    Check.eq(TestWorld.heroProperty(9101), "42", "known key written")
    L.initHeroData("0", {})
    Check.eq(TestWorld.playerLongId(), "9007199254740993", "id 0 keeps the id")
end

function S.states_and_locks()
    TestWorld.hero(10, 10)
    L.SetAISightRange(33)
    Check.eq(TestWorld.heroSight(), 33, "sight")
end

return S
