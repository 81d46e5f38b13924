#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/SkillEvents.h"

namespace combat {

class SkillFileReader;

// One skill configuration of the skill file: its timeline of events and what is gathered from
// it while it is read. Read once, then shared read-only by every skill that plays it.
class SkillInfo {
public:
    SkillInfo() = default;
    SkillInfo(const SkillInfo&) = delete;
    SkillInfo& operator=(const SkillInfo&) = delete;

    // A new event of the type number with its defaults; none for a number without class.
    static std::unique_ptr<BaseSkillEvent> getEventInstance(int32_t type);

    // Reads one skill record at the reader's position; false when the reader failed.
    bool readFile(SkillFileReader& reader);
    // Called by the reader for every event read below the roots (any depth): registers
    // damage and projectile events under their phase.
    void registerNested(BaseSkillEvent& event);

    int32_t skillConfigId = 0;
    std::vector<std::unique_ptr<BaseSkillEvent>> rootEventList;
    // Point into the tree; a later event of the same phase replaces an earlier one.
    std::map<int32_t, SkillEventDamage*> dmgEventList;
    std::map<int32_t, SkillEventMagic*> magicEventList;
    bool hasMagic = false;
    // Summed over the root events only.
    float totleHitRecoverTime = 0;
    float totleSkillCancelTime = 0;
    // That of the last root action.
    float comboMaxWaitTime = 0;
};

// The parsed skill file: configurations by id.
using SkillConfigTable = std::unordered_map<int32_t, std::shared_ptr<const SkillInfo>>;

// Reads a whole skill file: two count bytes (low, high), then that many skill records, a later
// record replacing an earlier one of the same id. Nothing when the file is malformed (an
// unknown event type, a count or length that the bytes left cannot hold, a negative count, a
// count past the reader's budgets, a tree deeper than BaseSkillEvent::kMaxDepth); then
// `error` says why. Bytes after the last record are left unread, with a warning.
std::optional<SkillConfigTable> readSkillFile(std::span<const uint8_t> bytes,
                                              std::string* error = nullptr);

}  // namespace combat
