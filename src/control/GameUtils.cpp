#include "control/GameUtils.h"

#include "actor/ActorHelper.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramaPoint.h"
#include "engine/Log.h"
#include "net/QVGameContext.h"
#include "scene/ScenePlayDramaActionEvent.h"

namespace control {
namespace {
IManualCtrl* manualOf(actor::AbstractActor* hero) {
    return hero && hero->ActCtrl ? hero->ActCtrl->manual : nullptr;
}
}  // namespace

void GameUtils::heroSeekPathPositionWithDelegate(float x, float y, float range,
                                                 std::function<void()> touchDelegate) {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    if (hero == nullptr) return;
    const glm::vec3 target = findPositionWithinRange({x, 0.0f, y}, range);
    if (IManualCtrl* manual = manualOf(hero)) {
        std::function<void()> finish = [touchDelegate = std::move(touchDelegate)] {
            if (touchDelegate) touchDelegate();
        };
        manual->reachPlace(target, foundation::ObjectArray{std::move(finish)});
    }
    data::GlobalData::recordLastSeek(
        2, script::ScriptArgs{static_cast<double>(x), static_cast<double>(y),
                              static_cast<double>(range)});
}

glm::vec3 GameUtils::findPositionWithinRange(glm::vec3 dest, float range) {
    if (range != 0.0f) return PathFindingHelper::randAround(dest, range);
    return PathFindingHelper::getRealPos(dest, {0.0f, -1.0f, 0.0f});
}

void GameUtils::PlayDramaCutSceneById(int32_t id) {
    auto row = data::CTplDramaPoint::GetTpl(id);
    if (!row) {
        engine::ScriptLog::error("TplDramaPoint 没有找到id为{}的数据", id);
        return;
    }
    scene::ScenePlayDramaActionEvent event;
    event.TplId = row->drama_id;
    event.TriggerActor = nullptr;
    net::QVGameContext::Instance()->lookupActionEvent(event);
}

bool GameUtils::isHang() {
    IManualCtrl* manual = manualOf(actor::ActorHelper::getMainHero());
    return manual != nullptr && manual->isHang();
}

}  // namespace control
