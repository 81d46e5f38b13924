#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVEventPack.h"

namespace net {
class MemoryStreamEx;
}

namespace foundation {

// Base of every action event and network message: a 16-bit id (the message id for messages)
// and a body that the concrete class packs and unpacks with the wire codec. Each concrete
// class sets its id in its constructor.
class QVActionEvent {
public:
    virtual ~QVActionEvent() = default;

    int16_t Id() const { return id_; }
    void setId(int16_t id) { id_ = id; }

    // Fills the event's fields from a received message body.
    virtual void unpackFormBuffer(std::span<const uint8_t> buffer) = 0;
    // Writes the event's fields as a message body into the stream, at its position.
    virtual void packToBuffer(net::MemoryStreamEx& buffer) = 0;
    // Nothing on the base class; messages are sent through the game context.
    virtual void C2G() {}

protected:
    QVActionEvent() = default;
    explicit QVActionEvent(int16_t id) : id_(id) {}
    // A copy's pack refers to the copy.
    QVActionEvent(const QVActionEvent& other) : id_(other.id_) {}
    QVActionEvent& operator=(const QVActionEvent& other) {
        id_ = other.id_;
        return *this;
    }

private:
    friend class QVSimulationObject;

    int16_t id_ = 0;
    // What the handler of a request receives: the event, under the id's text, which each
    // request sets.
    mutable QVEventPack<QVActionEvent> pack_ = QVEventPack<QVActionEvent>::of(this);
};

}  // namespace foundation
