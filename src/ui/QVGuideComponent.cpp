/*
 * Registers a badge while it is enabled and turns the state pushed for its node id into a red dot
 * or a visibility switch. Enabling queues the id with the guide manager, whose later update calls
 * onRedPointTrigger; that stores the state and applies it by job type. Changing the id takes the
 * direct route through onNodeIdUpdate instead of the queue.
 */
#include "ui/QVGuideComponent.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "toolkit/Sprite.h"
#include "toolkit/Widget.h"
#include "ui/QVGuideManager.h"
#include "ui/UIManager.h"

namespace ui {

void QVGuideComponent::remapClone(const engine::CloneMap& map) {
    RelativeWidget = map.map(RelativeWidget);
    TargetGo = map.map(TargetGo);
}

void QVGuideComponent::onCreated() {
    // The target is settled first because the default widget is looked up on it.
    if (!TargetGo) TargetGo = &object();
    if (!RelativeWidget) RelativeWidget = TargetGo->getBehaviour<toolkit::Widget>();
}

void QVGuideComponent::onEnabled() {
    QVGuideManager::addGuide(this);
    QVGuideManager::Instance().queue(nodeId);
}

void QVGuideComponent::onDisabled() {
    QVGuideManager::removeGuide(this);
}

void QVGuideComponent::onDestroyed() {
    QVGuideManager::removeGuide(this);
    RelativeWidget.reset();
    TargetGo.reset();
}

void QVGuideComponent::NodeId(const std::string& id) {
    if (id == nodeId) return;
    nodeId = id;
    QVGuideManager::onNodeIdUpdate(this);
}

void QVGuideComponent::onRedPointTrigger(bool show) {
    redPointState = show;
    apply(show);
}

void QVGuideComponent::apply(bool show) {
    if (jobType == 0) {
        DoShowRedPoint(show);
    } else {
        DoSwitchVisible(show);
    }
}

void QVGuideComponent::DoSwitchVisible(bool show) {
    if (engine::Object* target = TargetGo.get()) target->setActive(show);
}

void QVGuideComponent::DoShowRedPoint(bool show) {
    engine::Object* target = TargetGo.get();
    if (target == nullptr) return;
    engine::Object* dot = nullptr;
    // The last match wins, and a dot already due for destruction is passed over so that a new one
    // gets made.
    for (engine::Object* c : target->children())
        if (c->name() == "RedPoint" && !c->destroyRequested()) dot = c;
    if (!show) {
        if (dot != nullptr) dot->setActive(false);
        return;
    }
    if (dot == nullptr) {
        UIManager* manager = UIManager::instance();
        dot = manager != nullptr ? manager->resourceManager.getEngineObjectWithTemplate("RedPoint")
                                 : nullptr;
        if (dot == nullptr) return;
        dot->setName("RedPoint");
        dot->setLayer(target->layer());
        dot->setParent(target, false);
        dot->transform().setLocalPosition(glm::vec3(0.0f));
        dot->transform().setLocalScale(glm::vec3(1.0f));
    } else {
        dot->setActive(true);
    }
    if (SpritePosition != glm::vec3(0.0f)) {
        dot->transform().setLocalPosition(SpritePosition);
        return;
    }
    dot->setActive(true);
    toolkit::Widget* widget = RelativeWidget.get();
    if (widget == nullptr) widget = target->getBehaviour<toolkit::Widget>();
    if (widget == nullptr) return;
    engine::Transform& t = dot->transform();
    // Under a common parent the local positions are directly comparable; otherwise the world
    // position has to carry over.
    if (dot->parent() == widget->object().parent()) {
        t.setLocalPosition(widget->transform().localPosition());
    } else {
        t.setPosition(widget->transform().position());
    }
    const auto* sprite = dot->getBehaviour<toolkit::Sprite>();
    const int w = sprite != nullptr ? sprite->width() : 0;
    const int h = sprite != nullptr ? sprite->height() : 0;
    // Offset from the widget's position towards the corner, in whole units: a 100x60 widget with a
    // 20x20 dot gives (50 - 10 - 1, 30 - 10 - 1) = (39, 19). Without a sprite the dot counts as
    // 0x0, giving (49, 29).
    t.setLocalPosition(t.localPosition() +
                       glm::vec3(static_cast<float>(widget->width() / 2 - w / 2 - 1),
                                 static_cast<float>(widget->height() / 2 - h / 2 - 1), 0.0f));
}

}  // namespace ui
