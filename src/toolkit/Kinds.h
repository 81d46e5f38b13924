#pragma once

namespace engine {
class ComponentRegistry;
}

namespace toolkit {

// Registers the toolkit's component kinds (UIWidget, UILabel, UISprite, UIPanel, UICamera,
// UIButton, TweenAlpha, ...; docs/packages.md lists them with their fields) in a component
// registry, so that templates and scenes build real widgets. Registering in a registry that
// has them already does nothing. Start-up calls it once per run, as do tests that build
// widgets from templates.
void registerComponentKinds(engine::ComponentRegistry& registry);
void registerComponentKinds();  // in the run's registry

}  // namespace toolkit
