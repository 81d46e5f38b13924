#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/QVSimulationObject.h"

class LoginStateMachineMgr;

// The names of the login states.
struct LoginStateDefine {
    static constexpr const char* Init = "Init";
    static constexpr const char* Login = "Login";
    static constexpr const char* ChooseServer = "ChooseServer";
    static constexpr const char* Patch = "Patch";
    static constexpr const char* AfterPatch = "AfterPatch";
};

// One login state. Entering, every frame while current and leaving fire the game events
// "<name>_OnEnter", "<name>_OnUpdate" and "<name>_OnLeave" with the machine as sender.
class ILoginBaseState {
public:
    virtual ~ILoginBaseState() = default;
    virtual void OnInit(LoginStateMachineMgr& mgr) {}
    virtual void OnEnter(LoginStateMachineMgr& mgr);
    virtual void OnUpdate(LoginStateMachineMgr& mgr);
    virtual void OnLeave(LoginStateMachineMgr& mgr);

    // The state's name, set by its OnInit.
    std::string mModeType;

protected:
    void fire(LoginStateMachineMgr& mgr, const char* suffix);
};

// The login phase, from start-up until the game world is entered: exactly one of the five
// login states is current. The machine lives on its own engine object
// "LoginStateMachineMgr", which survives scene changes; it switches states on request, lets
// the current one act once a frame, and reacts to the publisher SDK's initialisation and
// logout results. Main thread only.
class LoginStateMachineMgr : public foundation::QVSimulationObject {
public:
    // The machine; made (on a fresh engine object of its name, any stale one destroyed) on
    // first use and whenever the previous one was destroyed.
    static LoginStateMachineMgr& instance();
    // The machine if it lives now; never makes one.
    static LoginStateMachineMgr* existing();

    // Switches to the state of that name: nothing when it is current already, otherwise the
    // current state's leave, then the new state's enter. A name that is not one of the five
    // is a programming error (std::logic_error).
    void ChangeMode(const std::string& mType);
    // The SDK's result codes.
    void callback(std::int32_t eventType);

    ILoginBaseState* current() const { return mCurGameMode; }
    // The name of the current state; empty before the first change.
    std::string currentName() const {
        return mCurGameMode ? mCurGameMode->mModeType : std::string();
    }
    ILoginBaseState* state(const std::string& name) const;

    ILoginBaseState* mCurGameMode = nullptr;
    std::map<std::string, std::unique_ptr<ILoginBaseState>> mGameModeDict;

protected:
    void onCreated() override;
    void onUpdate() override;
};
