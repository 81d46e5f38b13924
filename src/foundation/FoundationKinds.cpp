#include "foundation/FoundationKinds.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "foundation/CruiseTool.h"
#include "foundation/EditorRunTime.h"
#include "foundation/MonoData2.h"

namespace foundation {

void registerFoundationKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains("MonoData2"))
        kinds.add<MonoData2>(
            "MonoData2",
            [](engine::Object& o, const engine::ComponentFields& f) -> MonoData2& {
                MonoData2& data = o.addBehaviour<MonoData2>();
                data.intData = f.integer("intData", data.intData);
                data.floatData = f.number("floatData", data.floatData);
                if (f.has("stringData")) data.stringData = f.text("stringData");
                data.booleanData = f.flag("booleanData", data.booleanData);
                return data;
            },
            [](const MonoData2& data, engine::FieldWriter& w) {
                w.integer("intData", data.intData);
                w.number("floatData", data.floatData);
                if (data.stringData) w.text("stringData", *data.stringData);
                w.flag("booleanData", data.booleanData);
            });
    if (!kinds.contains("EditorRunTime"))
        kinds.add<EditorRunTime>(
            "EditorRunTime",
            [](engine::Object& o, const engine::ComponentFields&) -> EditorRunTime& {
                return o.addBehaviour<EditorRunTime>();
            },
            [](const EditorRunTime&, engine::FieldWriter&) {});
    if (kinds.contains("CruiseTool")) return;
    kinds.add<CruiseTool>(
        "CruiseTool",
        [](engine::Object& o, const engine::ComponentFields& f) -> CruiseTool& {
            CruiseTool& tool = o.addBehaviour<CruiseTool>();
            tool.speed = f.number("speed", tool.speed);
            return tool;
        },
        [](const CruiseTool& tool, engine::FieldWriter& w) { w.number("speed", tool.speed); });
}

}  // namespace foundation
