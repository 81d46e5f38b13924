#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamWriter.h"

namespace net {

// The login request: the identity and signature from the login service, the device id and
// the two channel codes.
class C2G_RequestLogin : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 101;
    C2G_RequestLogin() : QVActionEvent(MSG_ID) {}

    std::string identityId;
    std::string identityName;
    int64_t tstamp = 0;
    std::string sign;
    std::string uuid;
    int32_t qdCode1 = 0;
    int32_t qdCode2 = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {
        using W = Utils::ZXStreamWriter;
        W::writeStr(buffer, identityId);
        W::writeStr(buffer, identityName);
        W::writeInt64(buffer, tstamp);
        W::writeStr(buffer, sign);
        W::writeStr(buffer, uuid);
        W::writeInt32(buffer, qdCode1);
        W::writeInt32(buffer, qdCode2);
    }
};
}  // namespace net
