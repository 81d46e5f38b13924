-- Sample game manager: the functions native code calls by name.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Logic/GameManager")

GameManager = GameManager or {}
GameManager.events = {}
GameManager.started = 0
GameManager.over = 0
GameManager.loginMsgId = 1001

-- Every event from native code: its name first, then its values.
function GameManager.ExternalEvent(name, ...)
  table.insert(GameManager.events, { name = name, n = select("#", ...), ... })
  if name == "ConnectLogin_Success" then
    Network.SendLogin(GameManager.loginMsgId, GameManager.account or "player", 1)
    Network.StartHeartBeat()
  elseif name == "Notify_AOI_Player_Enter" then
    GameManager.OpenMainView()
  elseif name == "ConnectRepeat" then
    GameManager.ConnectionLost(...)
  end
end

-- The main screen and the battle panel, once the hero stands in a map.
function GameManager.OpenMainView()
  if not GameManager.inGame or GameManager.mainViewOpen then return end
  GameManager.mainViewOpen = true
  UIManager.instance:OpenView("MainView", { tab = "battle" })
  UIManager.instance:OpenView("BattlePanel", {})
end

-- The game server dropped the connection: back to the login screen, where the player may
-- reconnect to the same server or log in again.
GameManager.LOST_TITLE = "연결 끊김"
GameManager.LOST_TEXT = "서버와의 연결이 끊어졌습니다. 다시 연결하시겠습니까?"
function GameManager.ConnectionLost(code)
  GameManager.lostCode = code
  if not GameManager.inGame then return end
  GameManager.inGame = false
  GameManager.mainViewOpen = false
  UIManager.instance:CloseView("MainView")
  UIManager.instance:CloseView("BattlePanel")
  LuaHelper.reLoadLogin()
  UIManager.instance:showDialog(3, GameManager.LOST_TITLE, GameManager.LOST_TEXT, nil,
    function() LuaHelper.ReConnectToLoginServer() end)
end

function GameManager.GameStart()
  GameManager.started = GameManager.started + 1
  local server = GameManager.server
  if server then Network.Connect(server.ip, server.port) end
end

function GameManager.GameOver() GameManager.over = GameManager.over + 1 end
function GameManager.logoutClear() GameManager.events = {} end
function GameManager.SetServerList(list) GameManager.serverList = list end
function GameManager.OnExtraResourceUpdateFinish() GameManager.extraFinished = true end
function GameManager.clickCallBack(go) GameManager.lastClicked = go end
