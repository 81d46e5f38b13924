#include "combat/CombatModule.h"

#include <memory>

#include "combat/BuffComponent.h"
#include "combat/Buff_Attach_Event.h"
#include "combat/CombatSpriteUtils.h"
#include "combat/CombatUIManager.h"
#include "combat/FightStateEventDefine.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/MagicSkillProcesserCore.h"
#include "combat/NamePad.h"
#include "combat/PvPInfoManager.h"
#include "combat/SkillDamageManager.h"
#include "combat/SkillEditor.h"
#include "combat/SkillExecuteFuncs.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "combat/TrapBlocks.h"
#include "combat/WarningSprite.h"
#include "engine/Asset.h"
#include "engine/ComponentRegistry.h"
#include "engine/Shader.h"
#include "foundation/EventDefine.h"
#include "ui/ToolkitControlFactory.h"
#include "ui/UIManager.h"

namespace combat {

namespace {

// The skill preview's behaviour as a scene component.
void registerSkillEditor(engine::ComponentRegistry& kinds) {
    if (kinds.contains("SkillEditor")) return;
    kinds.add<SkillEditor>(
        "SkillEditor",
        [](engine::Object& o, const engine::ComponentFields& f) -> SkillEditor& {
            SkillEditor& e = o.addBehaviour<SkillEditor>();
            e.sex = static_cast<int32_t>(f.number("sex", e.sex));
            e.cloth = static_cast<int32_t>(f.number("cloth", e.cloth));
            e.monsterRes = static_cast<int32_t>(f.number("monsterRes", e.monsterRes));
            e.changeId = static_cast<int32_t>(f.number("changeId", e.changeId));
            e.demoProfession = static_cast<int32_t>(f.number("demoProfession", e.demoProfession));
            e.demoKeys = f.text("demoKeys", e.demoKeys);
            e.demoSkills = f.text("demoSkills", e.demoSkills);
            e.demoKeyInterval = static_cast<float>(f.number("demoKeyInterval", e.demoKeyInterval));
            return e;
        },
        [](const SkillEditor& e, engine::FieldWriter& w) {
            w.number("sex", e.sex);
            w.number("cloth", e.cloth);
            w.number("monsterRes", e.monsterRes);
            w.number("changeId", e.changeId);
            w.number("demoProfession", e.demoProfession);
            w.text("demoKeys", e.demoKeys);
            w.text("demoSkills", e.demoSkills);
            w.number("demoKeyInterval", e.demoKeyInterval);
        });
}

}  // namespace

void CombatModule::install() {
    ISkillManager::Implement([] { return std::make_unique<SkillManager>(); });
    IFightStateMachine::Implement([] { return std::make_shared<FightStateMachineComponent>(); });
    BuffComponent::Implement([] { return std::make_shared<BuffComponent>(); });
    PvPInfoManager::Implement(PvPInfoManager::tables());
    SkillDamageManager::Implement(SkillDamageManager::create());
    MagicSkillProcesser::Implement([] { return std::make_unique<MagicSkillProcesserCore>(); });
    WarningUtils::Implement(std::make_shared<WarningSprites>());
    TrapMono::Implement(std::make_shared<TrapBlocks>());
    // The ground warnings draw with these (the shader programs are not part of this build).
    engine::Shader::Add("Custom/Effect/WarningBox");
    engine::Shader::Add("Custom/Effect/WarningCircle");
    registerSkillExecutors(SkillResourcesManager::getInstance());
    registerSkillEditor(engine::ComponentRegistry::shared());
    // The UI locator's overhead displays and name pads; pads are pooled, never owned by
    // whoever holds one.
    ui::ToolkitControlFactory::Providers& ui = ui::ToolkitControlFactory::providers();
    ui.combatUIManager = [] { return std::make_unique<CombatUIManager>(); };
    ui.namePad = [](actor::AbstractActor* actor, bool isShowBg) {
        return std::shared_ptr<INamePad>(std::shared_ptr<INamePad>(),
                                         NamePad::getNamePad(actor, isShowBg));
    };
    // The interface's preload hands over the atlas of the combat widgets.
    ui::UIManager::hooks().initCombatAtlas = [](std::shared_ptr<const engine::Atlas> atlas) {
        if (CombatSpriteUtils* renderer = CombatSpriteUtils::Instance())
            renderer->initUIAtlas(std::move(atlas));
    };
    using foundation::EventDefine;
    EventDefine::setRegistrationStep(EventDefine::Step::FightState,
                                     &FightStateEventDefine::registerActionEvent);
    EventDefine::setRegistrationStep(EventDefine::Step::Buff,
                                     &BuffEventDefine::registerActionEvents);
}

}  // namespace combat
