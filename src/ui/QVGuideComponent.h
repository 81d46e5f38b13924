#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Widget;
}

namespace ui {

// A red-point badge: a widget known to the guide by its node id. Job 0 shows a small red dot
// at the corner of its relative widget (or at SpritePosition, when that is not zero); any other
// job switches the target's visibility.
class QVGuideComponent : public engine::Cloneable<QVGuideComponent> {
public:
    QVGuideComponent() = default;
    QVGuideComponent(const QVGuideComponent&) = default;

    std::string nodeId;
    int jobType = 0;
    glm::vec3 SpritePosition{0.0f};
    engine::Ref<toolkit::Widget> RelativeWidget;
    engine::Ref<engine::Object> TargetGo;
    bool redPointState = false;

    const std::string& NodeId() const { return nodeId; }
    // A different id is stored and its state applied at once.
    void NodeId(const std::string& id);
    bool RedPointState() const { return redPointState; }
    void RedPointState(bool show) { onRedPointTrigger(show); }
    // Stores and shows the state without touching the state table.
    void onRedPointTrigger(bool show);

    void DoShowRedPoint(bool show);
    void DoSwitchVisible(bool show);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void apply(bool show);
};

}  // namespace ui
