#pragma once

#include <string>
#include <utility>

namespace foundation {

// A broadcast named by a text id. Owners derive event classes that carry data.
class QVGameEvent {
public:
    QVGameEvent() = default;
    explicit QVGameEvent(std::string eventId) : eventId_(std::move(eventId)) {}
    virtual ~QVGameEvent() = default;

    const std::string& EventId() const { return eventId_; }
    void setEventId(std::string eventId) { eventId_ = std::move(eventId); }

private:
    std::string eventId_;
};

}  // namespace foundation
