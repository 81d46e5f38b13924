#include "combat/SkillResourcesManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "res/ResourceManager.h"

namespace combat {

SkillResourcesManager& SkillResourcesManager::getInstance() {
    return engine::perRun<SkillResourcesManager>();
}

void SkillResourcesManager::loadConfig() {
    if (isComplete) return;
    loadFailed = false;
    loadError.clear();
    ResourceManager::LoadAsset<engine::TextAsset>(
        std::string(ResourceManager::CFG_URL) + SKILL_CFG_NAME,
        [this](std::shared_ptr<const engine::TextAsset> asset, std::any) {
            return onLoadConfig(std::move(asset));
        },
        {});
}

bool SkillResourcesManager::onLoadConfig(std::shared_ptr<const engine::TextAsset> asset) {
    if (!asset) {
        failLoad(fmt::format("the skill file {}{} could not be loaded", ResourceManager::CFG_URL,
                             SKILL_CFG_NAME));
        return true;
    }
    const std::string& bytes = asset->text();
    loadBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    return true;
}

bool SkillResourcesManager::loadBytes(std::span<const uint8_t> bytes) {
    std::string error;
    std::optional<SkillConfigTable> table = readSkillFile(bytes, &error);
    if (!table) {
        failLoad("the skill file is malformed: " + error);
        return false;
    }
    for (auto& [id, info] : *table) skillConfigs[id] = std::move(info);
    isComplete = true;
    loadFailed = false;
    loadError.clear();
    return true;
}

void SkillResourcesManager::failLoad(std::string why) {
    engine::Log::error("{}", why);
    loadFailed = true;
    loadError = std::move(why);
    LOAD_FAILED.fire(loadError);
}

const SkillInfo* SkillResourcesManager::getSkillConfig(int32_t id, bool cached) const {
    if (!cached) return nullptr;
    auto it = skillConfigs.find(id);
    return it == skillConfigs.end() ? nullptr : it->second.get();
}

std::shared_ptr<const SkillInfo> SkillResourcesManager::getSkillConfigShared(int32_t id) const {
    auto it = skillConfigs.find(id);
    return it == skillConfigs.end() ? nullptr : it->second;
}

void SkillResourcesManager::addExecuteFunc(std::unique_ptr<SkillExecuteFunc> function) {
    if (!function) throw std::logic_error("addExecuteFunc: no executor");
    const int32_t type = function->getType();
    if (type < 0 || type >= SkillEventType::COUNT)
        throw std::logic_error(fmt::format("addExecuteFunc: no event type {}", type));
    if (functions[type])
        throw std::logic_error(fmt::format("addExecuteFunc: a second executor of type {}", type));
    functions[type] = std::move(function);
}

}  // namespace combat
