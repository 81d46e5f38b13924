#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {
class Renderer;
}
namespace toolkit {
class Panel;
}

namespace ui {

// Keeps a renderer that is not a widget (a particle effect or a mesh in a view) sorted with
// the panel it sits in: its shared material's render queue is the panel's starting queue plus
// `queue`, applied at start, on SetQueue and every frame.
class UIRenderQueue : public engine::Cloneable<UIRenderQueue> {
public:
    engine::Ref<toolkit::Panel> mPanel;
    int queue = 1;
    engine::Ref<engine::Renderer> rend;
    engine::MaterialPtr mt;  // never used

    void SetQueue(int value);
    void apply();

protected:
    void onStarted() override;
    void onUpdate() override { apply(); }
};

// A marker on UI template objects.
class UITemplate : public engine::Cloneable<UITemplate> {};

// Copies its object's world position and world Euler angles every frame, for inspection.
class CustomClass : public engine::Cloneable<CustomClass> {
public:
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};

protected:
    void onUpdate() override;
};

// One red-point state change queued by the guide.
struct GuideState {
    std::string nodeId;
    bool showReadPoint = false;
};

}  // namespace ui
