#include "script/ScriptKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "script/LuaBehaviour.h"

namespace script {

void registerComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (kinds.contains("LuaBehaviour")) return;
    kinds.add<LuaBehaviour>(
        "LuaBehaviour",
        [](engine::Object& o, const engine::ComponentFields&) -> LuaBehaviour& {
            return o.addBehaviour<LuaBehaviour>();
        },
        [](const LuaBehaviour&, engine::FieldWriter&) {});
}

}  // namespace script
