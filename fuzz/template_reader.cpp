// A template as a package holds it: the object tree with its components' fields. Whatever
// the bytes, reading them either refuses them or gives a tree that instantiates through the
// component registry (every kind's builder reads the fields) without fault, and whose tree
// dump and snapshot can be taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzPackage.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "engine/TreeDump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    // Shaders the seeds name, so that their materials build in full.
    for (const char* s : {"Scene/Ground", "ActorShader/CharacterPBR", "Particles/Additive"})
        engine::Shader::Add(s);
    auto request = engine::Package::openFromMemoryAsync(
        fuzz_package::wrap(engine::AssetKind::Template, "t", data, size), "fuzz");
    auto package = request->package();
    if (!package) return 0;
    auto asset = package->loadAsset("t", engine::AssetType::Template);
    if (!asset) return 0;
    const auto& tree = static_cast<const engine::ObjectTemplate&>(*asset).root();
    engine::Object& root = engine::instantiateTemplate(tree);
    (void)engine::dumpTree(root);
    (void)engine::snapshot(root);
    engine::Object::instantiate(root);
    runtime.step(0.1);
    return 0;
}
