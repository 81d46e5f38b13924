#include "foundation/QVGameEventManager.h"

#include "engine/Runtime.h"

namespace foundation {

QVGameEventManager& QVGameEventManager::instanceOfRun() {
    QVGameEventManager& manager = engine::Runtime::current().singleton<QVGameEventManager>();
    instance_ = &manager;
    return manager;
}

std::shared_ptr<QVGameEvent> QVGameEventManager::getEvent(const std::string& eventId) const {
    return std::make_shared<QVGameEvent>(eventId);
}

void QVGameEventManager::fire(const Listeners& listeners, QVSimulationObject* sender,
                              QVGameEvent& gameEvent) {
    const auto firing = listeners.firing();
    firing.forEach([&](const Handler& h) { h(sender, gameEvent.pack_); });
}

void QVGameEventManager::addGameEventListener(GameEventId eventId, Handler handler) {
    const std::uint32_t number = eventId.number();
    if (number >= idsListened_) {
        listeners_.resize(std::size_t{number} + 1);
        idsListened_ = number + 1;
    }
    listeners_[number].add(std::move(handler));
}

void QVGameEventManager::removeGameEventListener(GameEventId eventId, const Handler& handler) {
    const std::uint32_t number = eventId.number();
    if (number < listeners_.size()) listeners_[number].remove(handler);
}

}  // namespace foundation
