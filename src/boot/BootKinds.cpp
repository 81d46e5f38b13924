#include "boot/BootKinds.h"

#include "boot/MainEntry.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace {

using engine::ComponentFields;
using engine::FieldWriter;
using engine::Object;

}  // namespace

void registerBootComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (kinds.contains(MainEntry::kKind)) return;
    kinds.add<MainEntry>(
        MainEntry::kKind,
        [](Object& o, const ComponentFields&) -> MainEntry& { return o.addBehaviour<MainEntry>(); },
        [](const MainEntry&, FieldWriter&) {});
}
