#pragma once

namespace scene {

// The process-wide switch of the water reflections.
class IWaterReflect {
public:
    virtual ~IWaterReflect() = default;

    // Switches the water reflection's render texture on or off.
    virtual void SetActiveRT(bool value) = 0;
};

}  // namespace scene
