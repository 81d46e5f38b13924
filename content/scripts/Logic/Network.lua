-- Sample network module: receives the messages native code hands on, and connects, sends
-- and starts the heartbeat through the native message helper.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Logic/Network")

Network = Network or {}
Network.received = {}
Network.handlers = Network.handlers or {}

-- The handler of the messages of that id that no native class reads.
function Network.On(id, handler) Network.handlers[id] = handler end

-- id: message id; body: the body bytes as a string of exactly those bytes.
function Network.OnDispatch(id, body)
  local entry = { id = id, body = body, size = #body }
  if #body >= 4 then
    QVNetworkBitLuaConverter.setShareDataBuff(body)
    entry.first = QVNetworkBitLuaConverter.ToInt32Lua(0)
  end
  table.insert(Network.received, entry)
  local handler = Network.handlers and Network.handlers[id]
  if handler then handler(body) end
end

function Network.Connect(ip, port)
  LuaMsgHelper.connectToLoginServer(ip, port)
end

-- Sends a body of one 32-bit value and one text.
function Network.SendLogin(msgId, account, server)
  local w = LuaStreamWriter.New()
  w:writeStr(account)
  w:writeInt32(server)
  local sent = LuaMsgHelper.sendBinMsgData2(msgId, w)
  w:Reset()
  return sent
end

function Network.SendEmpty(msgId)
  return LuaMsgHelper.sendEmptyMsgData(msgId)
end

function Network.StartHeartBeat()
  LuaMsgHelper.beginHeartBeat()
end

-- How many messages of that id arrived so far.
function Network.ReceivedCount(id)
  local n = 0
  for _, entry in ipairs(Network.received) do
    if entry.id == id then n = n + 1 end
  end
  return n
end
