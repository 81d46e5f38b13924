#pragma once

#include <string>

#include "boot/LoginStateMachineMgr.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// "Init": prepares the application (orientation, the package manifest and the common
// packages, the UI root, the floating notice host, the debug mode, the local SDK
// configuration and version, the permission request) and creates the driver.
class InitState : public ILoginBaseState {
public:
    static constexpr const char* kUIRootTemplate = "external_res/ui/prefab/Login/login_ui_root";
    static constexpr const char* kUIRootTag = "UI Root";

    void OnInit(LoginStateMachineMgr& mgr) override;
    void OnEnter(LoginStateMachineMgr& mgr) override;

    // Creates the engine object "Drive" with the driver.
    static void CreateDrive();
    // Hands one engine log message to the on-screen debug console.
    static void OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                              engine::LogType type);

    // The steps of the routine, each waited for.
    static engine::Routine Init();
    static engine::Routine CreateUIRoot();
    static engine::Routine CreateNoticeView();
    static engine::Routine CheckDebugMode();
};

// "Login": drops the previous game's script state and packages, then loads the login scene
// after its tables; fires its enter event once the scene is loading.
class LoginState : public ILoginBaseState {
public:
    void OnInit(LoginStateMachineMgr& mgr) override;
    void OnEnter(LoginStateMachineMgr& mgr) override;
    void OnLeave(LoginStateMachineMgr& mgr) override;

    static engine::Routine InitGameConfig(LoginStateMachineMgr* mgr, LoginState* state);
};

// "ChooseServer": shows the server selection view under the UI root while current.
class ChooseServerState : public ILoginBaseState {
public:
    void OnInit(LoginStateMachineMgr& mgr) override;
    void OnEnter(LoginStateMachineMgr& mgr) override;
    void OnLeave(LoginStateMachineMgr& mgr) override;

    engine::Ref<engine::Object> _serverView;

private:
    engine::Routine CreateServerView();
};

// "Patch": shows the patch overlay and starts the resource update's version check.
class PatchState : public ILoginBaseState {
public:
    void OnInit(LoginStateMachineMgr& mgr) override;
    void OnEnter(LoginStateMachineMgr& mgr) override;
};

// "AfterPatch": clears the packages before the game is initialised; current while the game
// runs.
class AfterPatchState : public ILoginBaseState {
public:
    void OnInit(LoginStateMachineMgr& mgr) override;
    void OnEnter(LoginStateMachineMgr& mgr) override;
};

// The driver on its own persistent object "Drive": when it starts it fits the interface to
// the screen, makes sure of the frame clock, builds the MD5 lists behind the loading panel
// and moves on to "Login", and submits the SDK check point "install" once.
class Drive : public engine::Cloneable<Drive> {
public:
    static constexpr const char* kObjectName = "Drive";
    static constexpr const char* kInstallCheckPoint = "install";

    engine::Routine OrganizeResourceMD5List();

protected:
    void onStarted() override;
};
