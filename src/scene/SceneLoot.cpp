#include "scene/SceneLoot.h"

#include <glm/geometric.hpp>

#include "actor/AbstractActor.h"
#include "combat/INamePad.h"
#include "control/IManualCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/SoundFxManager.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/QVGameContext.h"
#include "scene/SceneObjectKinds.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"

namespace scene {

namespace {
constexpr int32_t kDropSound = 9;
constexpr int kDropSoundChannel = 1;
constexpr float kDropHeight = 1.2f;
constexpr float kClickHeight = 0.8f;
}  // namespace

const engine::AnimationCurve& SceneLoot::curve() {
    static const engine::AnimationCurve jump{
        {0.0f, 1.0f, 2.93f, 2.93f}, {0.5f, 2.0f, 0.1431f, 0.1431f}, {1.0f, 0.0f, -5.5f, -5.5f}};
    return jump;
}

std::string SceneLoot::colouredName(const std::string& name, int32_t quality) {
    if (quality < 0 || quality >= static_cast<int32_t>(COLOR_LIST.size())) return name;
    return std::string(COLOR_LIST[static_cast<std::size_t>(quality)]) + name + "[-]";
}

int32_t SceneLoot::qualityEffect(int32_t quality) {
    return quality >= 3 && quality <= 6 ? 10003005 + (quality - 3) : 0;
}

void SceneLoot::Init(std::shared_ptr<SceneObjectData> record) {
    object().setActive(true);
    data = std::move(record);
    const glm::vec3 ground = groundPos(data->pos);
    object().transform().setPosition(ground);
    object().transform().setLocalEulerAngles(
        glm::vec3(0, static_cast<float>(engine::Random::shared().range(0, 359)), 0));
    namePadCachePos = ground + glm::vec3(0, 1, 0);
    createNamePad();
    SetName();
    pickupIntervalTime = 0;
    warningTime = 0;
    if (!SceneObjectManager::CheckInCache(data->longId)) {
        Jump(kDropHeight);
        fx::SoundFxManager::PlaySoundById(kDropSound, kDropSoundChannel, &object());
    }
    if (fx::Effect* old = effect.get()) old->dispose();
    effect.reset();
    if (const int32_t id = qualityEffect(data->parm)) {
        effect = fx::Effect::getEffect(id, 0, -1, true, true, false);
        if (fx::Effect* fx = effect.get())
            fx->mountEffect(&object().transform(), true, true, glm::vec3(0));
    }
}

void SceneLoot::SetName() {
    if (namePad && data) namePad->setName(colouredName(data->name, data->parm));
}

void SceneLoot::Jump(float height) {
    engine::Object& self = object();
    const glm::vec3 from = self.transform().position();
    engine::Tweens::moveTo(self, from + glm::vec3(0, height, 0), kJumpTime)->setEase(curve());
}

void SceneLoot::step(float deltaTime) {
    SceneObject::step(deltaTime);
    pickupIntervalTime += deltaTime;
    warningTime += deltaTime;
    if (pickupIntervalTime < kPickUpInterval) return;
    actor::AbstractActor* hero = sceneHero();
    if (hero == nullptr || hero->isDead || !CanPickUp()) return;
    const data::GlobalData& global = data::GlobalData::Instance();
    if (!global.isFullBag || isGold()) {
        if (CanAutoCollect()) {
            Pickup();
        } else {
            const float distance = glm::distance(hero->gameObject()->transform().position(),
                                                 object().transform().position());
            if (distance < LOOT_COLLECT_DISTANCE) Pickup();
        }
    } else if (warningTime > kWarningInterval) {
        script::CSHelper::NoticeMsg("背包空间不足!");
        warningTime = 0;
    }
    pickupIntervalTime = 0;
}

bool SceneLoot::CanPickUp() const {
    if (!data) return false;
    if (data->isMine) return true;
    foundation::TimeManager* clock = foundation::TimeManager::existing();
    return !(clock && clock->CompareTime(static_cast<uint32_t>(data->protect_time)));
}

bool SceneLoot::isGold() const {
    return data && data->name == GOLD_NAME;
}

bool SceneLoot::CanAutoCollect() const {
    if (!data || data->source.empty()) return false;
    int32_t templateId = 0;
    if (!foundation::StringUtils::parseInt32(data->source, templateId)) return false;
    auto monster = data::CTplMonster::GetTpl(templateId);
    if (!monster) return false;
    return monster->kind != 2 && monster->kind != 4;
}

void SceneLoot::Pickup() {
    if (CanPickUp())
        sendPickUp();
    else
        script::CSHelper::NoticeMsg("该物品暂不可领取");
    Jump(kClickHeight);
}

void SceneLoot::sendPickUp() {
    net::C2G_Scene_PickUp request;
    request.add(data->longId);
    if (net::QVGameContext* context = net::QVGameContext::Instance()) context->C2G(request);
}

void SceneLoot::LoadModelFinish(engine::Object* instance) {
    SceneObject::LoadModelFinish(instance);
    if (destroy || instance == nullptr) return;
    instance->getOrAddBehaviour<engine::BoxCollider>().size = glm::vec3(1.2f);
}

void SceneLoot::OnClick() {
    if (control::IManualCtrl* manual = heroManual()) manual->loot(&object());
}

void SceneLoot::Dispose() {
    if (fx::Effect* fx = effect.get()) fx->dispose();
    effect.reset();
    SceneObject::Dispose();
}

}  // namespace scene
