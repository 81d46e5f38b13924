#pragma once

struct lua_State;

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
//   QVNetworkBitConverter GetBytes, ToInt16, ToUInt16, ToInt32, ToInt64, ToFloat, ToStr
//                (bytes as strings)
//   CommonUtils  the script-side log lines, the engine-object helpers, CallMethod,
//                ClearMemory, the package paths and names with the path cache, md5, md5file,
//                XorEncrypt, XorDecrypt, GetAssetBundleByte (of the asset's text), and the
//                eight path fields (all but platformName writable)
//   and the user interface classes of UIBinder.h.
// The last two are declared with lua::defineStatics (script/lua/LuaBind.h), one registration
// per class whose conversions follow from the native signatures.
class LuaBinder {
public:
    static void Bind(lua::State& state);

    // The registrations of the folders above this one (boot's SDK bridge and views), which
    // start-up adds: every new state gets them after the script layer's own, in the order
    // added. One registration added twice is kept once.
    using Registration = void (*)(lua_State*);
    static void addBinder(Registration bind);
};

}  // namespace script
