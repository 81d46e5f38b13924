#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Easing.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "scene/SceneObjectData.h"
#include "script/ScriptValue.h"

namespace script {

// The work behind the native-to-script facade; start-up installs the script host's one
// (CSLuaHelper). Every operation has a harmless default, so fakes override only what they
// record.
class CSHelperImplement {
public:
    virtual ~CSHelperImplement() = default;
    // Calls the global script function moduleName.funcName with the arguments; none when the
    // script state is gone.
    virtual std::optional<ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const ScriptArgs& args) {
        return std::nullopt;
    }
    // Start the hero's path to a character or to a point within range of (x, y); the
    // scripts' completion callback gets `data`.
    virtual void heroSeekPathNPC(int32_t npcID, const ScriptValue& funcName,
                                 const ScriptValue& data) {}
    virtual void heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                                      const ScriptValue& data) {}
    // A full garbage collection of the script state, when it exists.
    virtual void scriptGC() {}
    virtual void NoticeMsg(const std::string& str) {}
    // The item tip: NoticeCtrl.ShowTips with the item's table, the clicked object and the
    // state word ("Info", "Source").
    virtual void ShowTips(const ScriptValue& lt, engine::Object* go, const std::string& state) {
        CallMethod("NoticeCtrl", "ShowTips", {lt, ObjectRef(go), state});
    }
    // `parms` is null when the event carries no argument list.
    virtual void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) = 0;
    virtual std::string GetFactionPositionName(int32_t pos) { return {}; }
    virtual int32_t GetNpcState(int32_t npcId) { return 0; }
    // The NPC records of the scene from the scripts' scene configuration; none when the
    // script layer is not ready.
    virtual std::optional<std::vector<scene::SceneObjectData>> GetSceneNPCConfig(int32_t sceneId) {
        return std::nullopt;
    }
    // The scene's configured objects from the scripts' scene configuration (portals, areas,
    // collection points, doors, drama triggers); empty when the script layer is not ready.
    virtual std::vector<scene::SceneObjectData> GetSceneGateConfig(int32_t sceneId) { return {}; }
    virtual std::vector<scene::SceneObjectData> GetSceneAreasConfig(int32_t sceneId) { return {}; }
    virtual std::vector<scene::SceneObjectData> GetSceneCollectionPointConfig(int32_t sceneId) {
        return {};
    }
    virtual std::vector<scene::SceneObjectData> GetSceneDoorConfig(int32_t sceneId) { return {}; }
    virtual std::vector<scene::SceneObjectData> GetSceneDramaTriggerConfig(int32_t sceneId) {
        return {};
    }
    // The scene's birth point (kind 9), or none.
    virtual std::optional<scene::SceneObjectData> GetSceneBirthPoint(int32_t sceneId) {
        return std::nullopt;
    }
    // The layer number the scripts give the scene's solid objects.
    virtual int32_t getSceneLayerType() { return 0; }
    // A jump of `go` from where `cacheTransform` stands to `height` above it, half a second
    // along the easing curve.
    virtual void tween(engine::Object* go, engine::Ease curve, engine::Transform* cacheTransform,
                       float height) {}
    virtual int32_t GetGuardLevel(int64_t objId) { return 0; }
    virtual void dramaShowBG(bool value) {}
    virtual void dramaShowTalk(const std::string& name, const std::string& talk) {}
    virtual void dramaShowBossPose(bool value, int32_t id) {}
    virtual void dramaShowBossDes(const std::string& name, const std::string& content) {}
    virtual void dramaShowBlackTran(bool forward, float time) {}
    virtual void ShowMarryAnimFinishView() {}

    // Script functions and tables held by reference, for native code below the script host.
    // Calls the function with the arguments (a protected call: an error is reported there);
    // none when it failed, is dead, or the script state is gone.
    virtual std::optional<ScriptArgs> CallFunction(const LuaFunctionRef& function,
                                                   const ScriptArgs& args) {
        return std::nullopt;
    }
    // The value under the key of the table; none for a dead table or a missing key.
    virtual ScriptValue GetField(const LuaTableRef& table, const std::string& key) { return {}; }
    // Disposes of the reference now (a function or a table; anything else is left alone), so
    // that every holder reads it as dead.
    virtual void Release(const ScriptValue& reference) {}
};

// Native code tells the scripts things through this facade only. Without an installed
// implementation (or without a runtime) every operation does nothing and returns the default
// of its result. The slot lives in the runtime, so each run starts with none.
class CSHelper {
public:
    static std::shared_ptr<CSHelperImplement> Implement() {
        const Slot* slot = findSlot();
        return slot ? slot->implementation : nullptr;
    }
    static void Implement(std::shared_ptr<CSHelperImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }

    // GameManager.ExternalEvent with the event name first and the arguments after it.
    static void BrocastEvent2Lua(const std::string& eventType) {
        if (auto impl = Implement()) impl->BrocastEvent2Lua(eventType, nullptr);
    }
    static void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs& parms) {
        if (auto impl = Implement()) impl->BrocastEvent2Lua(eventType, &parms);
    }

    // The results of the script function moduleName.funcName, or none without an installed
    // implementation or script state.
    static std::optional<ScriptArgs> CallMethod(const std::string& moduleName,
                                                const std::string& funcName,
                                                const ScriptArgs& args = {}) {
        auto impl = Implement();
        return impl ? impl->CallMethod(moduleName, funcName, args) : std::nullopt;
    }
    static void scriptGC() {
        if (auto impl = Implement()) impl->scriptGC();
    }

    static void heroSeekPathNPC(int32_t npcID, const ScriptValue& funcName,
                                const ScriptValue& data) {
        if (auto impl = Implement()) impl->heroSeekPathNPC(npcID, funcName, data);
    }
    static void heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                                     const ScriptValue& data) {
        if (auto impl = Implement()) impl->heroSeekPathPosition(x, y, range, func, data);
    }

    static void NoticeMsg(const std::string& str) {
        if (auto impl = Implement()) impl->NoticeMsg(str);
    }
    static void ShowTips(const ScriptValue& lt, engine::Object* go, const std::string& state) {
        if (auto impl = Implement()) impl->ShowTips(lt, go, state);
    }
    static std::string GetFactionPositionName(int32_t pos) {
        auto impl = Implement();
        return impl ? impl->GetFactionPositionName(pos) : std::string();
    }
    static int32_t GetNpcState(int32_t npcId) {
        auto impl = Implement();
        return impl ? impl->GetNpcState(npcId) : 0;
    }
    static std::optional<std::vector<scene::SceneObjectData>> GetSceneNPCConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneNPCConfig(sceneId) : std::nullopt;
    }
    static std::vector<scene::SceneObjectData> GetSceneGateConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneGateConfig(sceneId) : std::vector<scene::SceneObjectData>{};
    }
    static std::vector<scene::SceneObjectData> GetSceneAreasConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneAreasConfig(sceneId) : std::vector<scene::SceneObjectData>{};
    }
    static std::vector<scene::SceneObjectData> GetSceneCollectionPointConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneCollectionPointConfig(sceneId)
                    : std::vector<scene::SceneObjectData>{};
    }
    static std::vector<scene::SceneObjectData> GetSceneDoorConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneDoorConfig(sceneId) : std::vector<scene::SceneObjectData>{};
    }
    static std::vector<scene::SceneObjectData> GetSceneDramaTriggerConfig(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneDramaTriggerConfig(sceneId)
                    : std::vector<scene::SceneObjectData>{};
    }
    static std::optional<scene::SceneObjectData> GetSceneBirthPoint(int32_t sceneId) {
        auto impl = Implement();
        return impl ? impl->GetSceneBirthPoint(sceneId) : std::nullopt;
    }
    static void tween(engine::Object* go, engine::Ease curve, engine::Transform* cacheTransform,
                      float height) {
        if (auto impl = Implement()) impl->tween(go, curve, cacheTransform, height);
    }
    static int32_t getSceneLayerType() {
        auto impl = Implement();
        return impl ? impl->getSceneLayerType() : 0;
    }
    static int32_t GetGuardLevel(int64_t objId) {
        auto impl = Implement();
        return impl ? impl->GetGuardLevel(objId) : 0;
    }
    static void dramaShowBG(bool value) {
        if (auto impl = Implement()) impl->dramaShowBG(value);
    }
    static void dramaShowTalk(const std::string& name, const std::string& talk) {
        if (auto impl = Implement()) impl->dramaShowTalk(name, talk);
    }
    static void dramaShowBossPose(bool value, int32_t id) {
        if (auto impl = Implement()) impl->dramaShowBossPose(value, id);
    }
    static void dramaShowBossDes(const std::string& name, const std::string& content) {
        if (auto impl = Implement()) impl->dramaShowBossDes(name, content);
    }
    static void dramaShowBlackTran(bool forward, float time) {
        if (auto impl = Implement()) impl->dramaShowBlackTran(forward, time);
    }
    static void ShowMarryAnimFinishView() {
        if (auto impl = Implement()) impl->ShowMarryAnimFinishView();
    }

    static std::optional<ScriptArgs> CallFunction(const LuaFunctionRef& function,
                                                  const ScriptArgs& args = {}) {
        auto impl = Implement();
        return impl && function ? impl->CallFunction(function, args) : std::nullopt;
    }
    static ScriptValue GetField(const LuaTableRef& table, const std::string& key) {
        auto impl = Implement();
        return impl && table ? impl->GetField(table, key) : ScriptValue{};
    }
    static void Release(const ScriptValue& reference) {
        if (auto impl = Implement()) impl->Release(reference);
    }

private:
    struct Slot {
        std::shared_ptr<CSHelperImplement> implementation;
    };
    static const Slot* findSlot() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        return runtime ? runtime->find<Slot>() : nullptr;
    }
};

// Every event name the native side sends to GameManager.ExternalEvent.
inline constexpr std::array<std::string_view, 61> kScriptEventNames = {
    "AITmpManualStateEnter",
    "AITmpManualStateExit",
    "Arrive_Collect",
    "Arrive_NPC",
    "AutoSettingGl",
    "BUFF_STATE",
    "BlackTempJumpScene",
    "BossBuffAttach",
    "BossBuffDetach",
    "Break_Collect",
    "Break_Horse",
    "Break_Mo",
    "BuffAttach",
    "BuffDetach",
    "ConnectLogin_Fail",
    "ConnectLogin_Success",
    "ConnectRepeat",
    "CopyGuardRequestLevelUp",
    "DramaFinish",
    "DramaStart",
    "EntityDeathEvent",
    "GameStateEnter",
    "GameStateExit",
    "HeroStateChange",
    "Leave_NPC",
    "LostPlayerTarget",
    "LostTarget",
    "MainViewStateEnter",
    "MainViewStateExit",
    "MiniMap_UpdateSeekPoint",
    "Monster_Die",
    "NavControlCreate",
    "NearCollectItem",
    "NetLagUpdate",
    "Notify_AOI_Player_Enter",
    "Notify_Player_Death",
    "Notify_Player_Hurt_By_Player",
    "OnFightEnter",
    "OnMount",
    "OnMount2",
    "OnTouchIdle",
    "OwnerInfo",
    "PVPPickupBuff",
    "PVP_Actor_Die",
    "ResetHeroManual",
    "SKILL_ACTIVE",
    "SceneEnterCollect",
    "SceneLeaveCollect",
    "Scene_Enter",
    "Scene_Pre_Enter",
    "UpdateHeroFollow",
    "UpdateHeroHang",
    "UpdatePlayerDamge",
    "UpdatePlayerTarget",
    "UpdatePlayerTargetGod",
    "UpdateTargetGodHPBar",
    "UpdateTargetHPBar",
    "ViewClose",
    "ViewOpen",
    "killerInfo",
    "leaveScene"};

}  // namespace script
