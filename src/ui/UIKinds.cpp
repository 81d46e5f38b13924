#include "ui/UIKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/ButtonEx.h"
#include "ui/ListKinds.h"
#include "ui/QVNavNodeControl.h"
#include "ui/UIRenderQueue.h"

namespace ui {

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldWriter;
using engine::Object;

// A component of type T on the object at a path below the tree's root, once the tree is
// built.
template <class T>
void bindLater(const ComponentFields& f, const char* field, engine::Ref<T>& slot) {
    if (!f.has(field)) return;
    Object* at = f.objectAt(f.text(field));
    if (at == nullptr) return;
    engine::Ref<Object> target(at);
    f.afterBuild([&slot, target] {
        if (target) slot = target->getBehaviour<T>();
    });
}

template <class T>
std::string pathOfComponent(const engine::Ref<T>& component) {
    if (!component) return {};
    Object& object = component->object();
    return engine::objectPath(object, *object.root());
}

}  // namespace

void registerComponentKinds(ComponentRegistry& registry) {
    if (registry.contains("UITemplate")) return;
    registry.add<UITemplate>(
        "UITemplate",
        [](Object& o, const ComponentFields&) -> UITemplate& {
            return o.addBehaviour<UITemplate>();
        },
        [](const UITemplate&, FieldWriter&) {});
    registry.add<UIRenderQueue>(
        "UIRenderQueue",
        [](Object& o, const ComponentFields& f) -> UIRenderQueue& {
            auto& q = o.addBehaviour<UIRenderQueue>();
            q.queue = f.integer("queue", q.queue);
            return q;
        },
        [](const UIRenderQueue& q, FieldWriter& out) { out.integer("queue", q.queue); });
    registry.add<CustomClass>(
        "CustomClass",
        [](Object& o, const ComponentFields&) -> CustomClass& {
            return o.addBehaviour<CustomClass>();
        },
        [](const CustomClass&, FieldWriter&) {});
    registry.add<QVNavNodeControl>(
        "QVNavNodeControl",
        [](Object& o, const ComponentFields& f) -> QVNavNodeControl& {
            auto& n = o.addBehaviour<QVNavNodeControl>();
            n.nodeId = f.text("nodeId");
            n.SendCreateGameEvent = f.flag("SendCreateGameEvent", n.SendCreateGameEvent);
            n.announceCreate();  // the node was made before its fields were read
            return n;
        },
        [](const QVNavNodeControl& n, FieldWriter& out) {
            out.text("nodeId", n.nodeId);
            out.flag("SendCreateGameEvent", n.SendCreateGameEvent);
        });
    registry.add<ButtonEx>(
        "ButtonEx",
        [](Object& o, const ComponentFields& f) -> ButtonEx& {
            auto& b = o.addBehaviour<ButtonEx>();
            b.ButtonCD = f.number("ButtonCD", b.ButtonCD);
            bindLater(f, "label", b.label);
            bindLater(f, "fillSprite", b._gameObjectUISP);
            return b;
        },
        [](const ButtonEx& b, FieldWriter& out) {
            out.number("ButtonCD", b.ButtonCD);
            if (b.label) out.text("label", pathOfComponent(b.label));
            if (b._gameObjectUISP) out.text("fillSprite", pathOfComponent(b._gameObjectUISP));
        });
    registerListKinds(registry);
}

void registerComponentKinds() {
    registerComponentKinds(ComponentRegistry::shared());
}

}  // namespace ui
