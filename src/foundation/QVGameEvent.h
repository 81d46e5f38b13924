#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/QVEventPack.h"

namespace foundation {

class QVGameEventManager;

// A broadcast named by a text id. Owners derive event classes that carry data.
class QVGameEvent {
public:
    QVGameEvent() = default;
    explicit QVGameEvent(std::string eventId) : eventId_(std::move(eventId)) {}
    // A copy refers to its own id and to itself.
    QVGameEvent(const QVGameEvent& other)
        : eventId_(other.eventId_), listeners_(other.listeners_), manager_(other.manager_) {}
    QVGameEvent& operator=(const QVGameEvent& other) {
        eventId_ = other.eventId_;
        listeners_ = other.listeners_;
        manager_ = other.manager_;
        return *this;
    }
    virtual ~QVGameEvent() = default;

    const std::string& EventId() const { return eventId_; }
    void setEventId(std::string eventId) {
        eventId_ = std::move(eventId);
        listeners_ = nullptr;
        manager_ = 0;
    }

private:
    friend class QVGameEventManager;

    std::string eventId_;
    // What the handlers receive: the id and the event, made once with the event.
    QVEventPack<QVGameEvent> pack_ = QVEventPack<QVGameEvent>::referring(eventId_, this);
    // Where the manager that fired this event last keeps the listeners of its id, so that
    // firing the same event again skips the lookup by text; `manager_` names that manager.
    mutable const void* listeners_ = nullptr;
    mutable std::uint64_t manager_ = 0;
};

}  // namespace foundation
