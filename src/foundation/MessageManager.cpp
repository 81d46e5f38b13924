#include "foundation/MessageManager.h"

#include "engine/Runtime.h"

namespace foundation {
namespace {

struct EventMap {
    std::map<std::string, HandlerList<void(const ObjectArray&)>> m_eventMap;
};

auto& eventMap() {
    return engine::Runtime::current().singleton<EventMap>().m_eventMap;
}

}  // namespace

void MessageManager::AddEventHandler(const std::string& eventName, StandardDelegate d) {
    eventMap()[eventName].add(std::move(d));
}

void MessageManager::RemoveEventHandler(const std::string& eventName, const StandardDelegate& d) {
    const auto it = eventMap().find(eventName);
    if (it != eventMap().end()) it->second.remove(d);
}

void MessageManager::RaiseEvent(const std::string& eventName, const ObjectArray& e) {
    const auto it = eventMap().find(eventName);
    if (it == eventMap().end() || it->second.empty()) return;
    // A handler may clear the whole bus while the firing runs: the firing holds the handlers
    // it calls, whatever becomes of the list.
    it->second.fire(e);
}

bool MessageManager::HasEvent(const std::string& eventName) {
    return eventMap().find(eventName) != eventMap().end();
}

void MessageManager::RemoveAllEventHandler(const std::string& eventName) {
    const auto it = eventMap().find(eventName);
    if (it != eventMap().end()) it->second.clear();
}

void MessageManager::ClearEventHandle() {
    eventMap().clear();
}

}  // namespace foundation
