/*
 * Builds the layer table whose render mask includes TEST, held by the current runtime when there
 * is one and otherwise in a separate static for the process.
 */
#include "foundation/LayerType.h"

#include "engine/Layers.h"
#include "engine/Runtime.h"

namespace foundation {

LayerType::LayerType(const engine::Layers& layers) {
    fill(layers, true);
}

const LayerType& LayerType::get() {
    if (engine::Runtime* runtime = engine::Runtime::tryCurrent()) {
        if (const LayerType* table = runtime->find<LayerType>()) return *table;
        return runtime->emplace<LayerType>(engine::Layers::shared());
    }
    static const LayerType table(engine::Layers::shared());
    return table;
}

}  // namespace foundation
