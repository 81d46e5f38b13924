#include "boot/BootKinds.h"

#include "boot/CS_NoticeView.h"
#include "boot/LoginTextureCtrl.h"
#include "boot/MainEntry.h"
#include "boot/ServerView.h"
#include "boot/SwitchAltasOnIOS.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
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

std::vector<engine::Ref<Object>> objectsAt(const ComponentFields& f, const char* field) {
    std::vector<engine::Ref<Object>> out;
    for (const std::string& path : f.texts(field))
        if (Object* at = f.objectAt(path)) out.emplace_back(at);
    return out;
}

template <class T>
std::vector<std::string> pathsOf(const std::vector<engine::Ref<T>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (item) out.push_back(pathOf(item));
    return out;
}

std::vector<std::string> pathsOf(const std::vector<engine::Ref<Object>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (item) out.push_back(pathOf(*item));
    return out;
}

std::string recordField(const engine::TemplateComponent& record, std::string_view name) {
    const std::string* value = record.field(name);
    return value ? *value : std::string();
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
    kinds.add<SwitchAltasOnIOS>(
        SwitchAltasOnIOS::kKind,
        [](Object& o, const ComponentFields& f) -> SwitchAltasOnIOS& {
            SwitchAltasOnIOS& s = o.addBehaviour<SwitchAltasOnIOS>();
            s.targetAtlasName = f.text("targetAtlasName");
            s.SDKConfigKey = f.text("SDKConfigKey");
            s.delayReplaceRoot = objectsAt(f, "delayReplaceRoot");
            f.afterBuild([self = engine::Ref<SwitchAltasOnIOS>(&s),
                          sprites = objectsAt(f, "replaceSprite")] {
                if (!self) return;
                for (const auto& at : sprites)
                    if (auto sprite = widgetOf<toolkit::Sprite>(at))
                        self->replaceSprite.push_back(sprite);
                self->Begin();
            });
            return s;
        },
        [](const SwitchAltasOnIOS& s, FieldWriter& w) {
            w.text("targetAtlasName", s.targetAtlasName);
            w.texts("replaceSprite", pathsOf(s.replaceSprite));
            w.texts("delayReplaceRoot", pathsOf(s.delayReplaceRoot));
            w.text("SDKConfigKey", s.SDKConfigKey);
        });
    kinds.add<SwitchTextureOnIOS>(
        SwitchTextureOnIOS::kKind,
        [](Object& o, const ComponentFields& f) -> SwitchTextureOnIOS& {
            SwitchTextureOnIOS& s = o.addBehaviour<SwitchTextureOnIOS>();
            s.SDKConfigKey = f.text("SDKConfigKey");
            struct Entry {
                engine::Ref<Object> at;
                std::string package, texture;
            };
            std::vector<Entry> entries;
            for (const engine::TemplateComponent& r : f.records("list")) {
                Object* at = f.objectAt(recordField(r, "uiTexture"));
                entries.push_back({at ? engine::Ref<Object>(at) : engine::Ref<Object>(),
                                   recordField(r, "targetTexutreAB"),
                                   recordField(r, "targetTextureName")});
            }
            f.afterBuild([self = engine::Ref<SwitchTextureOnIOS>(&s), entries] {
                if (!self) return;
                for (const Entry& e : entries)
                    self->list.push_back(
                        {widgetOf<toolkit::TextureWidget>(e.at), e.package, e.texture});
                self->Begin();
            });
            return s;
        },
        [](const SwitchTextureOnIOS& s, FieldWriter& w) {
            std::vector<std::vector<engine::TemplateField>> records;
            for (const SwitchTextureInfo& e : s.list)
                records.push_back({{"uiTexture", pathOf(e.uiTexture)},
                                   {"targetTexutreAB", e.targetTexutreAB},
                                   {"targetTextureName", e.targetTextureName}});
            w.records("list", records);
            w.text("SDKConfigKey", s.SDKConfigKey);
        });
}

namespace {

template <class T>
void addPlain(engine::ComponentRegistry& kinds, const char* type) {
    if (kinds.contains(type)) return;
    kinds.add<T>(
        type,
        [](engine::Object& o, const engine::ComponentFields&) -> T& { return o.addBehaviour<T>(); },
        [](const T&, engine::FieldWriter&) {});
}

}  // namespace

void registerBootKinds(engine::ComponentRegistry& kinds) {
    addPlain<ServerView>(kinds, "ServerView");
    addPlain<CS_NoticeView>(kinds, "CS_NoticeView");
    addPlain<NoticeMsgItem>(kinds, "NoticeMsgItem");
}
