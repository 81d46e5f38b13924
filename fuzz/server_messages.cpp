// Messages from the game server as the client's message handler takes them
// (GameServerNetController::HandleMessage), with every module's classes registered as
// start-up registers them. The first byte chooses the id: below 0x80 one of the registered
// ids, server and client messages alike (the second byte picks which), otherwise the next two
// bytes as a raw id; the rest is the body. A body that cannot be read may fail the handler
// only with WireReadError (the frame reader's guard logs it); an id of a message only the
// client sends is neither offered to the simulation nor handed to the scripts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/EventDefine.h"
#include "foundation/QVSimulationObject.h"
#include "net/CNetRecvMsg.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
#include "net/QVGameContext.h"
#include "net/QVMessageFactory.h"
#include "net/WireReadError.h"
#include "script/ScriptMsgHelper.h"

namespace {

struct Counter : script::ScriptMsgImplement {
    int handed = 0;
    void transferData(int32_t, std::span<const uint8_t>) override { ++handed; }
};

struct Offered {
    int count = 0;
    void take(foundation::QVSimulationObject*,
              const foundation::QVEventPack<foundation::QVActionEvent>&) {
        ++count;
    }
};

// Never destroyed: its teardown at exit would meet the process's own statics gone.
engine::Runtime* g_runtime = nullptr;
std::shared_ptr<Counter> g_scripts;
Offered g_offered;
std::vector<int16_t> g_ids;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_runtime = new engine::Runtime();
    net::startNetwork();
    g_scripts = std::make_shared<Counter>();
    script::ScriptMsgHelper::Implement(g_scripts);
    for (int id = INT16_MIN; id <= INT16_MAX; ++id) {
        const auto id16 = static_cast<int16_t>(id);
        if (!net::QVMessageFactory::has(id16)) continue;
        g_ids.push_back(id16);
        net::QVGameContext::Instance()->addActionEventListener(
            id16, foundation::QVSimulationObject::ActionHandler(&g_offered, &Offered::take));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || g_ids.empty() || g_runtime == nullptr) return 0;
    const int32_t id = data[0] < 0x80 ? g_ids[data[1] % g_ids.size()]
                                      : static_cast<int16_t>((data[1] << 8) | data[2]);
    net::MemoryStreamEx body;
    body.write(std::span<const uint8_t>(data + 3, size - 3));
    const int offeredBefore = g_offered.count;
    const int handedBefore = g_scripts->handed;
    try {
        net::GameServerNetController::HandleMessage({id, &body});
    } catch (const net::WireReadError&) {
    }
    if (net::QVMessageFactory::isClientToServer(static_cast<int16_t>(id)) &&
        (g_offered.count != offeredBefore || g_scripts->handed != handedBefore))
        __builtin_trap();
    return 0;
}
