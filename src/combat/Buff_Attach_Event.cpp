#include "combat/Buff_Attach_Event.h"

#include <fmt/format.h>

#include "foundation/PropertyReader.h"
#include "foundation/StringUtils.h"
#include "net/QVMessageFactory.h"
#include "net/WireReadError.h"
#include "net/ZXStreamReader.h"

namespace combat {
namespace {

// The least bytes of one record: id, an empty template text, target, time and an empty
// property list (attach); id, template text and target (detach).
constexpr int64_t kAttachRecordBytes = 4 + 2 + 8 + 8 + 4;
constexpr int64_t kDetachRecordBytes = 4 + 2 + 8;

int32_t readCount(net::Utils::ZXStreamReader& reader, int64_t recordBytes, const char* what) {
    const int32_t count = reader.readInt32();
    if (count < 0) throw net::WireReadError(fmt::format("negative {} count {}", what, count));
    reader.checkCount(count, recordBytes, what);
    return count;
}

int32_t readTemplateId(net::Utils::ZXStreamReader& reader) {
    int32_t id = 0;
    if (!foundation::StringUtils::parseInt32(reader.readStrBytes(), id)) id = 0;
    return id;
}

}  // namespace

void BuffEventDefine::registerActionEvents() {
    net::QVMessageFactory::addMessage<combat::Buff_Attach_Event>(Buff_Attach_Event);
    net::QVMessageFactory::addMessage<combat::Buff_Detach_Event>(Buff_Detach_Event);
}

void Buff_Attach_Event::unpackFormBuffer(std::span<const uint8_t> buffer) {
    net::Utils::ZXStreamReader reader(buffer);
    const int32_t count = readCount(reader, kAttachRecordBytes, "buff attach");
    infoList.clear();
    infoList.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        BuffInfo& info = infoList.emplace_back();
        info.buffId = reader.readInt32();
        info.modelId = readTemplateId(reader);
        info.targetId = reader.readInt64();
        info.leftTime = reader.readInt64();
        info.specialPD = std::make_shared<foundation::QVPropertyDictionary>();
        if (!foundation::PropertyReader::readPropertyDictionary(*info.specialPD, reader)) {
            throw net::WireReadError(
                fmt::format("buff properties unreadable behind offset {}", reader.position()));
        }
    }
}

void Buff_Detach_Event::unpackFormBuffer(std::span<const uint8_t> buffer) {
    net::Utils::ZXStreamReader reader(buffer);
    const int32_t count = readCount(reader, kDetachRecordBytes, "buff detach");
    infoList.clear();
    infoList.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        BuffInfo& info = infoList.emplace_back();
        info.buffId = reader.readInt32();
        info.modelId = readTemplateId(reader);
        info.targetId = reader.readInt64();
    }
}

}  // namespace combat
