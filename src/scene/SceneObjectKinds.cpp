#include "scene/SceneObjectKinds.h"

#include <glm/geometric.hpp>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/INamePad.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/tpl/CTplDramaPoint.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplScenePoint.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "foundation/CommonUtils.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/SwitchSceneEvent.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace scene {

actor::AbstractActor* sceneHero() {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? context->getHero() : nullptr;
}

control::IManualCtrl* heroManual() {
    actor::AbstractActor* hero = sceneHero();
    return hero && hero->ActCtrl ? hero->ActCtrl->manual : nullptr;
}

namespace {

const foundation::LayerTypeDefine& layers() {
    return foundation::LayerTypeDefine::get();
}

// The hero's distance to a point on the ground plane and in height, or none without a hero.
bool heroDistance(const glm::vec3& point, float& distance) {
    actor::AbstractActor* hero = sceneHero();
    if (hero == nullptr) return false;
    distance = glm::distance(hero->gameObject()->transform().position(), point);
    return true;
}

void placeBox(engine::Object& object, const SceneObjectData& record, int layer) {
    object.transform().setLocalEulerAngles(record.ratate);
    object.transform().setLocalScale(record.scale);
    auto& box = object.getOrAddBehaviour<engine::BoxCollider>();
    box.isTrigger = true;
    foundation::CommonUtils::SetLayer(layer, &object.transform(), true);
}

}  // namespace

void playDramaPoint(int32_t id) {
    auto row = data::CTplDramaPoint::GetTpl(id);
    if (!row) {
        engine::ScriptLog::error("TplDramaPoint 没有找到id为{}的数据", id);
        return;
    }
    ScenePlayDramaActionEvent event;
    event.TplId = row->drama_id;
    event.TriggerActor = nullptr;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

// --- Portal ---

namespace {
struct PortalStatics {
    uint64_t switchAnswers = 0;
};
}  // namespace

void Portal::Init(std::shared_ptr<SceneObjectData> record) {
    tpl = data::CTplScenePoint::GetTpl(record->id);
    SceneObject::Init(std::move(record));
    if (fx::Effect* old = fx.get()) old->dispose();
    fx = fx::Effect::getEffect(tpl ? tpl->effect_id : kDefaultEffect, 0, -1, true, true, false);
    if (fx::Effect* effect = fx.get()) {
        effect->object().setParent(&object(), false);
        effect->object().transform().setLocalPosition(glm::vec3(0, 0.5f, 0));
        effect->object().transform().setLocalEulerAngles(glm::vec3(0));
    }
    jumpThreshold = tpl && tpl->initiative == 1 ? 1.0f : 0.0f;
    timer = 0;
    heroEnter = false;
    enterTimer = 0;
    askedAt_.reset();
    // The click box: a radius 1.5, height 1.6 box, lifted by the radius and a margin.
    engine::Object* clickBox = object().findChild("Click_Box");
    if (clickBox == nullptr) clickBox = &engine::Object::create("Click_Box", &object());
    clickBox->setLayer(layers().SCENE_OBJECT);
    clickBox->transform().setLocalPosition(glm::vec3(0));
    constexpr float radius = 1.5f, height = 1.6f;
    auto& box = clickBox->getOrAddBehaviour<engine::BoxCollider>();
    box.size = glm::vec3(radius, height, radius);
    const float centre = height > 2 * radius ? 0.5f * height + 0.05f : radius + 0.05f;
    box.center = glm::vec3(0, centre, 0);
}

void Portal::SetName() {
    if (!namePad || !tpl) return;
    namePad->setName(tpl->tipname);
    namePad->setOffset(glm::vec3(0, 0.4f, 0));
    namePad->setVisible(true);
}

void Portal::step(float deltaTime) {
    SceneObject::step(deltaTime);
    timer -= deltaTime;
    if (timer <= 0) {
        timer = checkInterval;
        float distance = 0;
        if (heroDistance(object().transform().position(), distance)) {
            const bool shown = distance <= MAX_DISPLAY_RANGE;
            if (fx::Effect* effect = fx.get()) effect->object().setActive(shown);
            if (namePad) namePad->setVisible(shown);
            if (distance <= enterRange) {
                if (!heroEnter) {
                    heroEnter = true;
                    enterTimer = jumpThreshold;
                }
            } else if (heroEnter) {
                heroEnter = false;
                enterTimer = 0;
                askedAt_.reset();
            }
        }
    }
    if (heroEnter) {
        enterTimer -= deltaTime;
        if (enterTimer <= 0) {
            enterTimer = 2 * jumpThreshold;
            jump();
        }
    }
}

void Portal::jump() {
    if (!tpl) return;
    if (tpl->initiative < 1) {
        script::CSHelper::BrocastEvent2Lua("BlackTempJumpScene",
                                           script::ScriptArgs{static_cast<int64_t>(tpl->id)});
        return;
    }
    if (!data::CTplSceneData::GetTpl(tpl->rescene)) {
        engine::Log::error("传送点目标场景找不到：{}", tpl->rescene);
        return;
    }
    uint64_t& answers = engine::perRun<PortalStatics>().switchAnswers;
    if (askedAt_ && *askedAt_ == answers) return;  // still waiting for the answer
    askedAt_ = answers;
    SwitchSceneEvent event;
    event.SwitchID = tpl->id;
    event.TargetSceneID = tpl->rescene;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

void Portal::switchAnswered() {
    ++engine::perRun<PortalStatics>().switchAnswers;
}

void Portal::OnClick() {
    if (control::IManualCtrl* manual = heroManual())
        manual->setMovePathDest(object().transform().position());
}

void Portal::Dispose() {
    heroEnter = false;
    askedAt_.reset();
    SceneObject::Dispose();
}

// --- SceneArea ---

namespace {
struct AreaStatics {
    int32_t curArea = 0;
    int32_t param = 0;
};

void notice(const char* text) {
    if (text != nullptr && *text != '\0') script::CSHelper::NoticeMsg(text);
}

void changePKState(int32_t state) {
    script::CSHelper::CallMethod("CSBridge", "ChangePKState",
                                 script::ScriptArgs{static_cast<int64_t>(state)});
}

fx::ICameraCtrl* cameraCtrl() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

void cameraMultiple(float multiple) {
    if (fx::ICameraCtrl* camera = cameraCtrl()) {
        camera->Set_cam_dis_multiple(multiple);
        camera->distance(camera->CamDisSet());
    }
}

constexpr int32_t kBattleFlagBuff = 20142;
}  // namespace

int32_t& SceneArea::curArea() {
    return engine::perRun<AreaStatics>().curArea;
}
int32_t& SceneArea::param() {
    return engine::perRun<AreaStatics>().param;
}

void SceneArea::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    object().transform().setPosition(groundPos(data->pos));
    placeBox(object(), *data, layers().TRIGGER);
}

void SceneArea::onTriggerEnter(engine::Collider& other) {
    if (auto* actor = other.object().getBehaviour<actor::AbstractActor>())
        if (actor->actorVo) lastState = actor->actorVo->pvpMode;
    enter();
}

void SceneArea::onTriggerExit(engine::Collider&) {
    leave();
}

void SceneArea::enter() {
    const int32_t kind = data->parm, parameter = data->parm2;
    if (kind == curArea() && parameter == param()) return;
    script::CSHelper::CallMethod(
        "SceneManager", "enterArea",
        script::ScriptArgs{static_cast<int64_t>(kind), static_cast<int64_t>(parameter)});
    switch (kind) {
        case 2:
        case 4:
        case 8:
        case 64:
        case 512:
        case 2048:
        case 4096:
        case 8192:
            curArea() = kind;
            param() = parameter;
            break;
        default:
            break;
    }
    if (curArea() == 0) return;
    switch (kind) {
        case 2:
            notice("당신은 이미 안전 구역에 들어가 있습니다");
            break;
        case 4:
            if (lastState == 3) changePKState(5);
            notice("당신은 이미 위험 구역에 들어가 있습니다");
            break;
        case 8:
            notice("당신은 이미 위험 구역에 들어가 있습니다");
            break;
        case 64:
            cameraMultiple(static_cast<float>(data->protect_time) / 100.0f);
            break;
        case 512:
            fx::SoundFxManager::doPlaySound(std::to_string(parameter), true, 0, nullptr, "");
            break;
        case 1024:
            playDramaPoint(parameter);
            break;
        case 8192:
            if (lastState != 3) changePKState(3);
            notice("당신은 이미 평화의 BOSS구역에 들어가 있습니다");
            break;
        default:
            break;
    }
}

void SceneArea::leave() {
    const int32_t kind = data->parm, parameter = data->parm2;
    script::CSHelper::CallMethod(
        "SceneManager", "exitArea",
        script::ScriptArgs{static_cast<int64_t>(kind), static_cast<int64_t>(parameter)});
    switch (kind) {
        case 2:
            notice("당신은 이미 안전 구역에 이탈 있습니다");
            break;
        case 4:
            changePKState(3);
            notice("당신은 이미 위험 구역에 이탈 있습니다");
            break;
        case 8:
            notice("당신은 이미 위험 구역에 이탈 있습니다");
            break;
        case 12: {
            actor::AbstractActor* hero = sceneHero();
            if (hero && hero->BuffComponent && hero->BuffComponent->hasBuff(kBattleFlagBuff))
                notice("주의! 영광대를 떠나면, 전투깃발이 영광대 센터로 돌아옵니다!");
            break;
        }
        case 64:
            cameraMultiple(1.0f);
            break;
        case 8192:
            changePKState(5);
            notice("당신은 이미 평화의 BOSS구역에 이탈 있습니다");
            break;
        default:
            break;
    }
}

// --- SceneCollectionPoint ---

void SceneCollectionPoint::step(float deltaTime) {
    SceneObject::step(deltaTime);
    timer -= deltaTime;
    if (timer <= 0) timer = checkInterval;
}

// --- SceneDoor ---

void SceneDoor::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    object().transform().setPosition(groundPos(data->pos));
}

void SceneDoor::LoadModelFinish(engine::Object* instance) {
    if (destroy || instance == nullptr) return;
    model = instance;
    instance->setParent(&object(), false);
    instance->transform().setLocalPosition(glm::vec3(0));
    instance->transform().setLocalEulerAngles(data->ratate);
    instance->transform().setLocalScale(data->scale);
    foundation::CommonUtils::SetLayer(layers().SCENE, &instance->transform(), true);
    if (engine::Object* wall = instance->child(0)) {
        wall->getOrAddBehaviour<engine::BoxCollider>();
        const int layer =
            data->parm == 1 ? layers().HERO_WALL : script::CSHelper::getSceneLayerType();
        foundation::CommonUtils::SetLayer(layer, &wall->transform(), false);
    }
}

void SceneDoor::Open() {
    object().setActive(false);
}
void SceneDoor::Close() {
    object().setActive(true);
}

// --- SceneDramaTrigger ---

void SceneDramaTrigger::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    object().transform().setPosition(groundPos(data->pos));
    object().setName("SceneDramaTrigger");
    placeBox(object(), *data, layers().TRIGGER);
}

void SceneDramaTrigger::onTriggerEnter(engine::Collider&) {
    playDramaPoint(data->id);
}

void SceneDramaTrigger::Open() {
    object().setActive(false);
}
void SceneDramaTrigger::Close() {
    object().setActive(true);
}

// --- SceneCommonItem ---

void SceneCommonItem::Init(std::shared_ptr<SceneObjectData> record) {
    SceneObject::Init(std::move(record));
    namePadCachePos += glm::vec3(0, 0.5f, 0);
}

void SceneCommonItem::SetName() {
    if (namePad) namePad->setName(data ? data->name : std::string());
}

void SceneCommonItem::LoadModelFinish(engine::Object* instance) {
    SceneObject::LoadModelFinish(instance);
    if (destroy || instance == nullptr) return;
    instance->getOrAddBehaviour<engine::BoxCollider>().size = glm::vec3(1.2f);
}

void SceneCommonItem::OnClick() {
    control::IManualCtrl* manual = heroManual();
    if (manual == nullptr) return;
    const glm::vec3 at = object().transform().position();
    manual->seekPathPosition(at.x, at.z, 2.0f, [record = data] {
        if (record && record->onTouchObject) record->onTouchObject(*record);
    });
}

// --- SceneBuff ---

void SceneBuff::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    object().transform().setPosition(groundPos(data->pos) + glm::vec3(0, 0.1f, 0));
    object().transform().setLocalEulerAngles(glm::vec3(0));
    object().transform().setLocalScale(glm::vec3(1));
    pickupIntervalTime = 0;
}

void SceneBuff::step(float deltaTime) {
    SceneObject::step(deltaTime);
    pickupIntervalTime -= deltaTime;
    if (pickupIntervalTime > 0) return;
    actor::AbstractActor* hero = sceneHero();
    if (hero == nullptr || hero->isDead) return;
    float distance = 0;
    if (!heroDistance(object().transform().position(), distance) || distance >= 1.0f) return;
    script::CSHelper::BrocastEvent2Lua(
        "PVPPickupBuff",
        script::ScriptArgs{static_cast<int64_t>(data->parm), static_cast<int64_t>(data->id)});
    pickupIntervalTime = kInterval;
}

}  // namespace scene
