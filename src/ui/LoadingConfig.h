#pragma once

#include <string>

#include "boot/IPlatform.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "foundation/CommonUtils.h"

namespace ui {

// A configuration value of the platform (the SDK configuration), or the default when the
// platform has none for the key or there is no platform.
inline std::string loadingConfig(const std::string& key, const std::string& fallback) {
    const auto platform = PlatformSlot::current().platform;
    return platform ? platform->GetConfigValue(key, fallback) : fallback;
}

// The asset of loading picture `id`: "Loading/loading{id}.jpg" under its stored name.
inline std::string loadingPicturePath(const std::string& id) {
    const std::string name = "Loading/loading" + id + ".jpg";
    return foundation::CommonUtils::getAssetNameMixName(name).value_or(name);
}

// The run's one panel of class T on the child `child` of the object tagged "UI Root":
// attached (or taken where present) and initialised with that child on first use; none, with
// `missing` logged as an error, when the child does not exist.
template <class T>
T* panelUnderRoot(const char* child, const char* missing) {
    struct Slot {
        engine::Ref<T> panel;
    };
    Slot& slot = engine::perRun<Slot>();
    if (T* panel = slot.panel.get()) return panel;
    engine::Object* root = engine::Object::findWithTag("UI Root");
    engine::Object* object = root ? root->findChild(child) : nullptr;
    if (object == nullptr) {
        engine::Log::error("{}", missing);
        return nullptr;
    }
    T& panel = object->getOrAddBehaviour<T>();
    slot.panel = &panel;
    panel.Init(&object->transform());
    return &panel;
}

}  // namespace ui
