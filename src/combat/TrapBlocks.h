#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/MagicMono.h"
#include "combat/TrapMono.h"
#include "engine/Ref.h"

namespace fx {
class Effect;
}

namespace combat {

// One ground cell of a trap with its effect.
class TrapBlock {
public:
    void initBlock(glm::vec3 pos, std::string blockKey, int32_t fx);
    void dispose();

    engine::Ref<fx::Effect> _fx;
    glm::vec3 _pos{0.0f};
    std::string key;
    // The trap that shows it.
    engine::Ref<TrapMono> owner;
};

// The traps of the run and the registry of their cells by key ("x_z").
class TrapBlocks : public TrapMonoImplement {
public:
    ~TrapBlocks() override;
    void clearAllTraps() override;
    void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) override;

    // A new trap object named "Trap" for the buff, registered in the current scene's magic
    // registry.
    TrapMono& getInstance(int32_t mode, const TrapFunc* func, int32_t objId, int32_t buffId,
                          glm::vec3 pos, glm::vec3 dir, actor::AbstractActor* caster = nullptr,
                          ISkillVo* skillVo = nullptr);
    // The trap of that object id in the current scene's magic registry, or none.
    static TrapMono* trap(int32_t objId);
    bool showsCell(const std::string& key) const { return _totalBlocks.count(key) != 0; }

    std::map<std::string, std::unique_ptr<TrapBlock>> _totalBlocks;
};

}  // namespace combat
