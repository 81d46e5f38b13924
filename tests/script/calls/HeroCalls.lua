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
    -- Hiding the locked target's click information ends the hero's lock on it.
    L.SelectTargetById(monster)
    L.ShowTargetClickInfo(player, false)
    Check.eq(L.GetSelectTarget(), monster, "another actor's leaves the lock")
    L.ShowTargetClickInfo(monster, false)
    Check.eq(L.GetSelectTarget(), "", "the lock on a hidden target ends")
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

local function joined(list) return table.concat(list, "|") end

function S.skill_calls_without_a_hero_or_a_panel()
    Check.eq(L.getCanUseSkillId(), "", "no hero: no skill")
    -- None of these has anything to act on.
    L.setSkillList("501;502")
    L.setHandupSkillList("501")
    L.requestUseSkill("501", "1")
    L.PlaySkill("1", "2", "501")
    L.PlayAnimation("1", 3)
    L.ShowHero(false)
    Check.eq(joined(TestWorld.fired()), "", "nothing played")
end

function S.the_battle_panel_and_automatic_combat_get_the_lists()
    TestWorld.hero(10, 10)
    TestWorld.armHero()
    L.setSkillList("501;502")
    TestWorld.panel()
    L.setSkillList("501;502;503;504;0;0")
    L.setSkillList("")
    Check.eq(joined(TestWorld.panelLists()), "501;502;503;504;0;0|", "the panel's lists")
    L.setHandupSkillList("503;x;501")
    Check.eq(TestWorld.handup(), "503;0;501", "automatic combat's skills")
end

-- 504 (slot index 1) costs mana the hero lacks; then 502 (2), 501 (3), 503 (4).
function S.the_usable_skill_of_the_lowest_slot_index()
    TestWorld.hero(10, 10)
    Check.eq(L.getCanUseSkillId(), "", "no skills")
    TestWorld.armHero()
    Check.rows({
        {cool = nil, want = "502"},
        {cool = 502, want = "501"},
        {cool = 501, want = "503"},
        {cool = 503, want = ""},
    }, function(row)
        if row.cool then TestWorld.coolDown(row.cool, 5) end
        Check.eq(L.getCanUseSkillId(), row.want, "after cooling " .. tostring(row.cool))
    end)
end

function S.a_requested_skill_plays_on_the_hero_at_the_target()
    local hero = TestWorld.hero(10, 10)
    local monster = TestWorld.actor(KIND_MONSTER, 901, 12, 10)
    TestWorld.armHero()
    Check.rows({
        {skill = "777", target = monster, want = "", what = "a skill the hero lacks"},
        {skill = "x", target = monster, want = "", what = "an id that is no number"},
        {skill = "501", target = "404", want = "", what = "a target not in the area"},
        {skill = "501", target = monster, want = "act501 " .. hero .. ">" .. monster,
         what = "the hero's skill"},
        {skill = 502, target = monster, want = "act502 " .. hero .. ">" .. monster,
         what = "the skill id given as a number"},
    }, function(row)
        L.requestUseSkill(row.skill, row.target)
        TestWorld.frames(2)
        Check.eq(joined(TestWorld.fired()), row.want, row.what)
    end)
end

function S.skill_queues_and_animations_on_any_actor()
    local hero = TestWorld.hero(10, 10)
    local monster = TestWorld.actor(KIND_MONSTER, 901, 12, 10)
    local player = TestWorld.actor(KIND_PLAYER, 902, 14, 10)
    L.PlaySkill(monster, hero, "502,503")
    TestWorld.frames(10)
    Check.eq(joined(TestWorld.fired()), "act502 " .. monster .. ">" .. hero .. "|act503 " ..
        monster .. ">" .. hero, "the queue in order")
    L.PlaySkill(player, "gone", "502")
    TestWorld.frames(3)
    Check.eq(joined(TestWorld.fired()), "act502 " .. player .. ">-", "without a target")
    L.PlaySkill("gone", hero, "502")
    TestWorld.frames(3)
    Check.eq(joined(TestWorld.fired()), "", "without a caster")
    L.PlayAnimation(player, 7)
    Check.eq(TestWorld.animState(player), 7, "the player's animation")
    L.PlayAnimation("gone", 7)
end

function S.hiding_and_showing_the_hero()
    local hero = TestWorld.hero(10, 10)
    local partner = TestWorld.actor(2048, 903, 11, 11)
    TestWorld.partner(partner)
    local pet = TestWorld.pet(5)
    L.ShowHero(false)
    Check.eq(TestWorld.shown(hero), false, "hero hidden")
    Check.eq(TestWorld.heroLocked(), true, "hero locked")
    Check.eq(TestWorld.shown(partner), false, "partner hidden")
    Check.eq(TestWorld.shown(pet), false, "pet hidden")
    L.ShowHero(true)
    Check.eq(TestWorld.shown(hero), true, "hero shown")
    Check.eq(TestWorld.heroLocked(), false, "hero unlocked")
    Check.eq(TestWorld.shown(partner), true, "partner shown")
    Check.eq(TestWorld.shown(pet), false, "the pet stays hidden")
end

local MOUNT_ON, MOUNT_OFF, TRANSPORT, STAND = 301, 302, 110, 101

function S.states_and_locks()
    TestWorld.hero(10, 10)
    L.SetAISightRange(33)
    Check.eq(TestWorld.heroSight(), 33, "sight")
    L.SetAISightRange(0)
    Check.eq(TestWorld.heroSight(), 33, "a sight of 0 is ignored")
    Check.rows({
        {call = function() L.ChangeHeroState(TRANSPORT, 0) end, state = TRANSPORT, want = true},
        {call = function() L.CancelHeroState(TRANSPORT) end, state = TRANSPORT, want = false},
        {call = function() L.setTranport(true) end, state = TRANSPORT, want = true},
        {call = function() L.setTranport(false) end, state = STAND, want = true},
        {call = function() L.setTranport(false) end, state = TRANSPORT, want = false},
    }, function(row)
        row.call()
        Check.eq(L.IsState(row.state), row.want, "state " .. row.state)
    end)
    L.SetLockHero(true)
    Check.eq(TestWorld.heroLocked(), true, "locked")
    L.SetLockHero(false)
    Check.eq(TestWorld.heroLocked(), false, "unlocked")
end

function S.the_state_list_names_the_notify_states()
    TestWorld.hero(10, 10)
    L.ChangeHeroState(STAND, 0)
    local standing = L.getHeroCurrentState()
    Check.eq(standing:find("101") ~= nil, true, "standing is told: " .. standing)
    L.ChangeHeroState(MOUNT_ON, 0)
    local riding = L.getHeroCurrentState()
    Check.eq(riding:find("301") ~= nil, true, "riding is told: " .. riding)
    Check.eq(riding:find("^[%d|]+$") ~= nil, true, "keys joined with |: " .. riding)
end

function S.mounting_and_getting_off()
    TestWorld.hero(10, 10)
    local function record() local r = TestWorld.heroRecord(); return r[8], r[9] end
    L.SetPlayerOnMount(0)
    Check.eq(select(2, record()), "0", "the dictionary holds the id")
    Check.eq(L.IsState(MOUNT_OFF) or not L.IsState(MOUNT_ON), true, "getting off while on foot")
    L.SetPlayerOnMount(8001)
    Check.eq(L.IsState(MOUNT_ON), true, "riding")
    Check.eq(select(2, record()), "8001", "mount id")
    Check.eq(record(), 8101, "the mount's model")
    L.SetPlayerOnMount(9999)
    Check.eq(L.IsState(MOUNT_ON), true, "still riding")
    Check.eq(record(), 0, "a mount without a row has no model")
    L.SetPlayerOnMount(8001)
    Check.eq(record(), 8101, "the model again")
    L.SetPlayerOnMount(0)
    Check.eq(L.IsState(MOUNT_ON), false, "off")
    Check.eq(record(), 0, "no model")
end

function S.buffs_wait_for_the_hero()
    L.AddBuff(7001, 2500)
    Check.eq(joined(TestWorld.buffCache()), "7001:2.5", "cached in seconds")
    L.ClearHeroBuff()
    Check.eq(joined(TestWorld.buffCache()), "", "the cache emptied")
    TestWorld.hero(10, 10)
    L.AddBuff(7001, 1500)
    L.AddBuff(4040, 1500)
    Check.eq(joined(TestWorld.buffs()), "7001:1.5", "on the hero; an unknown buff is skipped")
    L.ClearHeroBuff()
    Check.eq(joined(TestWorld.buffs()), "", "cleared")
    Check.eq(joined(TestWorld.buffCache()), "", "and not kept for the next hero")
end

function S.player_record_and_team()
    L.initPlayerData("무사", 77, 2, 1, 3, 40, 900, 1000, 50, 60)
    Check.eq(joined(TestWorld.player()), "77|무사|2|1|40|900|1000|50|60|0", "before the hero")
    TestWorld.hero(10, 10)
    L.updatePlayerData(4, 41, 800, 1100, 40, 70)
    Check.eq(joined(TestWorld.player()), "77|무사|2|1|41|800|1100|40|70|0", "updated")
    local r = TestWorld.heroRecord()
    Check.eq(table.concat({r[2], r[3], r[4], r[5]}, "|"), "800|1100|40|70", "the hero follows")
    Check.rows({
        {call = function() L.setHeroTeam(5005, true) end, want = 5005},
        {call = function() L.setHeroTeamStringId("6006", false) end, want = 6006},
        {call = function() L.setHeroTeamStringId("team", false) end, want = 0},
    }, function(row)
        row.call()
        Check.eq(TestWorld.player()[10], row.want, "player team")
        Check.eq(TestWorld.heroRecord()[6], row.want, "hero team")
    end)
    L.SetPlayerTargetType(18)
    Check.eq(TestWorld.heroRecord()[7], 18, "target kinds")
end

function S.level_up_show()
    local hero = TestWorld.hero(10, 10)
    L.heroLevelUp(TestWorld.heroRecord()[1])
    Check.eq(joined(TestWorld.effects(hero)), "", "the same level shows nothing")
    Check.eq(TestWorld.look(hero), "", "no glow")
    L.heroLevelUp(12)
    Check.eq(TestWorld.heroRecord()[1], 12, "level")
    Check.eq(joined(TestWorld.effects(hero)), "4010000 3 true", "the effect for 3 s")
    Check.eq(TestWorld.look(hero), "rimFade", "the glow")
end

function S.skills_from_the_player_record_and_the_battle_title()
    local hero = TestWorld.hero(10, 10)
    -- Pairs of skill id and enabled flag, in slot order.
    L.heroSkillList("501;1;502;0")
    Check.eq(L.getCanUseSkillId(), "501", "the disabled 502 is not usable")
    L.heroSkillList("501;1;502;1")
    Check.eq(L.getCanUseSkillId(), "502", "enabled again")
    TestWorld.ui(hero)
    L.SetHeroBattleTitleLevel(3)
    Check.eq(joined(TestWorld.ui(hero)), "battleTitleLevel 3", "the overhead battle title")
end

function S.temporary_skill_sets()
    TestWorld.hero(10, 10)
    TestWorld.armHero()
    Check.eq(TestWorld.inUse(), "0;1;2;3;4;5;6", "the default slots")
    L.SetHeroChange(3, 99, "503,501")
    Check.eq(TestWorld.inUse(), "3;1", "the change's skills' slots")
    L.SetHeroChange(0, 99, "")
    Check.eq(TestWorld.inUse(), "0;1;2;3;4;5;6", "back")
end

return S
