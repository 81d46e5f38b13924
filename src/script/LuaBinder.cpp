#include "script/LuaBinder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PerRun.h"
#include "foundation/CommonUtils.h"
#include "net/QVNetworkBitConverter.h"
#include "net/QVNetworkBitLuaConverter.h"
#include "script/ActorCalls.h"
#include "script/AutoPlayCalls.h"
#include "script/ChatTextCalls.h"
#include "script/CoreBinder.h"
#include "script/DeviceCalls.h"
#include "script/DisplayCalls.h"
#include "script/DownloadCalls.h"
#include "script/HeroCalls.h"
#include "script/LevelBinder.h"
#include "script/ListBinder.h"
#include "script/LuaBehaviour.h"
#include "script/LuaData.h"
#include "script/LuaManager.h"
#include "script/LuaMsgHelper.h"
#include "script/PathCalls.h"
#include "script/SceneCalls.h"
#include "script/SettingsCalls.h"
#include "script/ShowCharacterCalls.h"
#include "script/TextCalls.h"
#include "script/TimeCalls.h"
#include "script/TweenCalls.h"
#include "script/UIBinder.h"
#include "script/WidgetBinder.h"
#include "script/WidgetCalls.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "script/lua/ScriptSurface.h"

namespace script {

namespace {

using lua::checkInteger;
using lua::checkNumber;
using lua::checkString;
using lua::guarded;

struct Binders {
    std::vector<LuaBinder::Registration> added;
};

constexpr const char* kWriterClass = "LuaStreamWriter";
constexpr const char* kLongClass = "LuaLong";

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
int lmInit(lua_State*) {
    if (!LuaManager::isDestroy()) LuaManager::instance().requestInit();
    return 0;
}
int lmHasLuaDirectory(lua_State* L) {
    lua_pushboolean(L, LuaManager::hasLuaDirectory());
    return 1;
}
int lmHasLuaDataDirectory(lua_State* L) {
    lua_pushboolean(L, LuaManager::hasLuaDataDirectory());
    return 1;
}
int lmCallFunction(lua_State* L) {
    const std::string name = checkString(L, 1);
    const ScriptArgs args = lua::ArgOf<ScriptArgs>::get(L, 2);
    if (LuaManager::isDestroy()) return 0;
    return lua::pushResult(L, LuaManager::instance().CallFunction(name, args));
}
// The host's loading routines run on the host; the script goes on at once.
template <engine::Routine (LuaManager::*Step)()>
int lmStartRoutine(lua_State*) {
    if (LuaManager::isDestroy()) return 0;
    LuaManager& host = LuaManager::instance();
    host.startRoutine((host.*Step)());
    return 0;
}
LuaManager* lmInstance() {
    return LuaManager::isDestroy() ? nullptr : &LuaManager::instance();
}

// The same operations on the manager object the scripts get from LuaManager.instance.
template <engine::Routine (LuaManager::*Step)()>
void startOn(LuaManager& host) {
    host.startRoutine((host.*Step)());
}
std::optional<ScriptArgs> callOn(LuaManager& host, const std::string& name,
                                 const ScriptArgs& args) {
    return host.CallFunction(name, args);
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

// The writer is a script object of ours, so this one is written out.
int mhSendBin(lua_State* L) {
    const int32_t id = int32Arg(L, 1);
    const LuaStreamWriter& writer = lua::checkObject<LuaStreamWriter>(L, 2, kWriterClass);
    lua_pushboolean(L, LuaMsgHelper::sendBinMsgData2(id, writer));
    return 1;
}

// ---- LuaStreamWriter ----

int wNew(lua_State* L) {
    lua::pushNew<LuaStreamWriter>(L, kWriterClass);
    return 1;
}
LuaStreamWriter& self(lua_State* L) {
    return lua::checkObject<LuaStreamWriter>(L, 1, kWriterClass);
}
// A field's value: a whole number (1.5 would reach the server cut to 1).
int64_t wholeArg(lua_State* L, int index) {
    const double d = checkNumber(L, index);
    if (d != std::trunc(d))
        throw lua::ArgError("bad argument #" + std::to_string(index) + " (not a whole number)");
    return checkInteger(L, index);
}
int wByte(lua_State* L) {
    self(L).writeByte(wholeArg(L, 2));
    return 0;
}
int wInt16(lua_State* L) {
    self(L).writeInt16(wholeArg(L, 2));
    return 0;
}
int wInt32(lua_State* L) {
    self(L).writeInt32(wholeArg(L, 2));
    return 0;
}
int wInt64(lua_State* L) {
    self(L).writeInt64(wholeArg(L, 2));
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
    lua_getfield(L, lua_upvalueindex(1), key.c_str());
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

// ---- QVNetworkBitConverter ----
// A script number selects the 32-bit form of GetBytes, or the 64-bit form when it lies
// outside the 32-bit range; a decimal text (an id past 2^53) the 64-bit form.

void bindNetworkBitConverter(lua_State* L) {
    using net::QVNetworkBitConverter;
    using C = QVNetworkBitConverter;
    constexpr auto getBytes32 = static_cast<std::array<uint8_t, 4> (*)(int32_t)>(&C::GetBytes);
    constexpr auto getBytes64 = static_cast<std::array<uint8_t, 8> (*)(int64_t)>(&C::GetBytes);
    lua::defineStatics(L, "QVNetworkBitConverter",
                       {lua::overloads<getBytes32, getBytes64>("GetBytes"),
                        lua::fn<&C::ToInt16>("ToInt16"), lua::fn<&C::ToUInt16>("ToUInt16"),
                        lua::fn<&C::ToInt32>("ToInt32"), lua::fn<&C::ToInt64>("ToInt64"),
                        lua::fn<&C::ToFloat>("ToFloat"), lua::fn<&C::ToStr>("ToStr")});
}

// ---- CommonUtils ----
// The failures the scripts see as errors: md5file of an unreadable file and the XOR with an
// empty key.

using foundation::CommonUtils;

std::string md5fileForScripts(const std::string& path) {
    std::string error;
    std::optional<std::string> digest = CommonUtils::md5file(path, &error);
    if (!digest) throw std::runtime_error(error);
    return *digest;
}

std::string xorEncryptForScripts(std::string_view content, std::string_view key) {
    std::optional<std::string> text = CommonUtils::XorEncrypt(content, key);
    if (!text) throw std::out_of_range("XorEncrypt: index out of range (empty key)");
    return *text;
}

std::string xorDecryptForScripts(std::u16string& units, std::string_view key) {
    std::optional<std::string> text = CommonUtils::XorDecrypt(units, key);
    if (!text) throw std::out_of_range("XorDecrypt: index out of range (empty key)");
    return *text;
}

void bindCommonUtils(lua_State* L) {
    using C = CommonUtils;
    constexpr auto md5Text = static_cast<std::string (*)(std::string_view)>(&C::md5);
    constexpr auto bundleBytes =
        static_cast<std::vector<std::uint8_t> (*)(const std::string&)>(&C::GetAssetBundleByte);
    lua::defineStatics(
        L, "CommonUtils",
        {lua::fn<&C::Log>("Log"),
         lua::fn<&C::LogWarning>("LogWarning"),
         lua::fn<&C::LogError>("LogError"),
         lua::fn<&C::showLogWindow>("showLogWindow"),
         lua::fn<&C::PrintPath>("PrintPath"),
         lua::fn<&C::SetLayer>("SetLayer"),
         lua::fn<&C::SetEngineObjectActive>("SetEngineObjectActive"),
         lua::fn<&C::CallMethod>("CallMethod"),
         lua::fn<&C::ClearMemory>("ClearMemory"),
         lua::fn<&C::GetAssetPath>("GetAssetPath"),
         lua::fn<&C::GetAssetUrl>("GetAssetUrl"),
         lua::fn<&C::GetMixPathInStreaming>("GetMixPathInStreaming"),
         lua::fn<&C::GetMixPathUrlInStreaming>("GetMixPathUrlInStreaming"),
         lua::fn<&C::getAssetNameMixName>("getAssetNameMixName"),
         lua::fn<&C::getRealAbName>("getRealAbName"),
         lua::fn<&C::ParseAssetBundleName>("ParseAssetBundleName"),
         lua::fn<&C::ParseAssetBundleName2>("ParseAssetBundleName2"),
         lua::fn<&C::ParseLevelBundleName>("ParseLevelBundleName"),
         lua::fn<&C::ParseAssetName>("ParseAssetName"),
         lua::fn<&C::ClearFilePathCache>("ClearFilePathCache"),
         lua::fn<&C::PathIsCached>("PathIsCached"),
         lua::fn<&C::ClearPathCacheByAssetName>("ClearPathCacheByAssetName"),
         lua::fn<md5Text>("md5"),
         lua::fn<&md5fileForScripts>("md5file"),
         lua::fn<&xorEncryptForScripts>("XorEncrypt"),
         lua::fn<&xorDecryptForScripts>("XorDecrypt"),
         lua::fn<bundleBytes>("GetAssetBundleByte")},
        {lua::property<&C::platformName>("platformName"),
         lua::property<&C::persistentDataPath, &C::setPersistentDataPath>("persistentDataPath"),
         lua::property<&C::persistentDataUrl, &C::setPersistentDataUrl>("persistentDataUrl"),
         lua::property<&C::streamingDataPath1, &C::setStreamingDataPath1>("streamingDataPath1"),
         lua::property<&C::streamingDataPath, &C::setStreamingDataPath>("streamingDataPath"),
         lua::property<&C::streamingDataUrl, &C::setStreamingDataUrl>("streamingDataUrl"),
         lua::property<&C::streamingDataPathNoPlatform, &C::setStreamingDataPathNoPlatform>(
             "streamingDataPathNoPlatform"),
         lua::property<&C::streamingDataUrlNoPlatform, &C::setStreamingDataUrlNoPlatform>(
             "streamingDataUrlNoPlatform")});
}

}  // namespace

void LuaBinder::Bind(lua::State& state) {
    lua_State* L = state.L();
    bindNetworkBitConverter(L);
    bindCommonUtils(L);
    UIBinder::Bind(L);
    ListBinder::Bind(L);
    WidgetBinder::Bind(L);
    // LuaHelper, one family of calls per line.
    TextCalls::Bind(L);
    ChatTextCalls::Bind(L);
    DeviceCalls::Bind(L);
    DownloadCalls::Bind(L);
    TimeCalls::Bind(L);
    WidgetCalls::Bind(L);
    TweenCalls::Bind(L);
    SettingsCalls::Bind(L);
    ShowCharacterCalls::Bind(L);
    PathCalls::Bind(L);
    AutoPlayCalls::Bind(L);
    ActorCalls::Bind(L);
    DisplayCalls::Bind(L);
    HeroCalls::Bind(L);
    SceneCalls::Bind(L);
    LuaBehaviour::Bind(L);
    LuaResManager::Bind(L);
    LevelBinder::Bind(L);
    CoreBinder::Bind(L);
    using M = lua::Of<LuaManager>;
    lua::defineObjects<LuaManager>(
        L, "LuaManager",
        {M::method<&LuaManager::DoFile>("DoFile"), M::method<&LuaManager::Require>("Require"),
         M::method<&LuaManager::LuaGC>("LuaGC"), M::method<&LuaManager::ReInit>("ReInit"),
         M::method<&callOn>("CallFunction"), M::method<&LuaManager::hasInit>("hasInit"),
         M::method<&LuaManager::requestClose>("Close"), M::method<&LuaManager::requestInit>("Init"),
         M::method<&startOn<&LuaManager::Preload>>("Preload"),
         M::method<&startOn<&LuaManager::PreLoadLuaBundle>>("PreLoadLuaBundle"),
         M::method<&startOn<&LuaManager::UnloadLuaBundle>>("UnloadLuaBundle"),
         M::method<&LuaManager::LoadMixToLua>("LoadMixToLua")});
    lua::defineStatics(
        L, "LuaManager",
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
         {"preLoadLuaAbs", &guarded<lmPreLoadLuaAbs>},
         {"Init", &guarded<lmInit>},
         {"Preload", &guarded<lmStartRoutine<&LuaManager::Preload>>},
         {"PreLoadLuaBundle", &guarded<lmStartRoutine<&LuaManager::PreLoadLuaBundle>>},
         {"UnloadLuaBundle", &guarded<lmStartRoutine<&LuaManager::UnloadLuaBundle>>},
         {"hasLuaDirectory", &guarded<lmHasLuaDirectory>},
         {"hasLuaDataDirectory", &guarded<lmHasLuaDataDirectory>},
         {"CallFunction", &guarded<lmCallFunction>}},
        {lua::property<&lmInstance>("instance")});
    lua::defineStatics(L, "LuaMsgHelper",
                       {lua::fn<&LuaMsgHelper::transferDataToLua>("transferDataToLua"),
                        lua::fn<&LuaMsgHelper::connectToLoginServer>("connectToLoginServer"),
                        {"sendBinMsgData2", &guarded<mhSendBin>},
                        lua::fn<&LuaMsgHelper::sendEmptyMsgData>("sendEmptyMsgData"),
                        lua::fn<&LuaMsgHelper::beginHeartBeat>("beginHeartBeat")});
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
    using net::QVNetworkBitLuaConverter;
    lua::defineStatics(L, "QVNetworkBitLuaConverter",
                       {lua::fn<&QVNetworkBitLuaConverter::setShareDataBuff>("setShareDataBuff"),
                        lua::fn<&QVNetworkBitLuaConverter::ToByteLua>("ToByteLua"),
                        lua::fn<&QVNetworkBitLuaConverter::ToInt16Lua>("ToInt16Lua"),
                        lua::fn<&QVNetworkBitLuaConverter::ToInt32Lua>("ToInt32Lua"),
                        lua::fn<&QVNetworkBitLuaConverter::ToInt64Lua>("ToInt64Lua"),
                        lua::fn<&QVNetworkBitLuaConverter::ToInt64String>("ToInt64String"),
                        lua::fn<&QVNetworkBitLuaConverter::ToSingle>("ToSingle"),
                        lua::fn<&QVNetworkBitLuaConverter::ToDouble>("ToDouble"),
                        lua::fn<&QVNetworkBitLuaConverter::ToStrLua>("ToStrLua")});
    lua::defineClass(L, "LuaLong", kLongClass, {{"New", &guarded<llNew>}},
                     {{"setValue", &guarded<llSetValue>},
                      {"LongValue", &guarded<llLongValue>},
                      {"ToString", &guarded<llToString>}},
                     &lua::destroyObject<LuaLong>);
    // LuaLong's fields need index functions; its methods move to the index's upvalue.
    luaL_getmetatable(L, kLongClass);
    lua_getfield(L, -1, "__index");
    lua_pushcclosure(L, &guarded<llIndex>, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &guarded<llNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
    lua::noteFields(L, kLongClass, {"HighInt", "LowInt"});

    for (Registration bind : engine::perRun<Binders>().added) bind(L);
}

void LuaBinder::addBinder(Registration bind) {
    auto& added = engine::perRun<Binders>().added;
    if (std::find(added.begin(), added.end(), bind) == added.end()) added.push_back(bind);
}

}  // namespace script
