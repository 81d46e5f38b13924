#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "scene/WaterWaveSceneLoading.h"
#include "ui/ISceneLoading.h"

namespace scene {

// Makes the transition effects of scene switches by type: the water wave for type 1, none
// for any other type. Tests may install a maker of their own in its place.
class SceneLoadingFactory {
public:
    using Maker = std::function<std::shared_ptr<ui::ISceneLoading>(int type)>;

    // A new effect of that type, or none.
    static std::shared_ptr<ui::ISceneLoading> getSceneLoading(int type) {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        if (slot && slot->maker) return slot->maker(type);
        if (type == 1) return std::make_shared<WaterWaveSceneLoading>();
        return nullptr;
    }
    static void Implement(Maker maker) {
        engine::Runtime::current().singleton<Slot>().maker = std::move(maker);
    }

private:
    struct Slot {
        Maker maker;
    };
};

}  // namespace scene
