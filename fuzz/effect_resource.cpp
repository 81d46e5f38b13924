// An effect resource as a package holds it: a template whose nodes carry particle systems,
// trails, renderers and the effects' own authoring behaviours with whatever fields. Whatever
// the bytes, reading them either refuses them or gives a tree that becomes an effect
// instance's resource without fault: its detail nodes, colour mask, speed and scale applied,
// its behaviours stepped, its trails handed over and back, the instance parked in the pool,
// handed out again and the pool cleared.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzPackage.h"
#include "actor/TailProxy.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TreeDump.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/EffectRes.h"
#include "fx/FxModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    fx::FxModule::install();
    foundation::TimeManager::initMgr();
    auto request = engine::Package::openFromMemoryAsync(
        fuzz_package::wrap(engine::AssetKind::Template, "t", data, size), "fuzz");
    auto package = request->package();
    if (!package) return 0;
    auto asset = package->loadAsset("t", engine::AssetType::Template);
    if (!asset) return 0;
    const auto& tree = static_cast<const engine::ObjectTemplate&>(*asset).root();

    // Resource id 0 asks for no load: the tree is given to the instance as its arrival would.
    fx::Effect* fx = fx::Effect::getEffect(0, 0.3f, 0, true, true, false);
    engine::Object& root = engine::instantiateTemplate(tree, &fx->object());
    fx->res = std::make_shared<fx::EffectRes>();
    fx->res->initRes(root, *fx, 0);
    fx->res->refreshResState();
    fx->setColorMask(false);
    fx->setScale(1.5f);
    fx->res->setTimeScale(0.5f);
    fx->res->restartParticle();
    (void)engine::dumpTree(fx->object());
    engine::Ref<fx::Effect> alive(fx);
    // The life runs out at 0.3 s; trails come back after 2 s more.
    for (int i = 0; i < 30; ++i) runtime.step(0.1);
    if (fx::Effect* again = fx::Effect::getEffect(0, 0, 0, true, false, false)) {
        again->setLayer(3);
        runtime.step(0.1);
        again->dispose(1);
    }
    for (int i = 0; i < 12; ++i) runtime.step(0.1);
    fx::Effect::clearPool();
    actor::TailProxy::clear();
    runtime.step(0.1);
    return 0;
}
