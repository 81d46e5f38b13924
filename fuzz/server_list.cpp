// The server list document of the game's web server and the application's configuration
// document "sdkConfig.json" (one shape). Any bytes must read without fault: the document
// reader, the address copy and the build of servers and groups. Every server the groups
// name is a known server, each page holds at most ten, and the groups stand in descending
// sort order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "boot/Res.h"
#include "boot/VersionManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto data = VersionManager::parseServerJson(text);
    VersionManager::InitJObject(text);
    VersionManager::ServerInfoToJson(text);
    VersionManager::setServerListText(text);
    const bool built = VersionManager::SetServerList();
    if (!built) {
        if (!Res::server().empty() || !Res::servergroup().empty()) abort();
        return 0;
    }
    if (Res::server().empty()) abort();
    for (std::size_t i = 0; i < Res::servergroup().size(); ++i) {
        const MyGroup& group = Res::servergroup()[i];
        if (i > 0 && Res::servergroup()[i - 1].sortId < group.sortId) abort();
        if (group.groupid != 1 || group.groupname != "추천") {
            if (group.includesevList.empty() || group.includesevList.size() > 10) abort();
        }
        for (const std::string& id : group.includesevList)
            if (Res::server().find(id) == nullptr) abort();
    }
    (void)data;
    return 0;
}
