/*
 * Wires the actor subsystem into the game at start-up by handing concrete implementations to
 * static fronts such as ActorInterpreter and QVActorFactory. Some are given as creators that build
 * a new object per call, others as one shared object. FactoryImplement adapts the factory
 * interface to the static functions of QVActorFactory. After that, the frame step and the debug
 * hooks reach the actors through the lambdas registered here.
 */
#include "actor/ActorModule.h"

#include <memory>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorInterpreterCore.h"
#include "actor/ModelObject.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"

namespace actor {

namespace {

// Holds no state, so one shared instance can serve every caller.
class FactoryImplement : public QVActorFactoryImplement {
public:
    std::shared_ptr<ActorVo> newActorVo() override { return std::make_shared<ActorVo>(); }
    AbstractActor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) override {
        // The light model is looked up at each call, so a player gets the one current when it is
        // built, not the one at install time.
        return QVActorFactory::instPlayer(std::move(vo), isMain, combatUI, nullptr,
                                          QVActorFactory::getLightModel());
    }
    AbstractActor* instNpc(const scene::SceneObjectData& npcRefData) override {
        return QVActorFactory::buildNpc(npcRefData);
    }
    AbstractActor* instDramaRole(int32_t resTpl, int32_t speed,
                                 std::function<void(AbstractActor*)> loaded,
                                 const std::string& weaponStr) override {
        QVActorFactory::LoadComplete done;
        // The two callbacks differ in parameter type, so the actor is passed on as its base class.
        // An empty callback must stay empty: wrapped in the lambda it would test as set and throw
        // std::bad_function_call when invoked.
        if (loaded) done = [loaded = std::move(loaded)](Actor* actor) { loaded(actor); };
        return QVActorFactory::instDramaRole(resTpl, speed, std::move(done), weaponStr);
    }
};

}  // namespace

// The transform helper at the end is set only when none is present, so one installed earlier is
// kept; the other implementations are handed over unconditionally.
void ActorModule::install() {
    AbstractActorManager::Implement([] { return std::make_unique<QVActorManager>(); });
    QVActorFactory::Implement(std::make_shared<FactoryImplement>());
    ModelObject::installPool();
    // The shaders character models are drawn with (a name already known keeps its queue):
    // the default one, the physically based pair, the fallback and those of the timed looks.
    for (const char* name :
         {Actor::DEFAULT_SHADER, ModelObject::SHADER_PBR, ModelObject::SHADER_PBR_STATIC,
          ModelObject::SHADER_FALLBACK, ModelObject::SHADER_BURN, ModelObject::SHADER_CLOAK,
          ModelObject::SHADER_FLOW, ModelObject::SHADER_FREEZE})
        engine::Shader::Add(name);
    // The built-in textures of the cloak and of the flow and freeze looks.
    engine::Resources::Add(ModelObject::CLOAK_TEXTURE,
                           std::make_shared<engine::Texture>("normalMap", 256, 256));
    engine::Resources::Add(ModelObject::FLOW_TEXTURE,
                           std::make_shared<engine::Texture>("flow", 256, 256));
    foundation::DebugToScreen::hooks().showModelObjects = [] { ModelObject::ShowMBObj(); };
    ActorInterpreter::Implement(std::make_shared<ActorInterpreterCore>());
    // Builds a new component per call, unlike the interpreter above, whose queues and caches must
    // be one set for the whole run.
    QVAOIComponent::Implement([] { return std::make_shared<AOIComponent>(); });
    // Captures no interpreter object and goes through the static front on each step.
    foundation::TimeManager::setFrameStep(
        foundation::TimeManager::FrameStep::ActorInterpreter,
        [](float deltaTime) { ActorInterpreter::update(deltaTime); });
    foundation::DebugToScreen::hooks().serverLag = [] { return ActorInterpreter::serverLag(); };
    // The server's facings become directions and back through the ground-plane rotations.
    if (!foundation::TransformHelper::Implement())
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
}

}  // namespace actor
