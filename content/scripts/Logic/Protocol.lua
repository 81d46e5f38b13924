-- The game's own messages that no native class reads (docs/road.md): their ids and a reader
-- over a received body.
LoadOrder = LoadOrder or {}
table.insert(LoadOrder, "Logic/Protocol")

Protocol = Protocol or {}
Protocol.CHARACTER_LIST = 202   -- server: the account's characters
Protocol.CHOOSE_CHARACTER = 203 -- client: play this character
Protocol.ENTER_GAME = 204       -- server: the chosen character enters the game

-- Reads a body front to back in the wire's byte order; a read past the end gives nil and
-- marks the reader bad.
function Protocol.Reader(body)
  local r = { at = 0, size = #body, bad = false }
  QVNetworkBitLuaConverter.setShareDataBuff(body)
  local function take(n, read)
    if r.bad or r.at + n > r.size then
      r.bad = true
      return nil
    end
    local v = read(r.at)
    r.at = r.at + n
    return v
  end
  function r:byte() return take(1, QVNetworkBitLuaConverter.ToByteLua) end
  function r:int16() return take(2, QVNetworkBitLuaConverter.ToInt16Lua) end
  function r:int32() return take(4, QVNetworkBitLuaConverter.ToInt32Lua) end
  -- 64-bit ids as decimal text: a script number cannot hold every one.
  function r:int64() return take(8, QVNetworkBitLuaConverter.ToInt64String) end
  function r:str()
    local n = self:int16()
    if n == nil or n < 0 then
      r.bad = true
      return nil
    end
    return take(n, function(at) return QVNetworkBitLuaConverter.ToStrLua(at, n) end)
  end
  return r
end
