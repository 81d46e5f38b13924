#pragma once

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
    QVEventPack(std::string id, T* data) : id_(std::move(id)), data_(data) {}
    // A pack whose id is the text `id` refers to, which must outlive the pack (the firing
    // of a game event refers to the event's own id instead of copying it).
    static QVEventPack referring(const std::string& id, T* data) {
        QVEventPack pack;
        pack.idRef_ = &id;
        pack.data_ = data;
        return pack;
    }

    const std::string& Id() const { return idRef_ ? *idRef_ : id_; }
    T* Data() const { return data_; }

private:
    std::string id_;
    const std::string* idRef_ = nullptr;
    T* data_ = nullptr;
};

}  // namespace foundation
