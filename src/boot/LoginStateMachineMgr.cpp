#include "boot/LoginStateMachineMgr.h"

#include <stdexcept>

#include "boot/LoginStates.h"
#include "boot/LoginView.h"
#include "boot/LuaCallSDK.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "foundation/CommonUtils.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "script/LuaHelper.h"
#include "ui/AbstractUIManager.h"

namespace {

constexpr const char* kObjectName = "LoginStateMachineMgr";

struct Instance {
    engine::Ref<LoginStateMachineMgr> mgr;
};

}  // namespace

void ILoginBaseState::fire(LoginStateMachineMgr& mgr, const char* suffix) {
    foundation::QVGameEventManager::Instance().fireEvent(&mgr, mModeType + suffix);
}

void ILoginBaseState::OnEnter(LoginStateMachineMgr& mgr) {
    fire(mgr, "_OnEnter");
}

void ILoginBaseState::OnUpdate(LoginStateMachineMgr& mgr) {
    fire(mgr, "_OnUpdate");
}

void ILoginBaseState::OnLeave(LoginStateMachineMgr& mgr) {
    fire(mgr, "_OnLeave");
}

LoginStateMachineMgr& LoginStateMachineMgr::instance() {
    Instance& slot = engine::perRun<Instance>();
    if (LoginStateMachineMgr* live = slot.mgr.get()) return *live;
    if (engine::Object* stale = engine::Object::find(kObjectName))
        engine::Object::destroyImmediate(stale);
    engine::Object& object = engine::Object::create(kObjectName);
    LoginStateMachineMgr& mgr = object.addBehaviour<LoginStateMachineMgr>();
    slot.mgr = &mgr;
    object.setSurvivesSceneChange(true);
    return mgr;
}

LoginStateMachineMgr* LoginStateMachineMgr::existing() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    Instance* slot = runtime ? runtime->find<Instance>() : nullptr;
    return slot ? slot->mgr.get() : nullptr;
}

void LoginStateMachineMgr::onCreated() {
    QVSimulationObject::onCreated();
    mGameModeDict[LoginStateDefine::Init] = std::make_unique<InitState>();
    mGameModeDict[LoginStateDefine::Login] = std::make_unique<LoginState>();
    mGameModeDict[LoginStateDefine::ChooseServer] = std::make_unique<ChooseServerState>();
    mGameModeDict[LoginStateDefine::Patch] = std::make_unique<PatchState>();
    mGameModeDict[LoginStateDefine::AfterPatch] = std::make_unique<AfterPatchState>();
    for (const char* name :
         {LoginStateDefine::Init, LoginStateDefine::Login, LoginStateDefine::ChooseServer,
          LoginStateDefine::Patch, LoginStateDefine::AfterPatch})
        mGameModeDict[name]->OnInit(*this);
    engine::Ref<LoginStateMachineMgr> self(this);
    LuaCallSDK::SetCallBack([self](std::int32_t code) {
        if (LoginStateMachineMgr* mgr = self.get()) mgr->callback(code);
    });
}

ILoginBaseState* LoginStateMachineMgr::state(const std::string& name) const {
    const auto it = mGameModeDict.find(name);
    return it == mGameModeDict.end() ? nullptr : it->second.get();
}

void LoginStateMachineMgr::ChangeMode(const std::string& mType) {
    if (mCurGameMode != nullptr && mCurGameMode->mModeType == mType) return;
    ILoginBaseState* next = state(mType);
    if (next == nullptr) throw std::logic_error("LoginStateMachineMgr: no login state " + mType);
    if (mCurGameMode != nullptr) mCurGameMode->OnLeave(*this);
    mCurGameMode = next;
    mCurGameMode->OnEnter(*this);
}

void LoginStateMachineMgr::onUpdate() {
    if (mCurGameMode != nullptr) mCurGameMode->OnUpdate(*this);
}

void LoginStateMachineMgr::callback(std::int32_t eventType) {
    if (eventType == 1) {
        script::LuaHelper::SetsdkInitFinish();
        return;
    }
    if (eventType != 6) return;
    foundation::CommonUtils::CallMethod("GameManager", "logoutClear");
    script::LuaHelper::SetisSdkLogout();
    const std::string name = currentName();
    if (name == LoginStateDefine::Login) {
        LuaCallSDK::Login();
    } else if (name == LoginStateDefine::ChooseServer) {
        ChangeMode(LoginStateDefine::Login);
        foundation::TimeManager::startRoutine(LoginView::Create());
    } else {
        if (ui::AbstractUIManager* manager = ui::AbstractUIManager::instance())
            manager->DestoryAll();
        script::LuaHelper::reLoadLogin();
    }
}
