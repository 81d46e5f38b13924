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
  end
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
