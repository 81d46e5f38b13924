#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/EventDefine.h"
#include "foundation/QVActionEvent.h"
#include "foundation/QVPropertyDictionary.h"

namespace combat {

// One buff the server attaches to or detaches from an actor.
struct BuffInfo {
    int32_t buffId = 0;   // the buff instance
    int32_t modelId = 0;  // the buff template
    int64_t targetId = 0;
    int64_t leftTime = 1;  // milliseconds
    // The attach record's properties (property 1116 is the stack count); none on a detach.
    std::shared_ptr<foundation::QVPropertyDictionary> specialPD;
};

// The buff messages' ids and their registration with the message factory.
struct BuffEventDefine {
    static constexpr int16_t Buff_Attach_Event = foundation::EventDefine::Buff_Message_begin + 1;
    static constexpr int16_t Buff_Detach_Event = foundation::EventDefine::Buff_Message_begin + 2;

    static void registerActionEvents();
};

// Buffs attached (1501): an int32 count, then per record the instance id (int32), the
// template id as decimal text (0 when it is no number), the target (int64), the time left in
// ms (int64) and a property list. A count that is negative or that the rest of the body could
// not hold fails the body, as does any read past its end (net::WireReadError).
class Buff_Attach_Event : public foundation::QVActionEvent {
public:
    Buff_Attach_Event() : QVActionEvent(BuffEventDefine::Buff_Attach_Event) {}
    void unpackFormBuffer(std::span<const uint8_t> buffer) override;
    void packToBuffer(net::MemoryStreamEx&) override {}

    std::vector<BuffInfo> infoList;
};

// Buffs detached (1502): an int32 count, then per record the instance id, the template id as
// text and the target.
class Buff_Detach_Event : public foundation::QVActionEvent {
public:
    Buff_Detach_Event() : QVActionEvent(BuffEventDefine::Buff_Detach_Event) {}
    void unpackFormBuffer(std::span<const uint8_t> buffer) override;
    void packToBuffer(net::MemoryStreamEx&) override {}

    std::vector<BuffInfo> infoList;
};

}  // namespace combat
