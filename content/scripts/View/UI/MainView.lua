-- The main screen: kept for reuse (its row keeps it), reopened without a new ConfigUI.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/MainView")

MainView = MainView or {}
MainView.calls = {}
local function note(hook, value) table.insert(MainView.calls, value == nil and hook or hook .. ":" .. tostring(value)) end

function MainView.ConfigUI(view)
  MainView.view = view
  note("ConfigUI", view.pathStr)
end
function MainView.AddListener() note("AddListener") end
function MainView.AfterOpenView(data) note("AfterOpenView", data and data.tab) end
function MainView.UpdataViewData(data) note("UpdataViewData", data.tab) end
function MainView.BeforeCloseView() note("BeforeCloseView") end
function MainView.OnDestory() note("OnDestory") end
function MainView.OnVisible(visible) note("OnVisible", visible) end
function MainView.Update() note("Update") end
