-- The battle panel: the stick and the skill buttons over the map, kept while the hero stays.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "View/UI/BattlePanel")

BattlePanel = BattlePanel or {}

function BattlePanel.ConfigUI(view) BattlePanel.view = view end
function BattlePanel.AddListener() end
function BattlePanel.AfterOpenView(data) BattlePanel.open = true end
function BattlePanel.UpdataViewData(data) end
function BattlePanel.BeforeCloseView() BattlePanel.open = false end
function BattlePanel.OnDestory() BattlePanel.view = nil end
function BattlePanel.OnVisible(visible) end
function BattlePanel.Update() end
