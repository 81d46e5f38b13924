#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "combat/SkillExecuteFunc.h"
#include "combat/SkillInfo.h"
#include "foundation/HandlerList.h"

namespace engine {
class TextAsset;
}

namespace combat {

// The owner, for the whole run, of the parsed skill file and of the registry that maps each
// event type to the executor that carries it out. Start-up loads the file and waits, once a
// frame, until `isComplete`; a load that fails sets `loadFailed` with the reason in
// `loadError` and raises LOAD_FAILED, so that start-up can report it instead of waiting on.
// After a resource update start-up clears `isComplete` and loads again: the new file's
// records replace the old ones by id, and ids the new file lacks keep their old entries. A
// file that cannot be read changes nothing in the table.
//
// One per runtime, made on first use. Main thread only.
class SkillResourcesManager {
public:
    static constexpr const char* SKILL_CFG_NAME = "skill_cfg";

    static SkillResourcesManager& getInstance();

    // When the file has not been read yet, asks the resource manager for
    // "external_res/config/batch/skill_cfg" and returns at once; the load ends in
    // onLoadConfig. Nothing when `isComplete`.
    void loadConfig();
    // The end of a load: reads the asset's bytes as the skill file and, when the whole file
    // reads, puts its records in the table and sets `isComplete`. No asset, or a malformed
    // file, is a failed load. Answers true: the asset may be unloaded.
    bool onLoadConfig(std::shared_ptr<const engine::TextAsset> asset);
    // The same for the file's bytes; false for a failed load.
    bool loadBytes(std::span<const uint8_t> bytes);

    // The configuration of the id when `cached` (every caller passes true); none for an id
    // that is not in the table, or without `cached`.
    const SkillInfo* getSkillConfig(int32_t id, bool cached = true) const;
    // The same, shared: a skill keeps the timeline it plays past a reload.
    std::shared_ptr<const SkillInfo> getSkillConfigShared(int32_t id) const;
    // The executor of the event type, or none.
    SkillExecuteFunc* getFunction(int32_t type) const {
        return type >= 0 && type < SkillEventType::COUNT ? functions[type].get() : nullptr;
    }
    // Registers the executor under its own type; a second one of a type, or a type outside
    // the event types, is a programming error (std::logic_error).
    void addExecuteFunc(std::unique_ptr<SkillExecuteFunc> function);

    const SkillConfigTable& configs() const { return skillConfigs; }

    // True once a skill file has been read whole.
    bool isComplete = false;
    // The last load failed (no asset, or a malformed file); cleared by the next load.
    bool loadFailed = false;
    std::string loadError;
    // Raised with the reason when a load fails.
    foundation::HandlerList<void(const std::string&)> LOAD_FAILED;

private:
    void failLoad(std::string why);

    SkillConfigTable skillConfigs;
    std::array<std::unique_ptr<SkillExecuteFunc>, SkillEventType::COUNT> functions;
};

}  // namespace combat
