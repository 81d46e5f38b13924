#include "combat/SkillInfo.h"

#include <fmt/format.h>

#include "combat/SkillFileReader.h"
#include "engine/Log.h"

namespace combat {

// --- the reader ---

std::string SkillFileReader::readString() {
    // The length: groups of 7 bits, lowest first, the top bit set while more follow; at most
    // five bytes, and it must fit an int32.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) {
            fail(fmt::format("string length at byte {} runs past five bytes", pos_));
            return {};
        }
        const uint8_t* p = take(1);
        if (!p) return {};
        length |= static_cast<uint32_t>(*p & 0x7F) << shift;
        if ((*p & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu || length > remaining()) {
        fail(fmt::format("string of {} bytes at byte {} with {} left", length, pos_, remaining()));
        return {};
    }
    const uint8_t* p = take(length);
    return p ? std::string(reinterpret_cast<const char*>(p), length) : std::string();
}

int32_t SkillFileReader::readCount(int32_t minEntryBytes, std::string_view what) {
    const std::size_t at = pos_;
    const int32_t count = readInt32();
    if (failed()) return 0;
    if (count < 0) {
        fail(fmt::format("negative {} count {} at byte {}", what, count, at));
        return 0;
    }
    if (static_cast<uint64_t>(count) * static_cast<uint64_t>(minEntryBytes) > remaining()) {
        fail(fmt::format("{} {} entries at byte {} cannot fit the {} bytes left", count, what, at,
                         remaining()));
        return 0;
    }
    if (count > kMaxListEntries) {
        fail(fmt::format("{} {} entries at byte {} go past the {} a list may hold", count, what, at,
                         kMaxListEntries));
        return 0;
    }
    if (entries_ + count > kMaxEntries) {
        fail(fmt::format("{} {} entries at byte {} go past the {} entries a file may hold", count,
                         what, at, kMaxEntries));
        return 0;
    }
    entries_ += count;
    return count;
}

void SkillFileReader::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
}

void SkillFileReader::failShort(std::size_t width) {
    if (!failed()) fail(fmt::format("the file ends at byte {}, {} more wanted", pos_, width));
}

// --- the model ---

std::unique_ptr<BaseSkillEvent> SkillInfo::getEventInstance(int32_t type) {
    switch (type) {
        case SkillEventType::MISC:
            return std::make_unique<SkillEventMisc>();
        case SkillEventType::ACTION:
            return std::make_unique<SkillEventAction>();
        case SkillEventType::EFFECT:
            return std::make_unique<SkillEventEffect>();
        case SkillEventType::DAMAGE:
            return std::make_unique<SkillEventDamage>();
        case SkillEventType::MAGIC:
            return std::make_unique<SkillEventMagic>();
        case SkillEventType::BUFF:
            return std::make_unique<SkillEventBuff>();
        case SkillEventType::STATE:
            return std::make_unique<SkillEventState>();
        case SkillEventType::MOVEMENT:
            return std::make_unique<SkillEventMovement>();
        case SkillEventType::SOUND:
            return std::make_unique<SkillEventSound>();
        case SkillEventType::CAMERA:
            return std::make_unique<SkillEventCamera>();
        case SkillEventType::MODEL:
            return std::make_unique<SkillEventModel>();
        case SkillEventType::ACTOR_FX:
            return std::make_unique<SkillEventActorFX>();
        case SkillEventType::FSFX:
            return std::make_unique<SkillEventFSFX>();
        case SkillEventType::POS:
            return std::make_unique<SkillEventPos>();
        case SkillEventType::SPECIAL:
            return std::make_unique<SkillEventSpecial>();
        case SkillEventType::FLOW:
            return std::make_unique<SkillEventFlow>();
        case SkillEventType::SUMMON:
            return std::make_unique<SkillEventSummon>();
        case SkillEventType::WARNING:
            return std::make_unique<SkillEventWarning>();
        case SkillEventType::CLEAR_EFFECT:
            return std::make_unique<SkillEventClearEffect>();
        case SkillEventType::RECOVERY:
            return std::make_unique<SkillEventRecovery>();
        case SkillEventType::GATHER:
            return std::make_unique<SkillEventGather>();
        case SkillEventType::DIR_MOVEMENT:
            return std::make_unique<SkillEventDirMovement>();
        case SkillEventType::EFFECT_SPRITE:
            return std::make_unique<SkillEventEffectSprite>();
        default:
            return nullptr;
    }
}

void SkillInfo::registerNested(BaseSkillEvent& event) {
    if (event.type == SkillEventType::DAMAGE) {
        auto& damage = static_cast<SkillEventDamage&>(event);
        dmgEventList[damage.dmgPhase] = &damage;
    } else if (event.type == SkillEventType::MAGIC) {
        auto& magic = static_cast<SkillEventMagic&>(event);
        hasMagic = true;
        magicEventList[magic.dmgPhase] = &magic;
    }
}

bool SkillInfo::readFile(SkillFileReader& reader) {
    rootEventList.clear();
    skillConfigId = reader.readInt32();
    const int32_t count = reader.readCount(BaseSkillEvent::kMinBytes, "root event");
    rootEventList.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count && !reader.failed(); ++i) {
        auto root = BaseSkillEvent::readSkillEvent(reader);
        if (!root) break;
        root->skillInfo = this;
        root->deserialize(reader, 1);
        BaseSkillEvent& event = *root;
        rootEventList.push_back(std::move(root));
        switch (event.type) {
            case SkillEventType::MISC:
                totleHitRecoverTime += static_cast<SkillEventMisc&>(event).hitRecoveryTime;
                break;
            case SkillEventType::ACTION: {
                const auto& action = static_cast<SkillEventAction&>(event);
                totleHitRecoverTime += action.hitRecoveryTime;
                totleSkillCancelTime += action.skillCancelTime;
                comboMaxWaitTime = action.comboWaitTime;
                break;
            }
            case SkillEventType::DAMAGE:
            case SkillEventType::MAGIC:
                registerNested(event);
                break;
            default:
                break;
        }
    }
    return !reader.failed();
}

std::optional<SkillConfigTable> readSkillFile(std::span<const uint8_t> bytes, std::string* error) {
    SkillFileReader reader(bytes);
    const uint32_t low = reader.readByte();
    const uint32_t high = reader.readByte();
    const uint32_t count = low + 256 * high;
    // Every record takes at least its id and its root count.
    if (!reader.failed() && static_cast<uint64_t>(count) * 8 > reader.remaining())
        reader.fail(fmt::format("{} skill records cannot fit the {} bytes left", count,
                                reader.remaining()));
    SkillConfigTable table;
    table.reserve(reader.failed() ? 0 : count);
    for (uint32_t i = 0; i < count && !reader.failed(); ++i) {
        auto info = std::make_shared<SkillInfo>();
        if (!info->readFile(reader)) break;
        table[info->skillConfigId] = std::move(info);
    }
    if (reader.failed()) {
        if (error) *error = reader.error();
        return std::nullopt;
    }
    // The file says how many records it holds; what follows them is not read.
    if (reader.remaining() > 0)
        engine::Log::warn("skill file: {} bytes after the last of its {} records left unread",
                          reader.remaining(), count);
    return table;
}

}  // namespace combat
