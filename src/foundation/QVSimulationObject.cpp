#include "foundation/QVSimulationObject.h"

#include <algorithm>

#include "engine/Object.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVPropertyDictionary.h"

namespace foundation {

QVSimulationObject::QVSimulationObject()
    : propertyDictionary_(std::make_shared<QVPropertyDictionary>()),
      componentChangedHandler_(this, &QVSimulationObject::DefaultComponentChangedHandler) {}

QVSimulationObject::~QVSimulationObject() = default;

const std::string& QVSimulationObject::Name() const {
    return object().name();
}

void QVSimulationObject::setName(std::string name) {
    object().setName(std::move(name));
}

void QVSimulationObject::onCreated() {
    ready();
}

void QVSimulationObject::onDestroyed() {
    destroy();
}

template <class Visit>
void QVSimulationObject::visitComponents(Visit visit) {
    // Components added during the visit are not visited by it; each visited component is
    // kept alive for its call.
    const std::size_t count = taggedComponents_.size();
    for (std::size_t i = 0; i < count && i < taggedComponents_.size(); ++i) {
        if (!taggedComponents_[i].present()) continue;
        const std::shared_ptr<QVComponent> component = taggedComponents_[i].component;
        visit(*component);
    }
}

void QVSimulationObject::ready() {
    visitComponents([](QVComponent& c) { c.ready(); });
}

void QVSimulationObject::suspend() {
    visitComponents([](QVComponent& c) { c.suspend(); });
    takeBackGameEventHandlers();
}

void QVSimulationObject::destroy() {
    visitComponents([](QVComponent& c) { c.destroy(); });
    actionEventHandlerDict_.clear();
    takeBackGameEventHandlers();
}

void QVSimulationObject::tick() {
    visitComponents([](QVComponent& c) { c.tick(); });
}

QVSimulationObject* QVSimulationObject::getRoot() {
    QVSimulationObject* node = this;
    while (QVSimulationObject* parent = node->Parent()) node = parent;
    return node;
}

void QVSimulationObject::addComponentWithTag(std::shared_ptr<QVComponent> component,
                                             const std::string& tag) {
    if (!component) return;
    if (getComponent(tag) != nullptr) return;
    if (auto* held = dynamic_cast<QVSimulationObject*>(component.get())) {
        addComponentWithTag(*held, tag);
        return;
    }
    component->setParent(this);
    taggedComponents_.push_back({tag, std::move(component), {}});
}

void QVSimulationObject::addComponentWithTag(QVSimulationObject& component,
                                             const std::string& tag) {
    if (getComponent(tag) != nullptr) return;
    component.setParent(this);
    // Not owned: an aliasing pointer without owner, guarded by the handle.
    taggedComponents_.push_back(
        {tag, std::shared_ptr<QVComponent>(std::shared_ptr<void>(), &component), &component});
}

void QVSimulationObject::addComponentWithClassName(std::shared_ptr<QVComponent> component) {
    if (!component) return;
    const std::string tag = component->className();
    addComponentWithTag(std::move(component), tag);
}

void QVSimulationObject::removeComponent(const std::string& tag) {
    std::erase_if(taggedComponents_, [&](const TaggedComponent& c) { return c.tag == tag; });
}

void QVSimulationObject::removeAllComponent() {
    taggedComponents_.clear();
}

QVComponent* QVSimulationObject::getComponent(const std::string& tag) const {
    for (const auto& c : taggedComponents_) {
        if (c.tag == tag) return c.present() ? c.component.get() : nullptr;
    }
    return nullptr;
}

bool QVSimulationObject::RequestAction(QVActionEvent& request) {
    QVSimulationObject* root = getRoot();
    const auto it = root->actionEventHandlerDict_.find(request.Id());
    if (it == root->actionEventHandlerDict_.end()) return false;
    const QVEventPack<QVActionEvent> pack(std::to_string(request.Id()), &request);
    // A copy: the handler may remove itself.
    const ActionHandler handler = it->second;
    handler(root, pack);
    return true;
}

void QVSimulationObject::PerformAction(QVActionEvent&) {
    throw std::logic_error("PerformAction not support");
}

void QVSimulationObject::addActionEventListener(int16_t eventId, ActionHandler handler) {
    if (!handler) return;
    getRoot()->actionEventHandlerDict_.try_emplace(eventId, std::move(handler));
}

void QVSimulationObject::removeActionEventListener(int16_t eventId) {
    getRoot()->actionEventHandlerDict_.erase(eventId);
    actionEventHandlerDict_.erase(eventId);
}

void QVSimulationObject::addGameEventListener(const std::string& eventId, GameHandler handler) {
    if (!handler) return;
    QVSimulationObject* root = getRoot();
    root->gameEventHandlerDict_[eventId].push_back(handler);
    QVGameEventManager::Instance().addGameEventListener(eventId, std::move(handler));
}

void QVSimulationObject::removeGameEventListener(const std::string& eventId,
                                                 const GameHandler& handler) {
    if (QVSimulationObject* root = getRoot(); root != this) {
        root->removeGameEventListener(eventId, handler);
    }
    const auto it = gameEventHandlerDict_.find(eventId);
    if (it == gameEventHandlerDict_.end() || it->second.empty()) return;
    auto& list = it->second;
    const auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last != list.rend()) list.erase(std::next(last).base());
    QVGameEventManager::Instance().removeGameEventListener(eventId, handler);
}

void QVSimulationObject::takeBackGameEventHandlers() {
    if (gameEventHandlerDict_.empty()) return;
    const auto table = std::move(gameEventHandlerDict_);
    gameEventHandlerDict_.clear();
    QVGameEventManager& manager = QVGameEventManager::Instance();
    for (const auto& [eventId, handlers] : table) {
        for (const auto& handler : handlers) manager.removeGameEventListener(eventId, handler);
    }
}

}  // namespace foundation
