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

QVGameEventManager::Handler::Call QVGameEventManager::firingOf(const Listeners& listeners) {
    if (const auto lone = listeners.lone()) return lone;
    if (listeners.empty()) return {&fireNone, nullptr};
    return {&fireList, const_cast<Listeners*>(&listeners)};
}

void QVGameEventManager::fireList(void* listeners, QVSimulationObject* sender,
                                  const QVEventPack<QVGameEvent>& pack) {
    static_cast<const Listeners*>(listeners)->fire(sender, pack);
}

void QVGameEventManager::addGameEventListener(GameEventId eventId, Handler handler) {
    const std::uint32_t number = eventId.number();
    if (number >= firings_.size()) {
        if (number >= listeners_.size()) listeners_.resize(std::size_t{number} + 1);
        firings_.resize(listeners_.size());
        // The lists moved: each firing is made again.
        for (std::size_t i = 0; i < listeners_.size(); ++i) firings_[i] = firingOf(listeners_[i]);
    }
    listeners_[number].add(std::move(handler));
    firings_[number] = firingOf(listeners_[number]);
}

void QVGameEventManager::removeGameEventListener(GameEventId eventId, const Handler& handler) {
    const std::uint32_t number = eventId.number();
    if (number >= firings_.size()) return;
    listeners_[number].remove(handler);
    firings_[number] = firingOf(listeners_[number]);
}

}  // namespace foundation
