// Unpacks arbitrary buff attach (1501) and detach (1502) bodies; the first byte chooses the
// message. A body may fail only with WireReadError, and whatever was read keeps the message's
// shape: never more records than the body could hold, and on an attach read to its end every
// record has its property dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "combat/Buff_Attach_Event.h"
#include "engine/Log.h"
#include "foundation/QVPropertySymbolContext.h"
#include "net/WireReadError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    using foundation::QVPropertySymbolContext;
    QVPropertySymbolContext::AddPropertySymbol(1116, "attachrepeatcount", "int8", "", "");
    QVPropertySymbolContext::AddPropertySymbol(1161, "level", "int32", "", "");
    QVPropertySymbolContext::AddPropertySymbol(156, "hp", "int64", "", "");
    QVPropertySymbolContext::AddPropertySymbol(3000, "name", "string", "", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    if (data[0] & 1) {
        combat::Buff_Detach_Event message;
        try {
            message.unpackFormBuffer(body);
        } catch (const net::WireReadError&) {
        }
        // A record takes at least 14 bytes.
        if (message.infoList.size() * 14 > body.size()) std::abort();
    } else {
        combat::Buff_Attach_Event message;
        bool complete = true;
        try {
            message.unpackFormBuffer(body);
        } catch (const net::WireReadError&) {
            complete = false;
        }
        if (message.infoList.size() * 26 > body.size()) std::abort();
        if (complete) {
            for (const auto& info : message.infoList)
                if (!info.specialPD) std::abort();
        }
    }
    return 0;
}
