#pragma once

#include <glm/vec3.hpp>
#include <string_view>

namespace engine {
class Object;
class ObjectTemplate;
}  // namespace engine

namespace combat {

// Where the overhead display meets the user interface: the view manager's UI root (or the
// object tagged "UI Root"), the holders of the floating labels and name pads under it, the
// hiding place, and the view manager's name-pad template and floating-text label.
struct CombatUIRoot {
    static engine::Object* uiRoot();
    // The holder at that path under the UI root ("CombatUI/NamePad"), made when missing;
    // none without a UI root.
    static engine::Object* holder(std::string_view path);
    // The local position of hidden pads and labels.
    static glm::vec3 hidePos();

    // The view manager's name-pad template, none before its preload.
    static const engine::ObjectTemplate* namePadTemplate();
    static engine::Object* makeFlyText();
};

}  // namespace combat
