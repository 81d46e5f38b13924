#include "script/LuaBehaviour.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "foundation/CommonUtils.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "toolkit/EventListener.h"

namespace script {

namespace {

constexpr const char* kAssetClass = "LuaAsset";

// What a load hands the scripts: a handle of the loaded asset, read through its methods.
int assetName(lua_State* L) {
    const auto& asset = lua::checkObject<engine::AssetPtr>(L, 1, kAssetClass);
    const std::string& name = asset ? asset->name() : std::string();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

// Calls the script callback with the loaded asset, in a protected call.
::ResourceManager::onAssertFinishLoad handTo(const LuaFunctionRef& callback) {
    return [callback](engine::AssetPtr asset) {
        if (!asset || !callback) return;
        lua_State* L = callback->state();
        if (L == nullptr) return;
        const int top = lua_gettop(L);
        callback->push(L);
        LuaResManager::pushAsset(L, std::move(asset));
        lua::State::pcall(L, 1, 0);
        lua_settop(L, top);
    };
}

// Two references to one script function (each handed over by its own call).
bool sameFunction(const LuaFunctionRef& a, const LuaFunctionRef& b) {
    if (!a || !b) return false;
    lua_State* L = a->state();
    if (L == nullptr || L != b->state()) return false;
    a->push(L);
    b->push(L);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

}  // namespace

void LuaBehaviour::onCreated() {
    CSHelper::CallMethod(object().name(), "Awake", {ObjectRef(&object())});
}

void LuaBehaviour::onStarted() {
    CSHelper::CallMethod(object().name(), "Start");
}

void LuaBehaviour::onDestroyed() {
    CSHelper::CallMethod(object().name(), "OnDestroy");
    ClearClick();
    // A click after the behaviour is gone must not reach it.
    const toolkit::EventListener::ObjectHandlers::Handler handler(this, &LuaBehaviour::OnClick);
    for (const engine::Ref<engine::Object>& go : listened_)
        if (engine::Object* o = go.get())
            if (auto* listener = o->getBehaviour<toolkit::EventListener>())
                listener->onClick.remove(handler);
    listened_.clear();
    engine::ScriptLog::info("~{} was destroy!", object().name());
}

void LuaBehaviour::AddClickEvent(engine::Object* go, const LuaFunctionRef& luafunc) {
    if (go == nullptr) return;
    clickEvents[go->instanceId()].push_back(luafunc);
    // One handler per object, however many functions it has: each runs once per click.
    auto& onClick = toolkit::EventListener::get(*go).onClick;
    const toolkit::EventListener::ObjectHandlers::Handler handler(this, &LuaBehaviour::OnClick);
    if (!onClick.contains(handler)) {
        onClick.add(handler);
        listened_.emplace_back(go);
    }
}

void LuaBehaviour::RemoveClickEvent(engine::Object* go, const LuaFunctionRef& luafunc) {
    if (go == nullptr) return;
    auto it = clickEvents.find(go->instanceId());
    if (it == clickEvents.end()) return;
    auto& list = it->second;
    auto held = std::find_if(list.begin(), list.end(), [&](const LuaFunctionRef& f) {
        return f == luafunc || sameFunction(f, luafunc);
    });
    if (held != list.end()) {
        if (*held) (*held)->Dispose();
        list.erase(held);
    }
    if (list.empty()) clickEvents.erase(it);
}

void LuaBehaviour::ClearClick() {
    for (auto& [id, list] : clickEvents)
        for (const LuaFunctionRef& f : list)
            if (f) f->Dispose();
    clickEvents.clear();
}

void LuaBehaviour::OnClick(engine::Object* go) {
    if (go == nullptr) return;
    auto it = clickEvents.find(go->instanceId());
    if (it == clickEvents.end()) return;
    // A copy: a function may bind or unbind while the list runs.
    const std::vector<LuaFunctionRef> list = it->second;
    for (const LuaFunctionRef& f : list) {
        if (!f || !f->alive()) continue;
        // A failed call is reported with its stack by the call itself; the rest of the list
        // is not run for this click.
        if (!f->Call({ObjectRef(go)})) break;
    }
}

LuaBehaviour* LuaBehaviour::Get(engine::Object* go) {
    return go ? go->getBehaviour<LuaBehaviour>() : nullptr;
}

void LuaResManager::LuaLoadTemplate(const std::string& path, const LuaFunctionRef& callback) {
    ::ResourceManager::loadAssetWithCallback<engine::ObjectTemplate>(path, handTo(callback));
}

void LuaResManager::LuaLoadTexture(const std::string& path, const LuaFunctionRef& callback) {
    ::ResourceManager::loadAssetWithCallback<engine::Texture>(path, handTo(callback));
}

void LuaResManager::LuaLoadLogo(const std::string& name, const LuaFunctionRef& callback) {
    ::ResourceManager::loadLogo(name, handTo(callback));
}

void LuaResManager::LuaLoadResourceFromResource(const std::string& name,
                                                const LuaFunctionRef& callback) {
    // The application's data folder: the streaming path before its platform folder.
    const std::string& streaming = foundation::CommonUtils::streamingDataPath();
    const std::string& platform = foundation::CommonUtils::platformName();
    const std::size_t at = platform.empty() ? std::string::npos : streaming.rfind(platform);
    const std::string root = at == std::string::npos ? streaming : streaming.substr(0, at);
    ::ResourceManager::loadTextureFromByteAsync(root + name, handTo(callback));
}

void LuaBehaviour::Bind(lua_State* L) {
    using B = lua::Of<LuaBehaviour>;
    lua::defineObjects<LuaBehaviour>(
        L, "LuaBehaviour",
        {B::method<&LuaBehaviour::AddClickEvent>("AddClickEvent"),
         B::method<&LuaBehaviour::RemoveClickEvent>("RemoveClickEvent"),
         B::method<&LuaBehaviour::ClearClick>("ClearClick"),
         B::method<&LuaBehaviour::OnClick>("OnClick")});
    lua::defineStatics(L, "LuaBehaviour", {lua::fn<&LuaBehaviour::Get>("Get")});
}

void LuaResManager::pushAsset(lua_State* L, engine::AssetPtr asset) {
    if (!asset) {
        lua_pushnil(L);
        return;
    }
    lua::pushNew<engine::AssetPtr>(L, kAssetClass, std::move(asset));
}

namespace {
// onFinish takes one object of any kind and does nothing.
void finishWithAnyValue(const ScriptValue&) {}
}  // namespace

void LuaResManager::Bind(lua_State* L) {
    using R = LuaResManager;
    lua::defineClass(L, kAssetClass, kAssetClass, {}, {{"GetName", &lua::guarded<&assetName>}},
                     &lua::destroyObject<engine::AssetPtr>);
    lua::defineStatics(
        L, "LuaResManager",
        {lua::fn<&R::LuaLoadTemplate>("LuaLoadTemplate"),
         lua::fn<&R::LuaLoadTexture>("LuaLoadTexture"), lua::fn<&R::LuaLoadLogo>("LuaLoadLogo"),
         lua::fn<&R::LuaLoadResourceFromResource>("LuaLoadResourceFromResource"),
         lua::fn<&finishWithAnyValue>("onFinish")});
}

}  // namespace script
