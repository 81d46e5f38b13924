#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "ui/ISceneLoading.h"

namespace scene {

// Makes the transition effects of scene switches by type: the water wave for type 1, none
// for any other type. The scene subsystem's set-up installs that maker (SceneModule::install;
// tests may install one of their own); until then, and without a runtime, there is no effect
// of any type.
class SceneLoadingFactory {
public:
    using Maker = std::function<std::shared_ptr<ui::ISceneLoading>(int type)>;

    // A new effect of that type, or none.
    static std::shared_ptr<ui::ISceneLoading> getSceneLoading(int type) {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->maker ? slot->maker(type) : nullptr;
    }
    static void Implement(Maker maker) {
        engine::Runtime::current().singleton<Slot>().maker = std::move(maker);
    }
    // The scene subsystem's effects by type.
    static std::shared_ptr<ui::ISceneLoading> makeSceneLoading(int type);

private:
    struct Slot {
        Maker maker;
    };
};

}  // namespace scene
