-- The automatic-play settings screen and the buttons of the hero's automatic modes.
local S = {}
local L = LuaHelper

function S.setup()
    TestWorld.removeHero()
    GameManager.events = {}
end

-- Named to run first: the settings live for the run.
function S.a_settings_start_at_their_defaults_and_keep_what_is_set()
    Check.near(L.GetUseHPItemPercent(), 0.8, "hp item percent")
    Check.eq(L.GetIsAutoBattleCollecting(), true, "collect in battle")
    Check.eq(L.GetAutoRangeType(), 2, "range type")
    Check.eq(L.GetIsAutoCollectType(), "[true,true,true]", "collect types")
    Check.eq(L.GetIsAutoEquipColorList(), "[false,false,true,true,true]", "equipment colours")
    Check.rows({
        {name = "hp item percent", set = L.SetUseHPItemPercent, get = L.GetUseHPItemPercent, v = 0.5},
        {name = "buy hp items", set = L.SetBuyHPItem, get = L.GetBuyHPItem, v = true},
        {name = "restore", set = L.SetIsAutoRestore, get = L.GetIsAutoRestore, v = true},
        {name = "exp", set = L.SetIsAutoBuyAndUseExp, get = L.GetIsAutoBuyAndUseExp, v = true},
        {name = "power", set = L.SetIsAutoBuyAndUsePower, get = L.GetIsAutoBuyAndUsePower, v = true},
        {name = "battle collecting", set = L.SetIsAutoBattleCollecting,
         get = L.GetIsAutoBattleCollecting, v = false},
        {name = "drop equipment", set = L.SetDropEquipFalse, get = L.GetDropEquipFalse, v = true},
    }, function(row)
        row.set(row.v)
        Check.eq(row.get(), row.v, row.name)
    end)
    -- The mana threshold is fixed.
    L.SetUseMPItemPercent(10)
    Check.eq(L.GetUseMPItemPercent(), 60, "mana threshold")
end

function S.list_settings_take_positions_from_one()
    L.SetIsAutoCollectType(0, false)
    L.SetIsAutoCollectType(4, false)
    Check.eq(L.GetIsAutoCollectType(), "[true,true,true]", "outside positions ignored")
    L.SetIsAutoCollectType(3, false)
    Check.eq(L.GetIsAutoCollectType(), "[true,true,false]", "position 3")
    L.SetIsAutoEquipColorList(1, true)
    L.SetIsAutoEquipColorList(6, false)
    Check.eq(L.GetIsAutoEquipColorList(), "[true,false,true,true,true]", "position 1")
end

function S.range_type_sets_the_sight_of_the_hero()
    L.SetAutoRangeType(1)
    Check.eq(L.GetAutoRangeType(), 1, "without a hero the type is stored")
    TestWorld.hero(10, 10)
    Check.rows({
        {type = 1, sight = 25},
        {type = 2, sight = 10000},
        {type = 0, sight = 10000},
        {type = 1, sight = 25},
        {type = 2, sight = 10000},
    }, function(row)
        L.SetAutoRangeType(row.type)
        Check.eq(TestWorld.heroSight(), row.sight, "sight for type " .. row.type)
    end)
end

function S.hang_points_from_text()
    L.setHangPoint("10,20")  -- without a hero: nothing
    TestWorld.hero(10, 10)
    Check.rows({
        {text = "10,20#5#30,40,50", want = {{10, 0, 20}}},
        {text = "1,2#x,4#7,8", want = {{1, 0, 2}, {0, 0, 4}, {7, 0, 8}}},
        {text = "", want = {}},
        {text = "5#6", want = {}},
    }, function(row)
        L.setHangPoint(row.text)
        local got = TestWorld.hangPoints()
        Check.eq(#got, #row.want, "points of " .. Check.show(row.text))
        for i, want in ipairs(row.want) do Check.vec(got[i], want, "point " .. i) end
    end)
end

function S.hang_switch()
    L.setHang(true, "")
    Check.eq(TestWorld.playerHangState(), true, "remembered for the hero's entry")
    Check.eq(L.isHang(), false, "no hero hangs")
    L.setHang(false, "")
    Check.eq(TestWorld.playerHangState(), false, "remembered off")

    TestWorld.hero(10, 10)
    L.setHang(true, "")
    Check.eq(L.isHang(), true, "hanging")
    local mode = TestWorld.heroAiMode()
    Check.eq(mode[1], 1, "hang mode")
    Check.eq(mode[2], true, "anywhere without a monster id")
    L.setHang(false, "")
    L.setHang(true, "2001")
    Check.eq(TestWorld.heroAiMode()[2], false, "not anywhere for a monster id")

    GameManager.events = {}
    L.StopHeroCurAction()
    Check.eq(L.isHang(), false, "stopped")
    Check.eq(TestWorld.heroAiMode()[1], 0, "manual")
    local last = GameManager.events[#GameManager.events]
    Check.eq(last.name, "UpdateHeroHang", "told the scripts")
    Check.eq(last[1], false, "off")
end

function S.follow_and_state_queries()
    Check.eq(L.isFollow(), false, "no hero")
    Check.eq(L.isSeekingPath(), false, "no hero")
    Check.eq(L.getHeroAIState(), -1, "no hero")
    TestWorld.hero(10, 10)
    L.setHang(true, "")
    L.setFollow(true)
    Check.eq(L.isFollow(), true, "following")
    Check.eq(L.isHang(), false, "following stops hanging")
    L.resetManual()
    Check.eq(L.isFollow(), false, "reset")
    Check.eq(L.getHeroAIState() >= 0, true, "an AI state")
    L.heroSeekPathPosition(30, 10, 0, nil, nil)
    TestWorld.frames(2)
    Check.eq(L.isSeekingPath(), true, "walking a sought path")
end

function S.npc_approach_needs_the_npc()
    TestWorld.hero(10, 10)
    L.setMoState(true, 7100) -- no such NPC: logged, nothing else
    TestWorld.npc(7101, 15, 10)
    L.setMoState(true, 7101)
    L.setMoState(false, 7101)
end

return S
