#include "boot/BootKinds.h"

#include "boot/LoginTextureCtrl.h"
#include "boot/MainEntry.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "toolkit/TextureWidget.h"

namespace {

using engine::ComponentFields;
using engine::FieldWriter;
using engine::Object;

// The object at the path a field names (every object of the tree exists while components
// are built; their widgets may not yet), or none.
engine::Ref<Object> objectAt(const ComponentFields& f, const char* field) {
    if (!f.has(field)) return {};
    Object* at = f.objectAt(f.text(field));
    return at ? engine::Ref<Object>(at) : engine::Ref<Object>();
}

template <class T>
engine::Ref<T> widgetOf(const engine::Ref<Object>& object) {
    return object ? engine::Ref<T>(object->getBehaviour<T>()) : engine::Ref<T>();
}

// An object's path below the root of its tree, as the describers write paths.
std::string pathOf(const Object& object) {
    return engine::objectPath(object, *const_cast<Object&>(object).root());
}

template <class T>
std::string pathOf(const engine::Ref<T>& widget) {
    return widget ? pathOf(widget->object()) : std::string();
}

}  // namespace

void registerBootComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (kinds.contains(MainEntry::kKind)) return;
    kinds.add<MainEntry>(
        MainEntry::kKind,
        [](Object& o, const ComponentFields&) -> MainEntry& { return o.addBehaviour<MainEntry>(); },
        [](const MainEntry&, FieldWriter&) {});
    kinds.add<LoginTextureCtrl>(
        LoginTextureCtrl::kKind,
        [](Object& o, const ComponentFields& f) -> LoginTextureCtrl& {
            LoginTextureCtrl& ctrl = o.addBehaviour<LoginTextureCtrl>();
            // Decided as the object is made, once the widgets of its tree exist.
            f.afterBuild([self = engine::Ref<LoginTextureCtrl>(&ctrl),
                          texture = objectAt(f, "texture"), back = objectAt(f, "back")] {
                if (!self) return;
                self->texture = widgetOf<toolkit::TextureWidget>(texture);
                self->back = widgetOf<toolkit::TextureWidget>(back);
                self->Apply();
            });
            return ctrl;
        },
        [](const LoginTextureCtrl& ctrl, FieldWriter& w) {
            w.text("texture", pathOf(ctrl.texture));
            w.text("back", pathOf(ctrl.back));
        });
}
