#include "boot/IPlatform.h"

#include "engine/Runtime.h"

PlatformSlot& PlatformSlot::current() {
    return engine::Runtime::current().singleton<PlatformSlot>();
}
