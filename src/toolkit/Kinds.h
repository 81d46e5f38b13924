#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/Pivot.h"

namespace toolkit {

class Label;
class ScrollView;
class Widget;

// Registers the toolkit's component kinds (UIWidget, UILabel, UISprite, UIPanel, UICamera,
// UIButton, TweenAlpha, ...; docs/packages.md lists them with their fields) in a component
// registry, so that templates and scenes build real widgets. Registering in a registry that
// has them already does nothing. Start-up calls it once per run, as do tests that build
// widgets from templates.
void registerComponentKinds(engine::ComponentRegistry& registry);
void registerComponentKinds();  // in the run's registry

// Helpers for the kinds of this layer and the layers above:

// The path of an object below the root of its tree, as ComponentFields::objectAt reads it.
std::string pathOf(const engine::Object& object);

// Sets `owner.*member` to the behaviour of class T on the object at the path the field names,
// once the whole tree is built (the behaviour may come later in the template).
template <class T, class Owner>
void behaviourAt(const engine::ComponentFields& f, std::string_view field, Owner& owner,
                 engine::Ref<T> Owner::*member) {
    if (!f.has(field)) return;
    engine::Object* at = f.objectAt(f.text(field));
    if (at == nullptr) return;
    engine::Ref<Owner> ref(&owner);
    engine::Ref<engine::Object> target(at);
    f.afterBuild([ref, target, member] {
        if (ref && target) (ref.get()->*member) = target->getBehaviour<T>();
    });
}

// Runs fn on `owner` once the whole tree is built (for what needs the other components of the
// tree), unless the owner is gone by then.
template <class Owner>
void whenBuilt(Owner& owner, const engine::ComponentFields& f, std::function<void(Owner&)> fn) {
    f.afterBuild([ref = engine::Ref<Owner>(&owner), fn = std::move(fn)] {
        if (Owner* o = ref.get()) fn(*o);
    });
}

// A declared field holding behaviours of class T named by the paths of their objects, set
// once the whole tree is built (objects without one are left out), and written as the paths
// of their objects.
template <class T, class Owner>
engine::KindField<Owner> behavioursField(std::string name,
                                         std::vector<engine::Ref<T>> Owner::*member) {
    return engine::kind::custom<Owner>(
        name,
        [name, member](Owner& owner, const engine::ComponentFields& f) {
            if (!f.has(name)) return;
            std::vector<engine::Ref<engine::Object>> objects;
            for (const std::string& path : f.texts(name))
                if (engine::Object* at = f.objectAt(path)) objects.emplace_back(at);
            whenBuilt<Owner>(owner, f, [objects, member](Owner& o) {
                (o.*member).clear();
                for (const auto& at : objects)
                    if (at)
                        if (T* t = at->template getBehaviour<T>()) (o.*member).emplace_back(t);
            });
        },
        [name, member](const Owner& owner, engine::FieldWriter& out) {
            std::vector<std::string> paths;
            for (const auto& ref : owner.*member)
                if (const T* t = ref.get()) paths.push_back(pathOf(t->object()));
            out.texts(name, paths);
        });
}

// Writes the path of a behaviour's object (nothing for none).
template <class T>
void writePathOf(engine::FieldWriter& out, std::string_view field, const engine::Ref<T>& ref) {
    if (const T* t = ref.get()) out.text(field, pathOf(t->object()));
}

// The names of the pivots in template fields.
inline constexpr engine::Named<Pivot> kPivotNames[] = {
    {Pivot::TopLeft, "TopLeft"},        {Pivot::Top, "Top"},
    {Pivot::TopRight, "TopRight"},      {Pivot::Left, "Left"},
    {Pivot::Center, "Center"},          {Pivot::Right, "Right"},
    {Pivot::BottomLeft, "BottomLeft"},  {Pivot::Bottom, "Bottom"},
    {Pivot::BottomRight, "BottomRight"}};

// The declared fields of the widget kinds, for the kinds of the layers above that extend
// them: every widget's (the rectangle's anchors, size, depth, colour, pivot), the label's
// (the widget's and the text's), the scroll view's.
const engine::KindFields<Widget>& widgetFields();
const engine::KindFields<Label>& labelFields();
const engine::KindFields<ScrollView>& scrollViewFields();

// The scroll view's template fields (docs/packages.md), for the kinds of the scroll views
// that extend it: read then brought up to date (older settings), and written.
void readScrollViewFields(ScrollView& scrollView, const engine::ComponentFields& fields);
void writeScrollViewFields(const ScrollView& scrollView, engine::FieldWriter& out);

}  // namespace toolkit
