/*
 * Keeps the render settings as one per-run object that callers share.
 */
#include "engine/RenderSettings.h"

#include "engine/PerRun.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    return perRun<RenderSettings>();
}

}  // namespace engine
