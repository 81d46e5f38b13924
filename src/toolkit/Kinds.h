#pragma once

namespace engine {
class ComponentFields;
class ComponentRegistry;
class FieldWriter;
}  // namespace engine

namespace toolkit {

class ScrollView;

// Registers the toolkit's component kinds (UIWidget, UILabel, UISprite, UIPanel, UICamera,
// UIButton, TweenAlpha, ...; docs/packages.md lists them with their fields) in a component
// registry, so that templates and scenes build real widgets. Registering in a registry that
// has them already does nothing. Start-up calls it once per run, as do tests that build
// widgets from templates.
void registerComponentKinds(engine::ComponentRegistry& registry);
void registerComponentKinds();  // in the run's registry

// The scroll view's template fields (docs/packages.md), for the kinds of the scroll views
// that extend it.
void readScrollViewFields(ScrollView& scrollView, const engine::ComponentFields& fields);
void writeScrollViewFields(const ScrollView& scrollView, engine::FieldWriter& out);

}  // namespace toolkit
