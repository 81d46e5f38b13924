#pragma once

#include "engine/PerRun.h"
#include "scene/IWaterReflect.h"

namespace scene {

// The process-wide switch of every water surface's reflection (one per run); on at start.
struct WaterReflectSwitch {
    bool activeRT = true;
};

// The water reflection switch as the settings reach it through the UI service locator
// (AbstractControlFactory::GetWaterReflect hands out Instance()). Header-only: the layers
// below the scenes hold it.
class WaterReflectBridge : public IWaterReflect {
public:
    // The one bridge of the run, made on first use.
    static WaterReflectBridge* Instance() { return &engine::perRun<WaterReflectBridge>(); }

    void SetActiveRT(bool value) override { engine::perRun<WaterReflectSwitch>().activeRT = value; }
};

}  // namespace scene
