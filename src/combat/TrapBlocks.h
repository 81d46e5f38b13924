#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/TrapMono.h"
#include "engine/Behaviour.h"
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
};

// A trap the server placed: the ground cells it shows, each with the display effect of its
// buff. A cell that another live trap already shows is left to that trap.
class TrapObject : public engine::Behaviour {
public:
    // The cells of whole coordinate pairs (x0, z0, x1, z1, ...), and the start effect at the
    // pairs' centre.
    void initBlocks(const std::vector<int32_t>& coords);
    // A new cell at (x, 0, z), or none when another trap shows that cell already.
    TrapBlock* requstBlockPos(int32_t x, int32_t z);
    void dispose();

    int32_t obj_id = 0;
    int32_t skillMode = 2;
    int32_t buffId = 0;
    int32_t fxId = 0;
    int32_t fxStartId = 0;
    std::vector<TrapBlock*> _blockList;
    // Where the start effect went, for whoever checks it.
    glm::vec3 startPoint{0.0f};
    engine::Ref<fx::Effect> startEffect;

protected:
    void onDestroyed() override;
};

// The traps of the run and the registry of their cells by key ("x_z").
class TrapBlocks : public TrapMonoImplement {
public:
    ~TrapBlocks() override;
    void clearAllTraps() override;
    void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) override;

    // A new trap object named "Trap" for the buff.
    TrapObject& getInstance(int32_t mode, int32_t objId, int32_t buffId, glm::vec3 pos,
                            glm::vec3 dir);
    TrapObject* trap(int32_t objId) const;
    bool showsCell(const std::string& key) const { return _totalBlocks.count(key) != 0; }

    std::map<std::string, std::unique_ptr<TrapBlock>> _totalBlocks;
    std::map<int32_t, engine::Ref<TrapObject>> traps;
};

}  // namespace combat
