#include "script/LuaBinder.h"

#include <charconv>
#include <string>
#include <vector>

#include "net/QVNetworkBitLuaConverter.h"
#include "script/LuaData.h"
#include "script/LuaManager.h"
#include "script/LuaMsgHelper.h"
#include "script/lua/LuaState.h"

namespace script {

namespace {

using lua::checkInteger;
using lua::checkNumber;
using lua::checkString;
using lua::guarded;

constexpr const char* kWriterClass = "LuaStreamWriter";
constexpr const char* kLongClass = "LuaLong";

std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

int32_t int32Arg(lua_State* L, int index) {
    return static_cast<int32_t>(checkInteger(L, index));
}

void pushText(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}

// ---- LuaManager ----

int lmDoFile(lua_State* L) {
    const std::string name = checkString(L, 1);
    lua_pushboolean(L, !LuaManager::isDestroy() && LuaManager::instance().DoFile(name));
    return 1;
}
int lmRequire(lua_State* L) {
    const std::string name = checkString(L, 1);
    lua_pushboolean(L, !LuaManager::isDestroy() && LuaManager::instance().Require(name));
    return 1;
}
int lmLuaGC(lua_State*) {
    if (!LuaManager::isDestroy()) LuaManager::instance().LuaGC();
    return 0;
}
int lmReInit(lua_State* L) {
    lua_pushboolean(L, !LuaManager::isDestroy() && LuaManager::instance().ReInit());
    return 1;
}
int lmReloadLua(lua_State*) {
    return 0;
}
int lmReloadLuaFile(lua_State* L) {
    lua_pushboolean(L, 0);
    return 1;
}
int lmLoadMixToLua(lua_State*) {
    if (!LuaManager::isDestroy()) LuaManager::instance().LoadMixToLua();
    return 0;
}
int lmClose(lua_State*) {
    if (!LuaManager::isDestroy()) LuaManager::instance().requestClose();
    return 0;
}
int lmRelease(lua_State*) {
    LuaManager::requestRelease();
    return 0;
}
int lmIsDestroy(lua_State* L) {
    lua_pushboolean(L, LuaManager::isDestroy());
    return 1;
}
int lmHasInit(lua_State* L) {
    lua_pushboolean(L, !LuaManager::isDestroy() && LuaManager::instance().hasInit());
    return 1;
}
int lmVerify(lua_State* L) {
    lua_pushboolean(L, LuaManager::Verify());
    return 1;
}
int lmPreLoadLuaAbs(lua_State* L) {
    const auto& folders = LuaManager::preLoadLuaAbs();
    lua_createtable(L, static_cast<int>(folders.size()), 0);
    int i = 0;
    for (const std::string& f : folders) {
        pushText(L, f);
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

// ---- LuaMsgHelper ----

int mhTransfer(lua_State* L) {
    const int32_t id = int32Arg(L, 1);
    const std::string body = checkString(L, 2);
    LuaMsgHelper::transferDataToLua(id, bytesOf(body));
    return 0;
}
int mhConnect(lua_State* L) {
    const std::string ip = checkString(L, 1);
    const auto port = static_cast<uint32_t>(checkInteger(L, 2));
    LuaMsgHelper::connectToLoginServer(ip, port);
    return 0;
}
int mhSendBin(lua_State* L) {
    const int32_t id = int32Arg(L, 1);
    const LuaStreamWriter& writer = lua::checkObject<LuaStreamWriter>(L, 2, kWriterClass);
    lua_pushboolean(L, LuaMsgHelper::sendBinMsgData2(id, writer));
    return 1;
}
int mhSendEmpty(lua_State* L) {
    lua_pushboolean(L, LuaMsgHelper::sendEmptyMsgData(int32Arg(L, 1)));
    return 1;
}
int mhHeartBeat(lua_State*) {
    LuaMsgHelper::beginHeartBeat();
    return 0;
}

// ---- LuaStreamWriter ----

int wNew(lua_State* L) {
    lua::pushNew<LuaStreamWriter>(L, kWriterClass);
    return 1;
}
LuaStreamWriter& self(lua_State* L) {
    return lua::checkObject<LuaStreamWriter>(L, 1, kWriterClass);
}
int wByte(lua_State* L) {
    self(L).writeByte(checkInteger(L, 2));
    return 0;
}
int wInt16(lua_State* L) {
    self(L).writeInt16(checkInteger(L, 2));
    return 0;
}
int wInt32(lua_State* L) {
    self(L).writeInt32(checkInteger(L, 2));
    return 0;
}
int wInt64(lua_State* L) {
    self(L).writeInt64(checkInteger(L, 2));
    return 0;
}
int wStr(lua_State* L) {
    self(L).writeStr(checkString(L, 2));
    return 0;
}
int wStringLong(lua_State* L) {
    self(L).writteStringLong(checkString(L, 2));
    return 0;
}
int wGetBytes(lua_State* L) {
    const std::vector<uint8_t> bytes = self(L).getBytes();
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return 1;
}
int wReset(lua_State* L) {
    self(L).Reset();
    return 0;
}

// ---- QVNetworkBitLuaConverter ----

int cSetBuff(lua_State* L) {
    const std::string body = checkString(L, 1);
    net::QVNetworkBitLuaConverter::setShareDataBuff(bytesOf(body));
    return 0;
}
int cByte(lua_State* L) {
    lua_pushnumber(L, net::QVNetworkBitLuaConverter::ToByteLua(int32Arg(L, 1)));
    return 1;
}
int cInt16(lua_State* L) {
    lua_pushnumber(L, net::QVNetworkBitLuaConverter::ToInt16Lua(int32Arg(L, 1)));
    return 1;
}
int cInt32(lua_State* L) {
    lua_pushnumber(L, net::QVNetworkBitLuaConverter::ToInt32Lua(int32Arg(L, 1)));
    return 1;
}
int cInt64(lua_State* L) {
    lua_pushnumber(
        L, static_cast<lua_Number>(net::QVNetworkBitLuaConverter::ToInt64Lua(int32Arg(L, 1))));
    return 1;
}
int cInt64String(lua_State* L) {
    pushText(L, net::QVNetworkBitLuaConverter::ToInt64String(int32Arg(L, 1)));
    return 1;
}
int cSingle(lua_State* L) {
    lua_pushnumber(L, net::QVNetworkBitLuaConverter::ToSingle(int32Arg(L, 1)));
    return 1;
}
int cDouble(lua_State* L) {
    lua_pushnumber(L, net::QVNetworkBitLuaConverter::ToDouble(int32Arg(L, 1)));
    return 1;
}
int cStr(lua_State* L) {
    const int32_t offset = int32Arg(L, 1);
    pushText(L, net::QVNetworkBitLuaConverter::ToStrLua(offset, int32Arg(L, 2)));
    return 1;
}

// ---- LuaLong ----

int64_t longArg(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        const std::string text = checkString(L, index);
        int64_t v = 0;
        const char* end = text.data() + text.size();
        const auto r = std::from_chars(text.data(), end, v);
        if (text.empty() || r.ec != std::errc() || r.ptr != end)
            throw lua::ArgError("not a decimal 64-bit integer: " + text);
        return v;
    }
    return checkInteger(L, index);
}
LuaLong& longSelf(lua_State* L) {
    return lua::checkObject<LuaLong>(L, 1, kLongClass);
}
int llNew(lua_State* L) {
    const int64_t v = lua_isnoneornil(L, 1) ? 0 : longArg(L, 1);
    lua::pushNew<LuaLong>(L, kLongClass, v);
    return 1;
}
int llSetValue(lua_State* L) {
    longSelf(L).setValue(longArg(L, 2));
    return 0;
}
int llLongValue(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(longSelf(L).LongValue()));
    return 1;
}
int llToString(lua_State* L) {
    pushText(L, longSelf(L).ToString());
    return 1;
}
int llIndex(lua_State* L) {
    LuaLong& v = longSelf(L);
    const std::string key = checkString(L, 2);
    if (key == "HighInt") {
        lua_pushnumber(L, v.HighInt);
        return 1;
    }
    if (key == "LowInt") {
        lua_pushnumber(L, v.LowInt);
        return 1;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, "LuaLong.methods");
    lua_getfield(L, -1, key.c_str());
    return 1;
}
int llNewIndex(lua_State* L) {
    LuaLong& v = longSelf(L);
    const std::string key = checkString(L, 2);
    if (key == "HighInt")
        v.HighInt = int32Arg(L, 3);
    else if (key == "LowInt")
        v.LowInt = int32Arg(L, 3);
    else
        throw lua::ArgError("LuaLong has no field " + key);
    return 0;
}

}  // namespace

void LuaBinder::Bind(lua::State& state) {
    lua_State* L = state.L();
    lua::defineClass(L, "LuaManager", "LuaManager",
                     {{"DoFile", &guarded<lmDoFile>},
                      {"Require", &guarded<lmRequire>},
                      {"LuaGC", &guarded<lmLuaGC>},
                      {"ReInit", &guarded<lmReInit>},
                      {"ReloadLua", &guarded<lmReloadLua>},
                      {"ReloadLuaFile", &guarded<lmReloadLuaFile>},
                      {"LoadMixToLua", &guarded<lmLoadMixToLua>},
                      {"Close", &guarded<lmClose>},
                      {"Release", &guarded<lmRelease>},
                      {"isDestroy", &guarded<lmIsDestroy>},
                      {"hasInit", &guarded<lmHasInit>},
                      {"Verify", &guarded<lmVerify>},
                      {"preLoadLuaAbs", &guarded<lmPreLoadLuaAbs>}},
                     {}, nullptr);
    lua::defineClass(L, "LuaMsgHelper", "LuaMsgHelper",
                     {{"transferDataToLua", &guarded<mhTransfer>},
                      {"connectToLoginServer", &guarded<mhConnect>},
                      {"sendBinMsgData2", &guarded<mhSendBin>},
                      {"sendEmptyMsgData", &guarded<mhSendEmpty>},
                      {"beginHeartBeat", &guarded<mhHeartBeat>}},
                     {}, nullptr);
    lua::defineClass(L, "LuaStreamWriter", kWriterClass, {{"New", &guarded<wNew>}},
                     {{"writeByte", &guarded<wByte>},
                      {"writeInt16", &guarded<wInt16>},
                      {"writeInt32", &guarded<wInt32>},
                      {"writeInt64", &guarded<wInt64>},
                      {"writeStr", &guarded<wStr>},
                      {"writteStringLong", &guarded<wStringLong>},
                      {"getBytes", &guarded<wGetBytes>},
                      {"Reset", &guarded<wReset>}},
                     &lua::destroyObject<LuaStreamWriter>);
    lua::defineClass(L, "QVNetworkBitLuaConverter", "QVNetworkBitLuaConverter",
                     {{"setShareDataBuff", &guarded<cSetBuff>},
                      {"ToByteLua", &guarded<cByte>},
                      {"ToInt16Lua", &guarded<cInt16>},
                      {"ToInt32Lua", &guarded<cInt32>},
                      {"ToInt64Lua", &guarded<cInt64>},
                      {"ToInt64String", &guarded<cInt64String>},
                      {"ToSingle", &guarded<cSingle>},
                      {"ToDouble", &guarded<cDouble>},
                      {"ToStrLua", &guarded<cStr>}},
                     {}, nullptr);
    lua::defineClass(L, "LuaLong", kLongClass, {{"New", &guarded<llNew>}},
                     {{"setValue", &guarded<llSetValue>},
                      {"LongValue", &guarded<llLongValue>},
                      {"ToString", &guarded<llToString>}},
                     &lua::destroyObject<LuaLong>);
    // LuaLong's fields need index functions; its methods move to the registry.
    luaL_getmetatable(L, kLongClass);
    lua_getfield(L, -1, "__index");
    lua_setfield(L, LUA_REGISTRYINDEX, "LuaLong.methods");
    lua_pushcfunction(L, &guarded<llIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &guarded<llNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
}

}  // namespace script
