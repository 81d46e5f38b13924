#include "foundation/DebugToScreen.h"

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"

namespace foundation {

DebugToScreen::Shared& DebugToScreen::shared() {
    return engine::perRun<Shared>();
}

void DebugToScreen::Init() {
    engine::Object& object = engine::Object::create("DebugToScreen");
    object.setSurvivesSceneChange(true);
    object.addBehaviour<DebugToScreen>();
    Shared& s = shared();
    s.isInit = true;
    auto& prefs = engine::Preferences::current();
    s.isHDR = prefs.getInt("System_Setting_HDR", 0) != 0;
    s.isBloom = prefs.getInt("System_Setting_BLOOM", 0) != 0;
    s.isPost = prefs.getInt("System_Setting_Anti", 0) != 0;
}

}  // namespace foundation
