#pragma once

#include "foundation/LayerTypeDefine.h"

namespace foundation {

// The table read by the camera, shadows, grass, occluder fading, the interface and the name
// pads. The same as LayerTypeDefine except that its render mask also holds TEST. Filled
// once a run, on first use of get(), independently of the other table.
struct LayerType : LayerTable {
    explicit LayerType(const engine::Layers& layers);
    static const LayerType& get();
};

}  // namespace foundation
