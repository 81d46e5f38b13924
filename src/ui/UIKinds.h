#pragma once

namespace engine {
class ComponentRegistry;
}

namespace ui {

// Registers the user interface framework's component kinds (UITemplate, UIRenderQueue,
// CustomClass, QVNavNodeControl, ButtonEx; docs/packages.md lists their fields) in a component
// registry, so that view templates build them. Registering in a registry that has them already
// does nothing.
void registerComponentKinds(engine::ComponentRegistry& registry);
void registerComponentKinds();  // in the run's registry

}  // namespace ui
