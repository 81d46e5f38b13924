-- The reward screen: an item slot, a chat line, a red point, a countdown, a barrage, a fill
-- bar, a step bar and the lucky-draw wheel, which the scripts fill and drive.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/RewardView")

RewardView = RewardView or {}
RewardView.calls = {}
local function note(hook) table.insert(RewardView.calls, hook) end

function RewardView.ConfigUI(view)
  RewardView.view = view
  view.pathStr = "RewardView"
  note("ConfigUI")
end
function RewardView.AddListener() note("AddListener") end
function RewardView.AfterOpenView(data) note("AfterOpenView") end
function RewardView.BeforeCloseView() note("BeforeCloseView") end
function RewardView.OnDestory() RewardView.view = nil note("OnDestory") end

