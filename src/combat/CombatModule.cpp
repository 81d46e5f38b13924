#include "combat/CombatModule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// A whole number of the skill preview, read as any number and cut to its whole part, and
// written as a number, as its scenes have always carried it.
template <auto M>
engine::KindField<SkillEditor> wholeNumber(std::string name) {
    return engine::KindField<SkillEditor>(
        name,
        [name](SkillEditor& e, const engine::ComponentFields& f) {
            if (f.has(name)) e.*M = static_cast<int32_t>(f.number(name, static_cast<float>(e.*M)));
        },
        [name](const SkillEditor& e, engine::FieldWriter& w) {
            w.number(name, static_cast<float>(e.*M));
        },
        [](const SkillEditor& e) -> std::optional<std::string> {
            engine::FieldWriter out;
            out.number("v", static_cast<float>(e.*M + 1));
            return out.fields().front().value;
        });
}

// The skill preview's behaviour as a scene component.
void registerSkillEditor(engine::ComponentRegistry& kinds) {
    if (kinds.contains("SkillEditor")) return;
    namespace kind = engine::kind;
    kinds.declare<SkillEditor>(
        "SkillEditor",
        {wholeNumber<&SkillEditor::sex>("sex"), wholeNumber<&SkillEditor::cloth>("cloth"),
         wholeNumber<&SkillEditor::monsterRes>("monsterRes"),
         wholeNumber<&SkillEditor::changeId>("changeId"),
         wholeNumber<&SkillEditor::demoProfession>("demoProfession"),
         kind::field<&SkillEditor::demoKeys>("demoKeys"),
         kind::field<&SkillEditor::demoSkills>("demoSkills"),
         kind::field<&SkillEditor::demoKeyInterval>("demoKeyInterval")});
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
