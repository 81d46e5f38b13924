-- LuaHelper's widget hooks and widget states. Every hook writes what it heard into Heard,
-- one line per call, in order.
local eq, rows = Check.eq, Check.rows
local H = LuaHelper
local T = {}

Heard = {}
local function hear(...)
    local parts = {}
    for i = 1, select("#", ...) do
        local v = select(i, ...)
        if type(v) == "userdata" then v = "object" end
        if type(v) == "table" and v.x then v = string.format("(%d,%d)", v.x, v.y) end
        parts[#parts + 1] = tostring(v)
    end
    Heard[#Heard + 1] = table.concat(parts, " ")
end
local function says(word) return function(...) hear(word, ...) end end

function T.heard() return table.concat(Heard, "|") end
function T.forget() Heard = {} end

function T.hookClicks(button)
    H.AddOnClickEvent(button, says("first"))
    H.AddOnClickEvent(button, says("second"))  -- replaces the first
    H.AddOnClickEvent(nil, says("none"))
    H.AddOnClickEvent(button, nil)             -- keeps the second
end

function T.hookControls(toggle, field, list, bar, slider)
    H.AddToggleChangeEvent(toggle, says("toggle"))
    H.AddInputChangeEvent(field, says("input"))
    H.AddPopListChangeEvent(list, says("pop"))
    H.ChangeScrollBar(bar, says("bar1"))
    H.ChangeScrollBar(bar, says("bar2"))       -- both fire
    H.ChangeUISlider(slider, says("slider"))
end

function T.hookDrags(source)
    H.AddDragEvent(source, says("drag1"))
    H.AddDragEvent(source, says("drag2"))
    H.AddDragStartEvent(source, says("start"))
    H.AddDragEndEvent(source, says("end"))
    H.AddDragOutEvent(source, says("out"))
    H.AddDragOverEvent(source, says("over"))
    H.AddHoverEvent(source, says("hover"))
end

function T.clearDrags(source) H.ClearDragEvent(source) end

function T.hookSpring(panel) H.setScrollViewExOnFinishHandle(panel, says("spring")) end

function T.buttonStates(button)
    rows({{"Disabled", 3}, {"Pressed", 2}, {"Hover", 1}, {"Normal", 0}}, function(r)
        H.SetButtonState(r[1], true, button)
        hear(r[1])
    end)
    eq(pcall(H.SetButtonState, "Selected", true, button), false, "an unknown state")
end

function T.states(sprite, buttonEx, plain)
    H.SetSpriteEnbled(sprite, false)
    H.SetBtnExEnble(buttonEx, false)
    H.SetBtnExEnble(plain, false)  -- no collider: nothing changes
end

function T.copies(parent, template)
    local copy = H.AddChild(parent, template)
    eq(type(copy), "userdata", "a copy")
    eq(type(H.AddChild(nil, template)), "userdata", "an unparented copy")
    return copy
end

function T.monoData(holder)
    eq(H.GetMonoData(nil), nil, "no object")
    H.AddMonoData(holder, {page = 1})
    H.AddMonoData(holder, {page = 2})
    eq(H.GetMonoData(holder).data.page, 2, "the later table")
end

function T.size(box)
    local s = H.GetTrSize(box)
    eq(string.format("%g,%g,%g,%g", s.x, s.y, s.z, s.w), "10,-5,40,30", "centre and size")
end

function T.jump(view, grid, name) H.JumpDragPosition(view, grid, name) end

function T.sprite(path, parent) H.AddSprite(path, parent, function() hear("called") end) end

return T
