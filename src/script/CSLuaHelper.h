#pragma once

#include "script/CSHelper.h"

namespace script {

// The facade's implementation installed at start-up: every operation becomes a call of a
// global script function through the script host. Calls by name need only a host instance;
// the others wait until the host has run its load order (LuaManager::Verify).
class CSLuaHelper : public CSHelperImplement {
public:
    std::optional<ScriptArgs> CallMethod(const std::string& moduleName, const std::string& funcName,
                                         const ScriptArgs& args) override;
    void scriptGC() override;
    void NoticeMsg(const std::string& str) override;
    void BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) override;
    std::string GetFactionPositionName(int32_t pos) override;
    int32_t GetNpcState(int32_t npcId) override;
    void ShowTips(const ScriptValue& lt, engine::Object* go, const std::string& state) override;
    void heroSeekPathNPC(int32_t npcID, const ScriptValue& funcName,
                         const ScriptValue& data) override;
    void heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                              const ScriptValue& data) override;
    void tween(engine::Object* go, engine::Ease curve, engine::Transform* cacheTransform,
               float height) override;
    int32_t getSceneLayerType() override;
    std::optional<std::vector<scene::SceneObjectData>> GetSceneNPCConfig(int32_t sceneId) override;
    std::vector<scene::SceneObjectData> GetSceneDoorConfig(int32_t sceneId) override;
    std::vector<scene::SceneObjectData> GetSceneDramaTriggerConfig(int32_t sceneId) override;
    std::vector<scene::SceneObjectData> GetSceneGateConfig(int32_t sceneId) override;
    std::vector<scene::SceneObjectData> GetSceneAreasConfig(int32_t sceneId) override;
    std::vector<scene::SceneObjectData> GetSceneCollectionPointConfig(int32_t sceneId) override;
    std::optional<scene::SceneObjectData> GetSceneBirthPoint(int32_t sceneId) override;
    int32_t GetGuardLevel(int64_t objId) override;
    void dramaShowBG(bool value) override;
    void dramaShowTalk(const std::string& name, const std::string& talk) override;
    void dramaShowBossPose(bool value, int32_t id) override;
    void dramaShowBossDes(const std::string& name, const std::string& content) override;
    void dramaShowBlackTran(bool forward, float time) override;
    void ShowMarryAnimFinishView() override;
    std::optional<ScriptArgs> CallFunction(const LuaFunctionRef& function,
                                           const ScriptArgs& args) override;
    ScriptValue GetField(const LuaTableRef& table, const std::string& key) override;
    void Release(const ScriptValue& reference) override;
};

}  // namespace script
