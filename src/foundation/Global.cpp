#include "foundation/Global.h"

#include <fmt/format.h>

#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"

namespace foundation {

Global::Global() {
    if (auto* prefs = engine::Runtime::current().find<engine::Preferences>()) {
        iosCheckVer = prefs->getString("checkVersion", "defaultVer");
    }
}

Global& Global::Instance() {
    return engine::Runtime::current().singleton<Global>();
}

std::string Global::resServerUrl() {
    const Global& g = Instance();
    return fmt::format("{0}/{1}/", g.inTestServer ? g.testResourcePath : g.onlineResourcePath,
                       CommonUtils::platformName());
}

engine::Object& Global::monoObject() {
    Global& g = Instance();
    if (engine::Object* live = g._monoObject.get()) return *live;
    engine::Object* found = engine::Object::find("MonoObject");
    if (found == nullptr) {
        found = &engine::Object::create("MonoObject");
        found->setSurvivesSceneChange(true);
    }
    g._monoObject = found;
    return *found;
}

}  // namespace foundation
