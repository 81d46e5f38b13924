#include "actor/ActorInterpreter.h"

#include <algorithm>
#include <string>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/SkillInputData.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/TransformHelper.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/C2G_Use_Skill.h"
#include "net/QVGameContext.h"
#include "scene/AbstractScene.h"
#include "scene/LevelManager.h"

namespace actor {

namespace {

double realTime() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    return runtime ? runtime->world().time().realtimeSinceStartup() : 0.0;
}

bool levelLoaded() {
    const scene::AbstractScene* level = scene::LevelManager::existingScene();
    return level != nullptr && level->isLoaded;
}

}  // namespace

void ActorInterpreter::stampLag() {
    engine::perRun<Lag>().serverLagStart = realTime();
}

void ActorInterpreter::sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir,
                                       float code) {
    if (!levelLoaded()) return;
    stampLag();
    net::C2G_Scene_Start_Move message;
    message.XX = startpos.x;
    message.YY = startpos.z;
    message.X = std::max(0.0f, pos.x);
    message.Y = std::max(0.0f, pos.z);
    message.Dir = code > 0 ? code : foundation::TransformHelper::getAngleFromToAxixsY(dir);
    net::QVGameContext::Instance()->C2G(message);
}

void ActorInterpreter::sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) {
    stampLag();
    net::C2G_Scene_Stop_Move message;
    message.X = std::max(0.0f, pos.x);
    message.Y = std::max(0.0f, pos.z);
    message.Dir = code;
    net::QVGameContext::Instance()->C2G(message);
}

double ActorInterpreter::serverLagStart() {
    return engine::perRun<Lag>().serverLagStart;
}

void ActorInterpreter::sendSkillBhv2(int32_t skillId, int32_t skillObjId,
                                     const AbstractActor& actor,
                                     const combat::SkillInputData& input) {
    if (!levelLoaded()) return;
    stampLag();
    net::C2G_Use_Skill message;
    net::QVSkillInfo& info = message.skilllInfo;
    info.skillid = std::to_string(skillId);
    info.skillid2 = std::to_string(skillObjId);
    const AbstractActor* target = input.target.get();
    info.targetId = target && target->actorVo ? target->actorVo->long_id : -1;
    info.skillposX = input.skillPos.x;
    info.skillposY = input.skillPos.z;
    const glm::vec3 position = actor.transform().position();
    info.posX = position.x;
    info.posY = position.z;
    net::QVGameContext::Instance()->C2G(message);
}

void ActorInterpreter::CalculateDelay() {
    Lag& lag = engine::perRun<Lag>();
    const double now = realTime();
    lag.serverLagFix =
        static_cast<float>(std::min(now - lag.serverLagStart, static_cast<double>(kMaxServerLag)));
    lag.serverLagStart = now;
}

}  // namespace actor
