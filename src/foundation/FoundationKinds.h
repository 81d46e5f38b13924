#pragma once

namespace engine {
class ComponentRegistry;
}

namespace foundation {

// Registers the foundation's template kinds: "MonoData2" (intData, floatData, stringData,
// booleanData), "EditorRunTime" (an editor scene's start-up, no fields) and "CruiseTool"
// (speed). Kinds already registered in this run are left as they are.
void registerFoundationKinds(engine::ComponentRegistry& kinds);

}  // namespace foundation
