#include "foundation/QVGameEventManager.h"

#include "engine/Runtime.h"

namespace foundation {

QVGameEventManager& QVGameEventManager::Instance() {
    return engine::Runtime::current().singleton<QVGameEventManager>();
}

std::shared_ptr<QVGameEvent> QVGameEventManager::getEvent(const std::string& eventId) const {
    return std::make_shared<QVGameEvent>(eventId);
}

void QVGameEventManager::fireEvent(QVSimulationObject* sender, const std::string& eventId) {
    const auto it = gameEventHandlerDict_.find(eventId);
    if (it == gameEventHandlerDict_.end() || it->second.empty()) return;
    QVGameEvent gameEvent(eventId);
    fireEvent(sender, gameEvent);
}

void QVGameEventManager::fireEvent(QVSimulationObject* sender, QVGameEvent& gameEvent) {
    const auto it = gameEventHandlerDict_.find(gameEvent.EventId());
    if (it == gameEventHandlerDict_.end() || it->second.empty()) return;
    const auto pack = QVEventPack<QVGameEvent>::referring(gameEvent.EventId(), &gameEvent);
    it->second.fire(sender, pack);
}

void QVGameEventManager::addGameEventListener(const std::string& eventId, Handler handler) {
    gameEventHandlerDict_[eventId].add(std::move(handler));
}

void QVGameEventManager::removeGameEventListener(const std::string& eventId,
                                                 const Handler& handler) {
    const auto it = gameEventHandlerDict_.find(eventId);
    if (it != gameEventHandlerDict_.end()) it->second.remove(handler);
}

}  // namespace foundation
