-- LuaHelper's show characters and cached effects.
local eq = Check.eq
local H = LuaHelper
local T = {}

Loaded = 0
function T.unknownCharacter()
    local go = H.CreateShowCharacter(999999, 0, 0, 0, 0, 0, 0, "Standard",
                                     function() Loaded = Loaded + 1 end, 0)
    eq(go, nil, "no character without its resource row")
end
function T.loaded() return Loaded end

function T.disposals(plain)
    H.DisposeCharacter2(5)
    H.DisposeCharacter2("text")
    H.DisposeCharacter(nil)
    H.DisposeCharacter2(plain)
end

function T.effects()
    eq(H.FXShowCharacter(nil, 1, 1, 0, 0, 0), nil, "no object")
    H.DisposeFXShowCharacter(nil)
    H.CacheFX(-1)
end

return T
