#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "script/LuaLoader.h"
#include "script/ScriptValue.h"
#include "script/lua/LuaState.h"

namespace script {

class LuaLooper;

// The script host: the one Lua state the game scripts run in, on the shared persistent
// object. It preloads the script packages, starts the state with its native modules, runs
// the scripts in their fixed order, calls script functions by dotted name and closes the
// state when the game returns to the login screen. Main thread only.
class LuaManager : public engine::Behaviour {
public:
    LuaManager();
    ~LuaManager() override;

    // The single instance, made on first use on the persistent object.
    static LuaManager& instance();
    // True when no instance exists.
    static bool isDestroy();
    // An instance exists and its load order has run to the end.
    static bool Verify();
    bool hasInit() const;

    // Loads the script packages (or, in a development run, checks the loose files).
    engine::Routine Preload();
    // Starts a new state and runs the load order; false when a script failed (the failure is
    // logged with its stack and the host stays not ready).
    bool Init();
    // A new state as Init starts it: every native registration and module opened and the
    // binding's start step run; none when a module failed to open (logged).
    static std::unique_ptr<lua::State> openState();

    engine::Routine PreLoadLuaBundle();
    engine::Routine UnloadLuaBundle();

    static bool hasLuaDirectory();
    static bool hasLuaDataDirectory();

    // Run a script file / require a module; false when closed, without a state or failed.
    bool DoFile(const std::string& fileName);
    bool Require(const std::string& moduleName);
    // The results of the global function of that dotted name; none when closed, without a
    // state, when the name is no function, or when the call failed.
    std::optional<ScriptArgs> CallFunction(std::string_view funcName, const ScriptArgs& args);
    // The same call converting only the first out.size() results (lua::State::Invoke); false
    // when CallFunction would answer none.
    bool Invoke(std::string_view funcName, std::span<const ScriptValue> args,
                std::span<ScriptValue> out = {});
    void LuaGC();
    // Runs "Logic/CleanPackageLoaded", then the load order again on the same state.
    bool ReInit();
    void ReloadLua() {}
    bool ReloadLuaFile(const std::vector<std::string>&) { return false; }
    // Runs the descrambled interface map file when it exists.
    void LoadMixToLua();
    void Close();
    // Destroys the instance (which closes its state) when one exists.
    static void Release();

    // The script package folders, in loading order.
    static const std::vector<std::string>& preLoadLuaAbs();
    // The package name of a script folder before scrambling ("a/B" -> "a!b").
    static std::string plainBundleName(const std::string& folder);

    lua::State* lua() const { return lua_.get(); }
    LuaLoader* loader() const { return loader_.get(); }
    bool isClose() const { return isClose_; }

    // The scripts' Close and Release: a state cannot close under the script that runs in it,
    // so these take effect in the host's next frame step.
    void requestClose() { closeRequested_ = true; }
    // The scripts' Init: a new state replaces the one the script runs in, at the host's next
    // frame step.
    void requestInit() { initRequested_ = true; }
    static void requestRelease();

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    bool runLoadOrder();

    std::unique_ptr<lua::State> lua_;
    std::unique_ptr<LuaLoader> loader_;
    engine::Ref<engine::Behaviour> looper_;
    bool isClose_ = false;
    bool closeRequested_ = false;
    bool initRequested_ = false;
    bool releaseRequested_ = false;
};

// The per-frame pump: while a state is open it calls the script functions FrameUpdate
// (scaled and unscaled frame seconds) and FrameLateUpdate, when the scripts define them.
class LuaLooper : public engine::Behaviour {
public:
    explicit LuaLooper(lua::State* state) : state_(state) {}
    void forget() { state_ = nullptr; }

protected:
    void onUpdate() override;
    void onLateUpdate() override;

private:
    lua::State* state_;
};

}  // namespace script
