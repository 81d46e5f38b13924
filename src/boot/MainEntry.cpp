#include "boot/MainEntry.h"

#include "boot/BootKinds.h"
#include "boot/GameInit.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "engine/Scenes.h"
#include "foundation/CommonUtils.h"

bool MainEntry::LoadFirstScene() {
    registerBootComponentKinds();
    const std::string path = foundation::CommonUtils::GetMixPathInStreaming(kFirstScenePackage);
    auto open = engine::Package::openFromFileAsync(path);
    std::shared_ptr<engine::Package> package = open ? open->package() : nullptr;
    if (!package) {
        engine::Log::error("the first scene's package cannot be opened: {}", path);
        return false;
    }
    auto load = engine::Scenes::loadSceneAsync(kFirstScene, false);
    // The scene's objects are made; the package is not needed any more.
    package->unload(false);
    if (!load || !load->error().empty()) {
        engine::Log::error("the first scene {} cannot be loaded", kFirstScene);
        return false;
    }
    return true;
}

void MainEntry::onStarted() {
    GameInit::Start();
}
