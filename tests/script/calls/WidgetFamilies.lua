-- The game's widgets driven from a script against the open reward view: item cells, rich
-- text with faces, links, red points and navigation nodes, the side-arranged grid, the
-- countdown, the barrage, the fill and step bars, the wheel and the fly-by. Every callback
-- writes what it heard into Heard, one entry per call, in order.
local eq = Check.eq
local T = {}

Heard = {}
local function hear(...)
    local parts = {}
    for i = 1, select("#", ...) do
        local v = select(i, ...)
        if type(v) == "userdata" then v = v.name or "native" end
        parts[#parts + 1] = tostring(v)
    end
    Heard[#Heard + 1] = table.concat(parts, " ")
end
local function says(word) return function(...) hear(word, ...) end end

function T.heard() return table.concat(Heard, "|") end
function T.forget() Heard = {} end

-- A plain cell made under a holder, and the view's own slot, filled from display tables.
function T.itemCells(holder, slot)
    local cell = ItemCell.New(holder)
    eq(cell.gameObject ~= nil, true, "the cell's object")
    local data = {number = "12", icon = "lock", bindStatus = 1, starLevel = 2, level = "Lv.3"}
    cell:SetLuaData(data)
    eq(cell.DataLuaTable, data, "the table it was given")
    cell:SetSelect(true)
    eq(cell:IsSelect(), true, "selected")
    cell:SetEBD(3)
    eq(cell.EDBType, 3, "frame type")
    cell.OnClickGo = says("cell")
    T.cell = cell

    local ex = ItemCellEx.Get(slot)
    eq(ex ~= nil, true, "the slot's cell")
    ex:SetLuaData({icon = "lock", requireNumber = 2})
    eq(ex.requireNumber, 2, "requirement")
    eq(ex.state, 1, "darkened by the requirement")
    ex:SetNumber(123456)
    ex:SetNumberColor("ffcc00")
    eq(ItemCellEx.Get(holder), nil, "no slot cell on the holder")
    eq(ItemCell.ToTimeFormatHHMMSS(3725), "62:05", "minutes and seconds")

    local found = false
    for _, c in ipairs(ItemCell.wkList) do if c == cell then found = true end end
    eq(found, true, "the new cell is in the list of cells made")
    -- A piece of the effect text that is no number is the caller's fault, raised into it.
    local ok = pcall(function() ex:SetEffectView("12|x") end)
    eq(ok, false, "a bad effect id raises")
end

function T.cellNumber() return T.cell and T.cell.Num end

-- A chat line: text, a face, more text, on a rich text that wraps at 300.
function T.richText(rich, link)
    local r = UIRichText.Get(rich)
    eq(r.constrainWidth, 300, "line width from the template")
    r:RemoveAll()
    r:SetContent("안녕<img>_smile#1</img>하세요")
    r:Append("!")
    QVLinkTextLabel.Get(link):SetClickCallBack(says("link"))
end

-- The face the rich text placed animates on its own; its frame count comes from the atlas.
function T.faceFrames(face)
    local f = FaceUse.Get(face)
    eq(f.SpriteCount, 3, "frames of the face")
    eq(f.us, face, "the sprite it animates")
    local smiles = 0
    for _, name in ipairs(FaceUse.SpriteNameList) do
        if name:find("_smile#", 1, true) then smiles = smiles + 1 end
    end
    eq(smiles, 3, "the atlas's face names")
end

-- A red point set by its node id, and a navigation node found and triggered by its id.
function T.redPoint(badge)
    QVGuideManager.Instance:setRedPoint("reward_badge", true)
    local state = QVGuideManager.Instance:getState("reward_badge")
    eq(state.nodeId, "reward_badge", "state id")
    eq(state.showReadPoint, true, "state shown")
    eq(QVGuideManager.Instance:getState("nobody"), nil, "no state for an unknown id")
    eq(QVGuideManager.getGuideComponent("reward_badge"), QVGuideComponent.Get(badge), "the badge")

    local nav = QVGuideManager.getNavNodeControl("reward_nav")
    eq(nav.NodeId, "reward_nav", "node id")
    eq(nav:AddOnClickEvent(says("nav")), true, "click function attached")
end
function T.badgeShown(badge)
    eq(QVGuideComponent.Get(badge).RedPointState, true, "the badge took the state")
end

function T.countdown(count)
    local c = UICountdown.Get(count)
    c.time = 3
    c.formatText = "{0}초"
    c:setTimeoutHandler(says("timeUp"))
    c:StartCountdown()
    eq(c.Running, true, "running")
end

function T.barrage(barrage)
    local b = UIBarrage.Get(barrage)
    eq(#b.height, 3, "lanes from the template")
    b:InsertString("첫 번째")
    b:StartLabelBarrageLabel()
    local busy = 0
    for _, line in ipairs(b.lineList) do if not line.canSet then busy = busy + 1 end end
    eq(busy, 1, "one lane taken")
end

function T.bars(fill, steps)
    local f = QVSprFillControl.Get(fill)
    f.TotalVal = 100
    f.LabTotalVal = 100
    f.StartValue = 0
    f.EndValue = 50
    f.LabEndValue = 50
    f:SetFinishFunc(says("filled"))
    f:StartFill()
    UIStepProgressBar.Get(steps):SetStep(2.5)
end

function T.luckyDraw(wheel)
    local d = LuckyDraw.Get(wheel)
    eq(d.count, 8, "sectors from the template")
    d:SetIndexChangeCallBack(says("sector"))
    d:SetFinishCallBack(says("stopped"))
    d:StartDraw(5)
end

-- The grid's children by place, and a fly-by.
function T.gridAndFly(grid, fly)
    local g = UIGridEx.Get(grid)
    local names = {}
    for _, child in ipairs(g:GetChildList()) do names[#names + 1] = child.name end
    eq(table.concat(names, ","), "a,b,c", "children in order")
    eq(g:GetChild(1).name, "b", "second child")
    eq(g:GetIndex(g:GetChild(2)), 2, "place of the third")
    eq(g.cellArrangement, 1, "cells run to the left")
    local a = ItemFlyAction.Get(fly)
    a:setFinishCallBack(says("flown"))
    a:Play()
end

-- The extended button of the main view and the effect manager.
function T.buttonAndEffects(button)
    local b = ButtonEx.Get(button)
    b.ButtonCD = 2
    b:SetBtnName("공격")
    b.SoundId = 0
    eq(b.SoundId, 0, "no click sound")
    eq(b.isEnabled, true, "enabled")
    b:SetState(3, true)
    eq(b.state, 3, "disabled state")
    eq(UIEffectMgr.instance ~= nil, true, "the effect manager")
end

return T
