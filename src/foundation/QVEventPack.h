#pragma once

#include <string>
#include <utility>

namespace foundation {

// What a handler receives with the sender: the event's id as text (a game event's id, or an
// action event's 16-bit id in decimal) and the event itself. The event is not owned; it is
// valid for the duration of the handler's call.
// The process-wide copy of an event id text, made once per distinct text and kept for the
// process, so that a pack can carry its own text and still be two plain pointers.
const std::string& keptEventId(std::string id);

template <class T>
class QVEventPack final {
public:
    QVEventPack() = default;
    QVEventPack(std::string id, T* data) : id_(&keptEventId(std::move(id))), data_(data) {}
    // A pack whose id is the text `id` refers to, which must outlive the pack (the firings
    // refer to the event's own id, or to the text kept for an action id, instead of copying
    // it). Building one costs two stores.
    static QVEventPack referring(const std::string& id, T* data) {
        QVEventPack pack;
        pack.id_ = &id;
        pack.data_ = data;
        return pack;
    }

    // A pack of the event under no id yet.
    static QVEventPack of(T* data) {
        QVEventPack pack;
        pack.data_ = data;
        return pack;
    }
    // Makes the pack refer to another id text, which must outlive its use.
    void referTo(const std::string& id) { id_ = &id; }

    const std::string& Id() const { return *id_; }
    T* Data() const { return data_; }

private:
    static inline const std::string kNoId;

    const std::string* id_ = &kNoId;
    T* data_ = nullptr;
};

}  // namespace foundation
