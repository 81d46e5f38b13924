/*
 * Finds or attaches one delayed-call behaviour per runtime on the tagged camera object and runs
 * each delayed call as a routine there.
 */
#include "foundation/TimeTool.h"

#include "engine/Object.h"
#include "engine/Runtime.h"

namespace foundation {
namespace {

struct TimeToolSlot {
    engine::Ref<TimeTool> instance;
};

// The parameters are taken by value because the routine outlives its caller: references would
// dangle once the wait suspends it.
engine::Routine delayRoutine(float time, TimerCallBack callback, ObjectArray datas) {
    co_await engine::waitSeconds(time);
    if (callback) callback(datas);
}

}  // namespace

TimeTool* TimeTool::Instance() {
    auto& slot = engine::Runtime::current().singleton<TimeToolSlot>();
    if (TimeTool* live = slot.instance.get()) return live;
    engine::Object* camera = engine::Object::findWithTag(kMainCameraTag);
    if (camera == nullptr) return nullptr;
    TimeTool& made = camera->getOrAddBehaviour<TimeTool>();
    slot.instance = &made;
    return &made;
}

void TimeTool::delayCall(float time, CallBack callback, ObjectArray datas) {
    startRoutine(delayRoutine(time, std::move(callback), std::move(datas)));
}

}  // namespace foundation
