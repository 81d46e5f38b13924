#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace engine {
class Object;
class ObjectTemplate;
}  // namespace engine

namespace combat {

// Where the overhead display meets the user interface: the UI root (the object tagged
// "UI Root"), the holders of the floating labels and name pads under it, the hiding place,
// and the name-pad and floating-text templates the interface's preload hands over.
struct CombatUIRoot {
    static engine::Object* uiRoot();
    // The holder at that path under the UI root ("CombatUI/NamePad"), made when missing;
    // none without a UI root.
    static engine::Object* holder(std::string_view path);
    // The local position of hidden pads and labels.
    static glm::vec3 hidePos();

    static void setNamePadTemplate(std::shared_ptr<const engine::ObjectTemplate> tpl);
    static const engine::ObjectTemplate* namePadTemplate();
    // The floating-text label, an object the interface keeps (inactive) as the model of
    // every floating label.
    static void setFlyTextTemplate(engine::Object* object);
    // A new floating label under "CombatUI/FlyText", parked at the hiding place; none without
    // a template.
    static engine::Object* makeFlyText();
};

}  // namespace combat
