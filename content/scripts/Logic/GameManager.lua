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

-- The game server's answer to the native login (a request result): once it let the account
-- in, the sample's own note of the connection follows, with the account typed and the server
-- chosen.
GameManager.RESULT = 99
GameManager.LOGIN_REQUEST = 101
function GameManager.OnResult(body)
  local r = Protocol.Reader(body)
  local request, result = r:int16(), r:int32()
  if r.bad or request ~= GameManager.LOGIN_REQUEST or result < 1 then return end
  GameManager.account = LuaHelper.getStringData("userName", "")
  Network.SendLogin(GameManager.loginMsgId, GameManager.account,
                    LuaHelper.getIntData("LastServer", 0))
end
Network.On(GameManager.RESULT, GameManager.OnResult)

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
