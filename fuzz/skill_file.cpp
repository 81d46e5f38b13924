// Reads arbitrary bytes as the skill configuration file, first alone, then as a reload over
// the sample table the seeds start from. A file may only be refused, with a reason; a refused
// reload must leave the table as it was, and an accepted one must hold every id it read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "combat/SkillInfo.h"
#include "combat/SkillResourcesManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// Never destroyed: its teardown at exit would meet the process's own statics gone.
engine::Runtime* g_runtime = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_runtime = new engine::Runtime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const auto table = combat::readSkillFile(bytes, &error);
    if (!table && error.empty()) __builtin_trap();

    combat::SkillResourcesManager& resources = combat::SkillResourcesManager::getInstance();
    const std::size_t before = resources.configs().size();
    const bool loaded = resources.loadBytes(bytes);
    if (loaded != table.has_value()) __builtin_trap();
    if (!loaded && resources.configs().size() != before) __builtin_trap();
    if (loaded)
        for (const auto& [id, info] : *table)
            if (resources.getSkillConfig(id) == nullptr) __builtin_trap();
    return 0;
}
