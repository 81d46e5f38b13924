#include "boot/BootKinds.h"

#include <string>
#include <vector>

#include "boot/CS_NoticeView.h"
#include "boot/LoginTextureCtrl.h"
#include "boot/MainEntry.h"
#include "boot/ServerView.h"
#include "boot/SwitchAltasOnIOS.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "toolkit/Kinds.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"

namespace {

namespace kind = engine::kind;
using engine::ComponentFields;
using engine::FieldWriter;
using engine::KindField;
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

// A widget's path below the root of its tree, as these kinds write paths ("" for none).
template <class T>
std::string pathOf(const engine::Ref<T>& widget) {
    return widget ? engine::pathInTree(widget->object()) : std::string();
}

std::string recordField(const engine::TemplateComponent& record, std::string_view name) {
    const std::string* value = record.field(name);
    return value ? *value : std::string();
}

// A widget of class W named by the path of its object, set once the tree is built; written
// always, "" when there is none.
template <class C, class W>
KindField<C> widgetField(std::string name, engine::Ref<W> C::*member) {
    return kind::custom<C>(
        name,
        [name, member](C& c, const ComponentFields& f) {
            toolkit::whenBuilt<C>(c, f, [member, at = objectAt(f, name.c_str())](C& self) {
                self.*member = widgetOf<W>(at);
            });
        },
        [name, member](const C& c, FieldWriter& w) { w.text(name, pathOf(c.*member)); });
}

// The textures to switch: records of the texture's path ("uiTexture") and the package and
// name of its replacement, the widgets gathered once the tree is built.
KindField<SwitchTextureOnIOS> switchListField() {
    return kind::custom<SwitchTextureOnIOS>(
        "list",
        [](SwitchTextureOnIOS& s, const ComponentFields& f) {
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
            toolkit::whenBuilt<SwitchTextureOnIOS>(s, f, [entries](SwitchTextureOnIOS& self) {
                for (const Entry& e : entries)
                    self.list.push_back(
                        {widgetOf<toolkit::TextureWidget>(e.at), e.package, e.texture});
            });
        },
        [](const SwitchTextureOnIOS& s, FieldWriter& w) {
            std::vector<std::vector<engine::TemplateField>> records;
            for (const SwitchTextureInfo& e : s.list)
                records.push_back({{"uiTexture", pathOf(e.uiTexture)},
                                   {"targetTexutreAB", e.targetTexutreAB},
                                   {"targetTextureName", e.targetTextureName}});
            w.records("list", records);
        });
}

template <class T>
void declarePlain(engine::ComponentRegistry& kinds, const char* type) {
    if (!kinds.contains(type)) kinds.declare<T>(type, {});
}

}  // namespace

void registerBootComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (kinds.contains(MainEntry::kKind)) return;
    kinds.declare<MainEntry>(MainEntry::kKind, {});
    // The picture is decided as the object is made, once the widgets of its tree exist.
    kinds.declare<LoginTextureCtrl>(LoginTextureCtrl::kKind,
                                    {widgetField("texture", &LoginTextureCtrl::texture),
                                     widgetField("back", &LoginTextureCtrl::back)},
                                    [](LoginTextureCtrl& ctrl, const ComponentFields& f) {
                                        toolkit::whenBuilt<LoginTextureCtrl>(
                                            ctrl, f, [](LoginTextureCtrl& self) { self.Apply(); });
                                    });
    kinds.declare<SwitchAltasOnIOS>(
        SwitchAltasOnIOS::kKind,
        {kind::field<&SwitchAltasOnIOS::targetAtlasName>("targetAtlasName"),
         toolkit::behavioursField("replaceSprite", &SwitchAltasOnIOS::replaceSprite),
         kind::objects<&SwitchAltasOnIOS::delayReplaceRoot>("delayReplaceRoot"),
         kind::field<&SwitchAltasOnIOS::SDKConfigKey>("SDKConfigKey")},
        [](SwitchAltasOnIOS& s, const ComponentFields& f) {
            toolkit::whenBuilt<SwitchAltasOnIOS>(s, f,
                                                 [](SwitchAltasOnIOS& self) { self.Begin(); });
        });
    kinds.declare<SwitchTextureOnIOS>(
        SwitchTextureOnIOS::kKind,
        {switchListField(), kind::field<&SwitchTextureOnIOS::SDKConfigKey>("SDKConfigKey")},
        [](SwitchTextureOnIOS& s, const ComponentFields& f) {
            toolkit::whenBuilt<SwitchTextureOnIOS>(s, f,
                                                   [](SwitchTextureOnIOS& self) { self.Begin(); });
        });
}

void registerBootKinds(engine::ComponentRegistry& kinds) {
    declarePlain<ServerView>(kinds, "ServerView");
    declarePlain<CS_NoticeView>(kinds, "CS_NoticeView");
    declarePlain<NoticeMsgItem>(kinds, "NoticeMsgItem");
}
