#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace foundation {

class QVGameEventManager;

// A broadcast named by a text id. Owners derive event classes that carry data.
class QVGameEvent {
public:
    QVGameEvent() = default;
    explicit QVGameEvent(std::string eventId) : eventId_(std::move(eventId)) {}
    QVGameEvent(const QVGameEvent&) = default;
    QVGameEvent& operator=(const QVGameEvent&) = default;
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
    // Where the manager that fired this event last keeps the listeners of its id, so that
    // firing the same event again skips the lookup by text; `manager_` names that manager.
    mutable const void* listeners_ = nullptr;
    mutable std::uint64_t manager_ = 0;
};

}  // namespace foundation
