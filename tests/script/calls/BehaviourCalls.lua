-- Script behaviours: the module's hooks in their order and the click lists; script loads.
local S = {}

function S.setup()
    Probe = {seen = {}}
    function Probe.Awake(go) table.insert(Probe.seen, "Awake " .. go.name) end
    function Probe.Start() table.insert(Probe.seen, "Start") end
    function Probe.OnDestroy() table.insert(Probe.seen, "OnDestroy") end
end

function S.hooks_run_once_each_in_order()
    local go = TestWorld.behaviourObject("Probe")
    Check.eq(table.concat(Probe.seen, ","), "Awake Probe", "awake at creation")
    TestWorld.frames(2)
    TestWorld.destroy(go)
    TestWorld.frames(1)
    Check.eq(table.concat(Probe.seen, ","), "Awake Probe,Start,OnDestroy", "order")
    -- A module without the hooks is called without effect.
    local quiet = TestWorld.behaviourObject("NoSuchModule")
    TestWorld.frames(1)
    TestWorld.destroy(quiet)
    TestWorld.frames(1)
end

function S.a_template_instance_runs_its_module()
    Check.eq(table.concat(Probe.seen, ","), "Awake Probe", "awake when the template is made")
    TestWorld.frames(1)
    Check.eq(table.concat(Probe.seen, ","), "Awake Probe,Start", "started")
end

function S.each_bound_function_runs_once_per_click()
    local b = LuaBehaviour.Get(TestWorld.behaviourObject("Clicker"))
    local button = TestWorld.object("button")
    local calls = {}
    local function first(go) calls[#calls + 1] = "first " .. go.name end
    local function second() calls[#calls + 1] = "second" end
    b:AddClickEvent(button, first)
    b:AddClickEvent(button, second)
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "first button,second", "one click, each function once")

    calls = {}
    b:RemoveClickEvent(button, function() end) -- never bound
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "first button,second", "unbinding another changes nothing")

    calls = {}
    b:RemoveClickEvent(button, first)
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "second", "first unbound")

    calls = {}
    b:RemoveClickEvent(button, second)
    TestWorld.click(button)
    Check.eq(#calls, 0, "the object's list is gone")
    b:AddClickEvent(button, second)
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "second", "bound again: still once per click")
end

function S.a_failing_function_ends_its_click_and_the_next_click_runs()
    local b = LuaBehaviour.Get(TestWorld.behaviourObject("Clicker"))
    local button = TestWorld.object("button")
    local calls = {}
    local fail = true
    b:AddClickEvent(button, function()
        calls[#calls + 1] = "a"
        if fail then error("click failed on purpose") end
    end)
    b:AddClickEvent(button, function() calls[#calls + 1] = "b" end)
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "a", "the rest of the list skipped")
    fail = false
    TestWorld.click(button)
    Check.eq(table.concat(calls, ","), "a,a,b", "the next click runs the whole list")
end

function S.destruction_runs_on_destroy_before_the_clicks_go()
    local go = TestWorld.behaviourObject("Probe")
    local b = LuaBehaviour.Get(go)
    local button = TestWorld.object("button")
    local clicked = 0
    b:AddClickEvent(button, function() clicked = clicked + 1 end)
    function Probe.OnDestroy() b:OnClick(button) end
    TestWorld.destroy(go)
    TestWorld.frames(1)
    Check.eq(clicked, 1, "the bound function still ran in OnDestroy")
    TestWorld.click(button)
    Check.eq(clicked, 1, "released with the behaviour")
end

function S.loads_hand_the_asset_to_the_callback()
    local got = {}
    LuaResManager.LuaLoadTemplate("external_res/ui/prefab/Login/login_ui_root",
        function(asset) got[#got + 1] = asset:GetName() end)
    LuaResManager.LuaLoadTemplate("external_res/ui/prefab/NoSuch/thing",
        function() got[#got + 1] = "must not be called" end)
    TestWorld.frames(30)
    Check.eq(#got, 1, "one load finished with an object")
    Check.eq(got[1] ~= "must not be called", true, "the missing one called nothing")
end

return S
