#pragma once

namespace script {

namespace lua {
class State;
}

// The native classes the scripts may call, registered on a new state:
//   LuaManager   DoFile, Require, LuaGC, ReInit, ReloadLua, ReloadLuaFile, LoadMixToLua,
//                Close, Release (both at the host's next frame step), isDestroy, hasInit,
//                Verify, preLoadLuaAbs
//   LuaMsgHelper transferDataToLua, connectToLoginServer, sendBinMsgData2,
//                sendEmptyMsgData, beginHeartBeat
//   LuaStreamWriter.New() with writeByte, writeInt16, writeInt32, writeInt64, writeStr,
//                writteStringLong, getBytes, Reset
//   QVNetworkBitLuaConverter setShareDataBuff and the To...Lua readers
//   LuaLong.New(n) with HighInt, LowInt (read/write), setValue, LongValue, ToString
class LuaBinder {
public:
    static void Bind(lua::State& state);
};

}  // namespace script
