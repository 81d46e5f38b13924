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

class TrapObject;

// One ground cell of a trap with its effect.
class TrapBlock {
public:
    void initBlock(glm::vec3 pos, std::string blockKey, int32_t fx);
    void dispose();

    engine::Ref<fx::Effect> _fx;
    glm::vec3 _pos{0.0f};
    std::string key;
    // The trap that shows it.
    engine::Ref<TrapObject> owner;
};

// A trap the server placed: a magic object of the scene, kept in the current scene's magic
// registry by object id, with the ground cells it shows, each with the display effect of its
// buff. A cell that another live trap already shows is left to that trap.
class TrapObject : public MagicMono {
public:
    // The cells of whole coordinate pairs (x0, z0, x1, z1, ...), and the start effect at the
    // pairs' centre.
    void initBlocks(const std::vector<int32_t>& coords);
    // A new cell at (x, 0, z), or none when another trap shows that cell already.
    TrapBlock* requstBlockPos(int32_t x, int32_t z);
    // Leaves the scene's magic registry, frees its cells and destroys its object.
    void dispose() override;

    int32_t buffId = 0;
    int32_t fxId = 0;
    int32_t fxStartId = 0;
    std::vector<TrapBlock*> _blockList;
    // Where the start effect went, for whoever checks it.
    glm::vec3 startPoint{0.0f};
    engine::Ref<fx::Effect> startEffect;

protected:
    void onDestroyed() override;

private:
    void freeCells();
};

// The traps of the run and the registry of their cells by key ("x_z").
class TrapBlocks : public TrapMonoImplement {
public:
    ~TrapBlocks() override;
    void clearAllTraps() override;
    void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) override;

    // A new trap object named "Trap" for the buff, registered in the current scene's magic
    // registry.
    TrapObject& getInstance(int32_t mode, int32_t objId, int32_t buffId, glm::vec3 pos,
                            glm::vec3 dir, actor::AbstractActor* caster = nullptr,
                            ISkillVo* skillVo = nullptr);
    // The trap of that object id in the current scene's magic registry, or none.
    static TrapObject* trap(int32_t objId);
    bool showsCell(const std::string& key) const { return _totalBlocks.count(key) != 0; }

    std::map<std::string, std::unique_ptr<TrapBlock>> _totalBlocks;
};

}  // namespace combat
