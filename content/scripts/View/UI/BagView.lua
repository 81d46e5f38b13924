-- A window with a frame: its close button closes it, a click on its backdrop too, and it
-- turns to the skill view and comes back.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/BagView")

BagView = BagView or {}
BagView.calls = {}
local function note(hook, value) table.insert(BagView.calls, value == nil and hook or hook .. ":" .. tostring(value)) end

function BagView.ConfigUI(view)
  BagView.view = view
  view.pathStr = "BagView"
  note("ConfigUI", view.form ~= nil)
  if view.form then
    view.form:setClickOutsideClose(true)
    view:AddOnClickEvent(view.form.bgGo, function(go) BagView.clicked = go.name end)
  end
end
function BagView.AddListener() note("AddListener") end
function BagView.AfterOpenView(data) note("AfterOpenView", data and data.page) end
function BagView.UpdataViewData(data) note("UpdataViewData", data.page) end
function BagView.BeforeCloseView() note("BeforeCloseView") end
function BagView.OnDestory() note("OnDestory") end
function BagView.OnVisible(visible) note("OnVisible", visible) end
function BagView.Update() note("Update") end

-- Shows the skills and comes back to this page when the skill view closes.
function BagView.ShowSkills()
  BagView.view:TurnToOtherView({ page = "back" }, "SkillView", { from = "BagView" })
end
