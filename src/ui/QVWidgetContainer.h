#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "script/ScriptValue.h"

class AssetBundleLoadAssetOperation;

namespace engine {
class Transform;
}

namespace ui {

// Fills an area of a screen with widgets made from templates in asset packages, one at a
// time and only while the view manager allows loading: the script queues templates by asset
// path and child name (Add), the container loads each and places it under `parent` (its own
// object unless set) by that name, at the origin with a scale of one, and calls the finish
// function once, in a frame after everything queued has been placed. A name that is already
// a child is not queued; ResCount, when not 0, caps the queue.
//
// RemoveAll stops everything (a load under way is abandoned and its package reference
// released), empties the parent at once and starts the filling anew.
class QVWidgetContainer : public engine::Cloneable<QVWidgetContainer> {
public:
    QVWidgetContainer() = default;
    // A copy fills its own copy of the area from scratch.
    QVWidgetContainer(const QVWidgetContainer& other)
        : engine::Cloneable<QVWidgetContainer>(other),
          parent(other.parent),
          resCount(other.resCount) {}

    // (child name, asset path)
    using Entry = std::pair<std::string, std::string>;

    engine::Ref<engine::Object> parent;
    std::deque<Entry> resQueue;
    Entry CacheRes;
    bool hasInit = false;
    bool hasResInput = false;
    std::shared_ptr<AssetBundleLoadAssetOperation> operation;
    script::LuaFunctionRef finishFunc;
    int32_t resCount = 0;

    int32_t ResCount() const { return resCount; }
    void setResCount(int32_t count) { resCount = count; }

    void Add(const std::string& assetPath, const std::string& name);
    // The child of `parent` by that name (or slash-separated path); none when missing.
    engine::Transform* find(const std::string& name) const;
    // Destroys the child of that name; a missing one is an error for the calling script
    // (std::runtime_error).
    void Remove(const std::string& name);
    void RemoveAll();
    void SetFinishFunc(script::LuaFunctionRef function) { finishFunc = std::move(function); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    engine::Routine load(std::string assetPath, std::string name);
    // Gives up the load under way, releasing what it holds of its package.
    void abandonLoad();

    engine::RoutineHandle routine_;
};

}  // namespace ui
