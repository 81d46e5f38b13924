// Reads arbitrary bytes as a remote actor behaviour. A refused read leaves the record as it
// was; an accepted one packs into bytes that read back to the same record, whose packed form
// is the same again, and its counts never exceed what the bytes could hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "actor/ActorBhv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    actor::ActorBhv bhv;
    bhv.instId = "untouched";
    if (!bhv.unPack(bytes)) {
        if (bhv.instId != "untouched" || bhv.actionType != actor::ActorBhv::TYPE_NONE) std::abort();
        return 0;
    }
    if (bhv.pathData.size() * 12 > size || bhv.skillInputData.size() * 13 > size) std::abort();
    const std::vector<std::uint8_t> packed = bhv.pack();
    actor::ActorBhv again;
    if (!again.unPack(packed)) std::abort();
    if (again.pack() != packed) std::abort();
    if (again.instId != bhv.instId || again.actionType != bhv.actionType ||
        again.pathData.size() != bhv.pathData.size() ||
        again.skillInputData.size() != bhv.skillInputData.size())
        std::abort();
    return 0;
}
