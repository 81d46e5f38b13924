// The scripts' protocol-buffers decoder on arbitrary bytes: it either refuses them or yields
// fields that encode back to exactly the same bytes when every varint was written minimally;
// in any case decoding the re-encoded bytes gives the same fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "script/lua/ProtobufWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace pb = script::lua::pb;
    std::string error;
    auto fields = pb::decode({data, size}, &error);
    if (!fields) return 0;
    const std::string again = pb::encode(*fields);
    auto reread =
        pb::decode({reinterpret_cast<const uint8_t*>(again.data()), again.size()}, &error);
    if (!reread || *reread != *fields) std::abort();
    return 0;
}
