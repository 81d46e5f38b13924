#include "script/ScriptKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "script/DramaEditor.h"
#include "script/LuaBehaviour.h"

namespace script {

void registerComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (!kinds.contains(DramaEditor::kKind))
        kinds.declare<DramaEditor>(DramaEditor::kKind,
                                   {engine::kind::field<&DramaEditor::LUA>("LUA")});
    if (kinds.contains("LuaBehaviour")) return;
    kinds.declare<LuaBehaviour>("LuaBehaviour", {});
}

}  // namespace script
