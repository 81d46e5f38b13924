#pragma once

#include <string>

#include "foundation/GameEventId.h"
#include "foundation/QVEventPack.h"

namespace foundation {

class QVGameEventManager;

// A broadcast named by a text id. Owners derive event classes that carry data. Making one
// of an id made before costs a few stores: the event refers to the id's kept text.
class QVGameEvent {
public:
    QVGameEvent() = default;
    explicit QVGameEvent(GameEventId eventId) : eventId_(eventId) {}
    // A copy refers to its own id and to itself.
    QVGameEvent(const QVGameEvent& other) : eventId_(other.eventId_) {}
    QVGameEvent& operator=(const QVGameEvent& other) {
        eventId_ = other.eventId_;
        pack_.referTo(eventId_.text());
        return *this;
    }
    virtual ~QVGameEvent() = default;

    const std::string& EventId() const { return eventId_.text(); }
    GameEventId id() const { return eventId_; }
    void setEventId(GameEventId eventId) {
        eventId_ = eventId;
        pack_.referTo(eventId_.text());
    }

private:
    friend class QVGameEventManager;

    GameEventId eventId_;
    // What the handlers receive: the id and the event, made once with the event.
    QVEventPack<QVGameEvent> pack_ = QVEventPack<QVGameEvent>::referring(eventId_.text(), this);
};

}  // namespace foundation
