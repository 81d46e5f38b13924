#pragma once

#include "engine/Behaviour.h"
#include "foundation/ObjectArray.h"
#include "foundation/Timer.h"

namespace foundation {

// A second, smaller delayed-call utility that lives on the main camera's engine object (the
// object tagged "MainCamera"): its pending calls end when that object is destroyed.
class TimeTool : public engine::Behaviour {
public:
    using CallBack = TimerCallBack;

    static constexpr const char* kMainCameraTag = "MainCamera";

    // Attached to the main camera's object on first use; none while there is no main camera.
    static TimeTool* Instance();

    // Calls the callback with datas after `time` seconds of scaled game time.
    void delayCall(float time, CallBack callback, ObjectArray datas = {});
};

}  // namespace foundation
