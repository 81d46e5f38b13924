#pragma once

#include "actor/PlayerVo.h"
#include "engine/PerRun.h"

namespace data {

// The player record of the run, for the folders below data that report it (the web
// requests' step reports send the player's name and id). Header-only, so those folders read
// it without linking data: GlobalData points the slot at its record when it is made, and
// tests point it at a record of their own. Until then it answers a fresh record.
class PlayerRecord {
public:
    static const actor::PlayerVo& current() {
        static const actor::PlayerVo fresh;
        const actor::PlayerVo* record = slot().record;
        return record ? *record : fresh;
    }
    // Points the slot at `record` (none: back to a fresh record); the caller keeps it alive
    // while it is installed.
    static void install(const actor::PlayerVo* record) { slot().record = record; }
    static bool installed(const actor::PlayerVo* record) { return slot().record == record; }

private:
    struct Slot {
        const actor::PlayerVo* record = nullptr;
    };
    static Slot& slot() { return engine::perRun<Slot>(); }
};

}  // namespace data
