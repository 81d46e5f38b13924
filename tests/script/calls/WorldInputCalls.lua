-- The world's small behaviours the scripts reach: the hero's range circle, the touch check's
-- callback and the light directions that follow the camera.
local eq = Check.eq
local T = {}

function T.setup()
    TestWorld.clearArea()
end

function T.range()
    HeroId = TestWorld.hero(10, 10)
    Actor.ShowRange(HeroId, 6)
    Actor.ShowRange("nobody", 9)  -- nothing for an actor that is not there
end

Touched = 0
function T.touchCheck(go)
    eq(TouchCheck.Get(nil), nil, "no object")
    local check = TouchCheck.Get(go)
    eq(check.touchMode, true, "a phone run")
    check:SetClickCallBack(function() Touched = Touched + 1 end)
end
function T.touched() return Touched end

function T.lights(go)
    eq(CameraLightFollow.Get(go), nil, "not this kind")
    local follow = CameraLightStaticFollow.Get(go)
    Check.vec(follow.LightDir_1, {8, -6, 0}, "the default first direction")
    follow.LightDir_1 = {10, 20, 0}
    follow.LightDir_2 = {x = -5, y = 0, z = 0}
    Check.vec(follow.LightDir_1, {10, 20, 0}, "written")
end

return T
