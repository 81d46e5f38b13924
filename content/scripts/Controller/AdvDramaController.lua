LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Controller/AdvDramaController")

AdvDramaController = AdvDramaController or {}
AdvDramaController.calls = {}
local function record(name, ...) table.insert(AdvDramaController.calls, { name, ... }) end
function AdvDramaController.DisplayBG(flag) record("DisplayBG", flag) end
function AdvDramaController.RefreshContent(name, talk) record("RefreshContent", name, talk) end
function AdvDramaController.DisplayBossBG(flag, id) record("DisplayBossBG", flag, id) end
function AdvDramaController.RefreshBossDesContent(name, text) record("RefreshBossDesContent", name, text) end
function AdvDramaController.ShowBlack(forward, time) record("ShowBlack", forward, time) end
function AdvDramaController.ShowMarryPart() record("ShowMarryPart") end
