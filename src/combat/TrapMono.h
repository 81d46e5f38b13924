#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "combat/MagicMono.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"

namespace fx {
class Effect;
}

namespace combat {

// The traps' work as the scene reaches it; the skills subsystem installs its one.
class TrapMonoImplement {
public:
    virtual ~TrapMonoImplement() = default;
    // Disposes every trap block and empties the table of all traps.
    virtual void clearAllTraps() = 0;
    // The trap the server reports for an object (kind 2, without an owner), with its buff and
    // the ground coordinates of its blocks; nothing when the scene holds a trap under that
    // object id already.
    virtual void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) {
    }
};

class TrapBlock;
class TrapFunc;

// A trap the server placed: a magic object of the scene, kept in the current scene's magic
// registry by object id, with the ground cells it shows, each with the display effect of its
// buff. A cell that another live trap already shows is left to that trap.
//
// Its statics are the front the scene and the actors reach the traps by: without an
// installed implementation (or without a runtime) no trap exists, so there is nothing to
// clear.
class TrapMono : public MagicMono {
public:
    static void Implement(std::shared_ptr<TrapMonoImplement> implementation) {
        engine::InstalledSlot<TrapMonoImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<TrapMonoImplement> Implement() {
        return engine::InstalledSlot<TrapMonoImplement>::get();
    }
    static void clearAllTraps() {
        if (auto impl = Implement()) impl->clearAllTraps();
    }
    static void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) {
        if (auto impl = Implement()) impl->addServerTrap(objId, buffId, coods);
    }

    // The cells of whole coordinate pairs (x0, z0, x1, z1, ...), and the start effect at the
    // pairs' centre.
    void initBlocks(const std::vector<int32_t>& coords);
    // A new cell at (x, 0, z), or none when another trap shows that cell already.
    TrapBlock* requstBlockPos(int32_t x, int32_t z);
    // The skill-effect record of the trap; a trap takes nothing from it.
    void setFuncData(const TrapFunc& func) {}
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

}  // namespace combat
