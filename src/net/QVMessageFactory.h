#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "foundation/QVActionEvent.h"

namespace net {

// The registry of message classes by id: it makes a fresh instance of the class registered
// for an id, for each received message and each message to send. Empty at the start of each
// run until the registration pass (EventDefine::registerActionEvents) fills it. Main thread.
class QVMessageFactory {
    template <class T>
    static constexpr bool ClientToServer = requires {
        requires T::kClientToServer;
    };

public:
    using Maker = std::function<std::unique_ptr<foundation::QVActionEvent>()>;

    // Registers T under the id. An id registered already is a programming error that ends
    // the registration pass (std::logic_error). A class that marks itself
    // `static constexpr bool kClientToServer = true` is one the client only sends.
    template <class T>
    static void addMessage(int16_t id) {
        addMessage(
            id, [] { return std::unique_ptr<foundation::QVActionEvent>(new T()); },
            ClientToServer<T>);
    }
    static void addMessage(int16_t id, Maker maker, bool clientToServer = false);

    // A new instance of the class registered for the id, or none.
    static std::unique_ptr<foundation::QVActionEvent> getMessage(int16_t id);
    // A new T when T's id is registered (the registered class is not compared), else none.
    template <class T>
    static std::unique_ptr<T> getMessage() {
        auto message = std::make_unique<T>();
        if (!has(message->Id())) return nullptr;
        return message;
    }
    static bool has(int16_t id);
    // Whether the id's class is a message the client sends and the server never does.
    static bool isClientToServer(int16_t id);
    static void clearAllMessage();
};

}  // namespace net
