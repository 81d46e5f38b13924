-- A window excluded by the bag (and excluding it): opening one closes the other.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/SkillView")

SkillView = SkillView or {}
SkillView.calls = {}
local function note(hook, value) table.insert(SkillView.calls, value == nil and hook or hook .. ":" .. tostring(value)) end

function SkillView.ConfigUI(view) SkillView.view = view note("ConfigUI") end
function SkillView.AddListener() note("AddListener") end
function SkillView.AfterOpenView(data) note("AfterOpenView", data and data.from) end
function SkillView.UpdataViewData(data) note("UpdataViewData", data.from) end
function SkillView.BeforeCloseView() note("BeforeCloseView") end
function SkillView.OnDestory() note("OnDestory") end
function SkillView.OnVisible(visible) note("OnVisible", visible) end
function SkillView.Update() note("Update") end
