#include "foundation/FoundationKinds.h"

#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "foundation/CruiseTool.h"
#include "foundation/EditorRunTime.h"
#include "foundation/MonoData2.h"

namespace foundation {

namespace {

namespace kind = engine::kind;

// MonoData2's text is optional: an empty text is a text, a missing field leaves none, and
// none is written as no field at all.
engine::KindField<MonoData2> stringDataField() {
    return engine::KindField<MonoData2>(
        "stringData",
        [](MonoData2& data, const engine::ComponentFields& f) {
            if (f.has("stringData")) data.stringData = f.text("stringData");
        },
        [](const MonoData2& data, engine::FieldWriter& w) {
            if (data.stringData) w.text("stringData", *data.stringData);
        },
        [](const MonoData2& data) -> std::optional<std::string> {
            return data.stringData.value_or(std::string()) + "x";
        });
}

}  // namespace

void registerFoundationKinds(engine::ComponentRegistry& kinds) {
    if (!kinds.contains("MonoData2"))
        kinds.declare<MonoData2>(
            "MonoData2", {kind::field<&MonoData2::intData>("intData"),
                          kind::field<&MonoData2::floatData>("floatData"), stringDataField(),
                          kind::field<&MonoData2::booleanData>("booleanData")});
    if (!kinds.contains("EditorRunTime")) kinds.declare<EditorRunTime>("EditorRunTime", {});
    if (kinds.contains("CruiseTool")) return;
    kinds.declare<CruiseTool>("CruiseTool", {kind::field<&CruiseTool::speed>("speed")});
}

}  // namespace foundation
