#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// Binds an engine object to the script module named like the object: the module's Awake
// (with the object), Start and OnDestroy run when the behaviour is created, starts and is
// destroyed. Script functions bound to clicks on objects below it run in the order they were
// bound, once each per click; a function that fails ends that click's list. The bound
// functions are released when they are unbound or the behaviour goes.
class LuaBehaviour : public engine::Behaviour {
public:
    void AddClickEvent(engine::Object* go, const LuaFunctionRef& luafunc);
    void RemoveClickEvent(engine::Object* go, const LuaFunctionRef& luafunc);
    void ClearClick();
    // The click handler given to the object's event listener.
    void OnClick(engine::Object* go);

    // The behaviour on the object, or none (the scripts' way to reach it).
    static LuaBehaviour* Get(engine::Object* go);

    // Functions bound to clicks, by the clicked object's instance id.
    std::map<int32_t, std::vector<LuaFunctionRef>> clickEvents;

    static void Bind(lua_State* L);

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    // The objects whose listeners hold the click handler; it leaves them with the behaviour.
    std::vector<engine::Ref<engine::Object>> listened_;
};

// Loads for the scripts: each hands what it loaded to the script callback, and calls nothing
// when the load gives nothing. Templates and textures come from the packages by asset path,
// logos by name, pictures from the application's own data.
class LuaResManager {
public:
    static void LuaLoadTemplate(const std::string& path, const LuaFunctionRef& callback);
    static void LuaLoadTexture(const std::string& path, const LuaFunctionRef& callback);
    static void LuaLoadLogo(const std::string& name, const LuaFunctionRef& callback);
    static void LuaLoadResourceFromResource(const std::string& name,
                                            const LuaFunctionRef& callback);
    static void onFinish(engine::AssetPtr) {}
    // Leaves the scripts' handle of the asset on the stack (nil for none), as a load hands
    // it to its callback.
    static void pushAsset(lua_State* L, engine::AssetPtr asset);

    static void Bind(lua_State* L);
};

}  // namespace script
