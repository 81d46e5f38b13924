#include "script/ScriptKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "script/DramaEditor.h"
#include "script/LuaBehaviour.h"

namespace script {

void registerComponentKinds() {
    engine::ComponentRegistry& kinds = engine::ComponentRegistry::shared();
    if (!kinds.contains(DramaEditor::kKind))
        kinds.add<DramaEditor>(
            DramaEditor::kKind,
            [](engine::Object& o, const engine::ComponentFields& f) -> DramaEditor& {
                DramaEditor& editor = o.addBehaviour<DramaEditor>();
                editor.LUA = f.flag("LUA", editor.LUA);
                return editor;
            },
            [](const DramaEditor& editor, engine::FieldWriter& w) { w.flag("LUA", editor.LUA); });
    if (kinds.contains("LuaBehaviour")) return;
    kinds.add<LuaBehaviour>(
        "LuaBehaviour",
        [](engine::Object& o, const engine::ComponentFields&) -> LuaBehaviour& {
            return o.addBehaviour<LuaBehaviour>();
        },
        [](const LuaBehaviour&, engine::FieldWriter&) {});
}

}  // namespace script
