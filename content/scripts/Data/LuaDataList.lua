-- The script files the host runs after this one, in this order.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Data/LuaDataList")

LuaDataTable = {
  "Common/CSBridge",
  "Common/DebugUtil",
  "Controller/NoticeCtrl",
  "Controller/LeagueCtrl",
  "Controller/TaskController",
  "Controller/CopyGuardController",
  "Controller/SceneManager",
  "Controller/AdvDramaController",
  "Data/SampleData",
  "Logic/Protocol",
  "Controller/CharacterCtrl",
}
