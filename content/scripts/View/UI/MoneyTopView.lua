-- The money bar that views with a money bar open above themselves.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/MoneyTopView")

MoneyTopView = MoneyTopView or {}
MoneyTopView.calls = {}
local function note(hook) table.insert(MoneyTopView.calls, hook) end

function MoneyTopView.ConfigUI(view) note("ConfigUI") end
function MoneyTopView.AddListener() note("AddListener") end
function MoneyTopView.AfterOpenView(data) note("AfterOpenView") end
function MoneyTopView.BeforeCloseView() note("BeforeCloseView") end
