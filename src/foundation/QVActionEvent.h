#pragma once

#include <cstdint>
#include <span>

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
    QVActionEvent(const QVActionEvent&) = default;
    QVActionEvent& operator=(const QVActionEvent&) = default;

private:
    int16_t id_ = 0;
};

}  // namespace foundation
