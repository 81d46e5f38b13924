#include "actor/ActorInterpreter.h"

#include <algorithm>

#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/TransformHelper.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/QVGameContext.h"
#include "scene/AbstractScene.h"
#include "scene/LevelManager.h"

namespace actor {

namespace {

struct Lag {
    double _serverLagStart = 0;
};

void stampLag() {
    engine::perRun<Lag>()._serverLagStart =
        engine::Runtime::current().world().time().realtimeSinceStartup();
}

}  // namespace

void ActorInterpreter::sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir,
                                       float code) {
    const scene::AbstractScene* level = scene::LevelManager::existingScene();
    if (level == nullptr || !level->isLoaded) return;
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
    return engine::perRun<Lag>()._serverLagStart;
}

}  // namespace actor
