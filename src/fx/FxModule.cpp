#include "fx/FxModule.h"

#include <memory>

#include "actor/TailProxy.h"
#include "engine/ComponentRegistry.h"
#include "engine/Shader.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/EffectGenRipple.h"
#include "fx/EffectKinds.h"
#include "fx/SoundFxManager.h"
#include "fx/SoundFxService.h"

namespace fx {

void FxModule::install() {
    // The shaders the effect resources draw with (a name already known keeps its queue).
    engine::Shader::Add(ADDITIVE_SHADER, engine::Shader::kQueueTransparent);
    engine::Shader::Add(ALPHA_BLEND_SHADER, engine::Shader::kQueueTransparent);
    engine::Shader::Add(EffectGenRipple::SHADER_NAME, engine::Shader::kQueueTransparent);
    registerEffectKinds(engine::ComponentRegistry::shared());
    SoundFxManager::Implement(std::make_shared<SoundFxService>());
    using Step = foundation::TimeManager::FrameStep;
    foundation::TimeManager::setFrameStep(Step::SoundFx, [](float) { SoundFxManager::update(); });
    foundation::TimeManager::setFrameStep(
        Step::TailProxy, [](float deltaTime) { actor::TailProxy::updateProxy(deltaTime); });
    foundation::DebugToScreen::hooks().showEffectObjects = [] { Effect::ShowEffectObj(); };
}

}  // namespace fx
