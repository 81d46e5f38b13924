-- LuaHelper's widget tween calls: forms told apart by their number of arguments, and
-- finish hooks.
local eq, rows = Check.eq, Check.rows
local H = LuaHelper
local T = {}

Finished = {}
local function finish(word) return function() Finished[#Finished + 1] = word end end
function T.finished() return table.concat(Finished, "|") end

function T.alphaForms(o)
    H.SetTweenAlphaInfos(o, 0.2, 0.8)
    H.SetTweenAlphaInfos(o, 0.2, 0.9, 3)
    H.SetTweenAlphaInfos(o, 0.1, 0.9, 4, false)
end

function T.playAlpha(o, ...) H.PlayTweenAlpha(o, ...) end
function T.playPosition(o, ...) H.PlayTweenPosition(o, ...) end
function T.setPosition(o, ...) H.SetTweenPositionInfos(o, ...) end
function T.playScale(o, ...) H.PlayTweenScale(o, ...) end
function T.setScale(o, ...) H.SetTweenScaleInfos(o, ...) end

function T.badForms(o)
    eq(pcall(H.PlayTweenAlpha, o, 1), false, "two values fit no form")
    eq(pcall(H.SetTweenPositionInfos, o, 1, 2, 3), false, "too few parts")
end

function T.onceHook(o)
    H.SetMethod(o, 2)
    H.addTweenFinishCallback(o, finish("once"))
end

function T.positionHooks(o)
    H.AddTweenPositionEventDel(o, finish("pos1"), 0, 0, 0, 10, 0, 0, 0.5)
    H.AddTweenPositionEventDel(o, finish("pos2"), 0, 0, 0, 20, 0, 0, 0.5)
end
function T.positionNil(o)
    H.AddTweenPositionEventDel(o, nil, 0, 0, 0, 30, 0, 0, 0.5)
end
function T.scaleHooks(o)
    H.AddTweenScaleEventDel(o, finish("scale1"), 1, 1, 1, 2, 2, 2, 0.5)
    H.AddTweenScaleEventDel(o, finish("scale2"), 1, 1, 1, 3, 3, 3, 0.5)
end
function T.rotationHook(o)
    H.AddTweenRotationEventDel(o, finish("turn"), 0, 0, 0, 0, 90, 0, 0.5)
end

function T.spring(o)
    H.BeginSpringMove(4, 5, 0, o, 0.5)
end
function T.stopSpring(o) H.StopSpringMove(o) end

return T
