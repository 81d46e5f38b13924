// A scene as a package holds it: its root objects. Whatever the bytes, reading them either
// refuses them or gives a scene that loads (its objects built through the component
// registry) and can be replaced by the next load without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzPackage.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TreeDump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    auto request = engine::Package::openFromMemoryAsync(
        fuzz_package::wrap(engine::AssetKind::Scene, "Level", data, size), "fuzz");
    if (!request->package()) return 0;
    auto loaded = engine::Scenes::loadSceneAsync("Level", false);
    if (!loaded) return 0;
    (void)engine::dumpWorld(runtime.world());
    runtime.step(0.1);
    engine::Scenes::loadSceneAsync("Level", false);  // replaces the first load
    runtime.step(0.1);
    engine::Scenes::reset();
    return 0;
}
