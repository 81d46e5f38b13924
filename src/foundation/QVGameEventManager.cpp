#include "foundation/QVGameEventManager.h"

#include <atomic>

#include "engine/Runtime.h"

namespace foundation {

namespace {
std::atomic<std::uint64_t> g_managers{0};
}

QVGameEventManager::QVGameEventManager() : serial_(++g_managers) {}

QVGameEventManager& QVGameEventManager::Instance() {
    return engine::Runtime::current().singleton<QVGameEventManager>();
}

std::shared_ptr<QVGameEvent> QVGameEventManager::getEvent(const std::string& eventId) const {
    return std::make_shared<QVGameEvent>(eventId);
}

void QVGameEventManager::fire(const Listeners& listeners, QVSimulationObject* sender,
                              QVGameEvent& gameEvent) {
    const auto firing = listeners.firing();
    firing.forEach([&](const Handler& h) { h(sender, gameEvent.pack_); });
}

void QVGameEventManager::fireFirstTime(QVSimulationObject* sender, QVGameEvent& gameEvent) {
    const auto it = gameEventHandlerDict_.find(gameEvent.EventId());
    if (it == gameEventHandlerDict_.end()) return;
    gameEvent.listeners_ = &it->second;
    gameEvent.manager_ = serial_;
    fire(it->second, sender, gameEvent);
}

void QVGameEventManager::fireEvent(QVSimulationObject* sender, const std::string& eventId) {
    const auto it = gameEventHandlerDict_.find(eventId);
    if (it == gameEventHandlerDict_.end() || it->second.empty()) return;
    QVGameEvent gameEvent(eventId);
    fire(it->second, sender, gameEvent);
}

void QVGameEventManager::addGameEventListener(const std::string& eventId, Handler handler) {
    auto it = gameEventHandlerDict_.find(eventId);
    if (it == gameEventHandlerDict_.end()) it = gameEventHandlerDict_.try_emplace(eventId).first;
    it->second.add(std::move(handler));
}

void QVGameEventManager::removeGameEventListener(const std::string& eventId,
                                                 const Handler& handler) {
    const auto it = gameEventHandlerDict_.find(eventId);
    if (it != gameEventHandlerDict_.end()) it->second.remove(handler);
}

}  // namespace foundation
