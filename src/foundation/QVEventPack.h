#pragma once

#include <memory>
#include <string>
#include <utility>

namespace foundation {

// What a handler receives with the sender: the event's id as text (a game event's id, or an
// action event's 16-bit id in decimal) and the event itself. The event is not owned; it is
// valid for the duration of the handler's call.
template <class T>
class QVEventPack final {
public:
    QVEventPack() = default;
    QVEventPack(std::string id, T* data)
        : own_(std::make_unique<const std::string>(std::move(id))), id_(own_.get()), data_(data) {}
    // A pack whose id is the text `id` refers to, which must outlive the pack (the firings
    // refer to the event's own id, or to the text kept for an action id, instead of copying
    // it). Building one costs two stores.
    static QVEventPack referring(const std::string& id, T* data) {
        QVEventPack pack;
        pack.id_ = &id;
        pack.data_ = data;
        return pack;
    }

    const std::string& Id() const { return *id_; }
    T* Data() const { return data_; }

private:
    static inline const std::string kNoId;

    std::unique_ptr<const std::string> own_;  // the id of a pack made with its own text
    const std::string* id_ = &kNoId;
    T* data_ = nullptr;
};

}  // namespace foundation
