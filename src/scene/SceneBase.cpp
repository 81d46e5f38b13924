#include "scene/SceneBase.h"

#include <malloc.h>

#include <utility>

#include "actor/ActorInterpreter.h"
#include "actor/ModelObject.h"
#include "actor/QVAOIComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/TailProxy.h"
#include "boot/Downloader.h"
#include "combat/BuffComponent.h"
#include "combat/TrapMono.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "net/C2G_Scene_Ready.h"
#include "net/Client.h"
#include "net/QVGameContext.h"
#include "scene/QVDramaComponent.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/QVSceneTargetComponent.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"

namespace scene {
namespace {

constexpr const char* kProxyTag = "SceneProxy3D";
constexpr const char* kAOITag = "AOIComponent";
constexpr const char* kSceneObjectTag = "SceneObjectComponent";
constexpr const char* kDramaTag = "DramaComponent";
constexpr const char* kBuffTag = "BuffComponent";
constexpr const char* kTargetTag = "SceneTargetComponent";

}  // namespace

SceneBase::SceneBase() {
    addComponentWithTag(std::make_shared<QVSceneProxy3DComponent>(), kProxyTag);
    if (auto aoi = actor::QVAOIComponent::Create()) addComponentWithTag(std::move(aoi), kAOITag);
    addComponentWithTag(std::make_shared<QVSceneObjectComponent>(), kSceneObjectTag);
    addComponentWithTag(std::make_shared<QVDramaComponent>(), kDramaTag);
    if (auto buff = combat::BuffComponent::Create()) addComponentWithTag(std::move(buff), kBuffTag);
    addComponentWithTag(std::make_shared<QVSceneTargetComponent>(), kTargetTag);
}

SceneBase::~SceneBase() = default;

void SceneBase::setSceneData(int newType, int newSceneId) {
    type = newType;
    sceneId = newSceneId;
    sceneData = data::CTplSceneData::GetTpl(newSceneId);
}

std::string SceneBase::GetEngineSceneName() const {
    switch (type) {
        case SCENE_TYPE_LOGIN:
            return "ZP_login";
        case SCENE_TYPE_SELECT_CHAR:
            return "ZP_map_xuanjue";
        case SCENE_TYPE_MAIN:
        case SCENE_TYPE_TEST:
            if (sceneData) return sceneData->scene_resource_id;
            engine::Log::error("no found sceneData:{}", sceneId);
            return {};
        case SCENE_TYPE_EMPTY:
            return "empty";
        default:
            return {};
    }
}

template <class T>
T* SceneBase::cached(T*& slot, bool& looked, const char* tag) {
    if (!looked) {
        looked = true;
        slot = getComponentT<T>(tag);
    }
    return slot;
}

QVSceneProxy3DComponent* SceneBase::getSceneProxy3D() {
    return cached(proxy_, proxyLooked_, kProxyTag);
}
actor::QVAOIComponent* SceneBase::getAOIComponent() {
    return cached(aoi_, aoiLooked_, kAOITag);
}
QVSceneObjectComponent* SceneBase::getSceneObjectComponent() {
    return cached(sceneObjects_, sceneObjectsLooked_, kSceneObjectTag);
}
void SceneBase::removeSkillMagic(const std::string& key) {
    if (QVSceneObjectComponent* objects = getSceneObjectComponent()) objects->removeSkillMagic(key);
}
QVDramaComponent* SceneBase::getDramaComponent() {
    return cached(drama_, dramaLooked_, kDramaTag);
}
foundation::QVComponent* SceneBase::getBuffComponent() {
    if (!buffLooked_) {
        buffLooked_ = true;
        buff_ = getComponent(kBuffTag);
    }
    return buff_;
}
QVSceneTargetComponent* SceneBase::getSceneTargetComponent() {
    return cached(target_, targetLooked_, kTargetTag);
}

bool SceneBase::IsInCopy() const {
    return type == SCENE_TYPE_MAIN && sceneData &&
           (sceneData->scene_type == 2 || sceneData->scene_type == 3);
}
bool SceneBase::IsInPVP() const {
    return type == SCENE_TYPE_TEST && sceneData && sceneData->speciallogic_type == 4;
}
bool SceneBase::IsInBattleScene() const {
    return type == SCENE_TYPE_TEST && sceneData && sceneData->speciallogic_type == 22;
}
bool SceneBase::IsInCrossBattleScene() const {
    return type == SCENE_TYPE_TEST && sceneData && sceneData->speciallogic_type == 23;
}
bool SceneBase::IsNeedShowInfo() const {
    if (type != SCENE_TYPE_TEST || !sceneData) return false;
    const int logic = sceneData->speciallogic_type;
    return logic != 14 && logic != 16 && logic != 18 && logic != 22;
}

void SceneBase::addNpc(actor::AbstractActor* npc) {
    if (npc == nullptr) return;
    if (actor::QVAOIComponent* aoi = getAOIComponent()) aoi->enterScene(npc);
}

actor::AbstractActor* SceneBase::findNPC(int id) {
    actor::QVAOIComponent* aoi = getAOIComponent();
    return aoi ? aoi->getActor(16, std::to_string(id) + "_NPC") : nullptr;
}

control::AbstractJumpPoint* SceneBase::getJumpPoint(int id) {
    QVSceneObjectComponent* objects = getSceneObjectComponent();
    return objects ? objects->getJumpPoint(id) : nullptr;
}

void SceneBase::UpdateProgress(int step, float v, const std::string& msg) {
    int before = 0;
    for (int i = 0; i < step && i < static_cast<int>(stepValue.size()); ++i) before += stepValue[i];
    const int weight = step >= 0 && step < static_cast<int>(stepValue.size()) ? stepValue[step] : 0;
    progressCallback.fire((static_cast<float>(before) + static_cast<float>(weight) * v) / 100.0f,
                          msg);
}

void SceneBase::notifyProgessChange(float value, const std::string& key) {
    progressCallback.fire(value, key);
}

// Each step runs on the switch's host; the scene may be destroyed while a step waits, so
// after every wait a step goes on only while the scene lives.
engine::Routine SceneBase::Load(bool isLoading) {
    engine::Ref<SceneBase> self(this);
    co_await LoadScene(isLoading);
    if (!self) co_return;
    co_await LoadSceneDrama(isLoading);
    if (!self) co_return;
    co_await PreEnter(isLoading);
    if (!self) co_return;
    co_await PreLoad(isLoading);
    if (!self) co_return;
    co_await Enter(isLoading);
}

engine::Routine SceneBase::LoadScene(bool isLoading) {
    engine::Log::info("LoadScene scene Type:{}  ID:{}", type, sceneId);
    if (Downloader::IsDownloading()) Downloader::PauseDownload();
    if (!isLoading) co_return;
    const std::string name = GetEngineSceneName();
    if (name.empty()) {
        engine::Log::error("LoadScene: no engine scene for scene id {}", sceneId);
        co_return;
    }
    QVSceneProxy3DComponent* proxy = getSceneProxy3D();
    if (proxy == nullptr) co_return;
    engine::Ref<SceneBase> self(this);
    auto op = proxy->getLoadSceneOperation(
        name,
        [self](float p) {
            if (SceneBase* s = self.get())
                s->UpdateProgress(1, p * 0.5f + 0.5f, kBuildingBackground);
        },
        [self](float n, const std::string&) {
            if (SceneBase* s = self.get()) s->UpdateProgress(1, n, kBuildingBackground);
        });
    if (op) co_await op;
}

engine::Routine SceneBase::LoadEmptyScene() {
    QVSceneProxy3DComponent* proxy = getSceneProxy3D();
    if (proxy == nullptr) co_return;
    engine::Ref<SceneBase> self(this);
    auto op = proxy->getLoadSceneOperation(
        "empty",
        [self](float) {
            if (SceneBase* s = self.get()) s->UpdateProgress(1, 0, kBuildingBackground);
        },
        nullptr);
    if (op) co_await op;
}

engine::Routine SceneBase::LoadSceneDrama(bool isLoading) {
    if (!isLoading) co_return;
    const std::string name = GetEngineSceneName();
    if (name.empty()) {
        engine::Log::error("LoadSceneDrama: no engine scene for scene id {}", sceneId);
        co_return;
    }
    if (QVSceneProxy3DComponent* proxy = getSceneProxy3D())
        co_await proxy->getLoadSceneDramaOperation(name);
}

engine::Routine SceneBase::PreEnter(bool isLoading) {
    engine::Log::info("PreEnter scene Type:{}  ID:{}", type, sceneId);
    engine::Ref<SceneBase> self(this);
    if (isLoading) UpdateProgress(2, 1, kEnteringGame);
    if (net::Client::Instance().isConnected()) actor::ActorInterpreter::setMode(1);
    if (QVSceneObjectComponent* objects = getSceneObjectComponent()) objects->instScene(sceneId);
    if (QVSceneProxy3DComponent* proxy = getSceneProxy3D()) {
        proxy->initScene(sceneId, world().sceneName(), isLoading);
        // Arguments of awaited routines are named first: the compiler mishandles temporaries
        // inside co_await.
        std::string resourceId = sceneData ? sceneData->scene_resource_id : std::string();
        co_await proxy->initSceneFx(std::move(resourceId));
        if (!self) co_return;
    }
    if (QVDramaComponent* drama = getDramaComponent()) drama->initCutscene();
    if (auto npcs = script::CSHelper::GetSceneNPCConfig(sceneId)) {
        for (const SceneObjectData& record : *npcs) addNpc(actor::QVActorFactory::instNpc(record));
    }
    preEnterCallback.fire(*this);
    if (!self) co_return;
    script::CSHelper::BrocastEvent2Lua(
        "Scene_Pre_Enter",
        script::ScriptArgs{static_cast<int64_t>(type), static_cast<int64_t>(sceneId)});
    foundation::QVGameEventManager::Instance().fireEvent(this,
                                                         "Scene_Pre_Enter_" + std::to_string(type));
}

engine::Routine SceneBase::PreLoad(bool isLoading) {
    engine::Log::info("PreLoad scene Type:{}  ID:{}", type, sceneId);
    if (!isLoading) co_return;
    UpdateProgress(0, 1, kBuildingBarrier);
    std::string name = GetEngineSceneName();
    co_await QVSceneProxy3DComponent::loadCubeMap(std::move(name));
}

engine::Routine SceneBase::Enter(bool isLoading) {
    engine::Log::info("Enter scene Type:{}  ID:{}", type, sceneId);
    isLoaded = true;
    if (isLoading) UpdateProgress(3, 1, kTrainingHeroes);
    if (engine::Object* opening = engine::Object::findWithTag("BeginAnimation")) {
        if (auto* animation = opening->getBehaviour<engine::Animation>()) animation->Play();
    }
    if (type == SCENE_TYPE_TEST) {
        net::C2G_Scene_Ready ready;
        net::QVGameContext::Instance()->C2G(ready);
    }
    co_await engine::nextFrame();
}

void SceneBase::PreDispose(bool isChangeScene) {
    net::QVGameContext::Instance()->getActorManager().syncPlayerVo();
    SceneObjectManager::ClearPool();
    actor::ActorInterpreter::setMode(0);
    actor::ActorInterpreter::clearCache();
    actor::TailProxy::clear();
    combat::TrapMono::clearAllTraps();
    SceneDataManager::Instance().endScene();
    if (QVSceneProxy3DComponent* proxy = getSceneProxy3D()) proxy->endScene();
    if (QVSceneObjectComponent* objects = getSceneObjectComponent()) objects->endScene();
    if (actor::QVAOIComponent* aoi = getAOIComponent()) aoi->removeAll(isChangeScene);
    actor::ActorInterpreter::ClearBhvCache();
    fx::Effect::clearPool();
    actor::ModelObject::clearPool();
    // Nothing of this scene may be touched from here on.
    world().destroy(this);
    script::CSHelper::scriptGC();
    const foundation::TimeManager::Hooks& hooks = foundation::TimeManager::hooks();
    if (hooks.unloadUnusedAssets) hooks.unloadUnusedAssets();
    if (hooks.freeUnusedMemory) {
        hooks.freeUnusedMemory();
    } else {
        ::malloc_trim(0);
    }
    script::CSHelper::scriptGC();
}

void SceneBase::onUpdate() {
    const float dt = world().time().unscaledDeltaTime();
    if (QVSceneProxy3DComponent* proxy = getSceneProxy3D()) proxy->update(dt);
    if (actor::QVAOIComponent* aoi = getAOIComponent()) aoi->update(dt);
}

}  // namespace scene
