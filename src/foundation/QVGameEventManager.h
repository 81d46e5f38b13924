#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/HandlerList.h"
#include "foundation/QVEventHandler.h"
#include "foundation/QVGameEvent.h"

namespace foundation {

// Broadcasts game events to the handlers registered for their text id, in the order of
// adding (see HandlerList for the list rules). One per process, made on first use of
// Instance. Main thread only: code that learns of an event on another thread hands it to
// the main thread first.
class QVGameEventManager {
public:
    using Handler = QVEventHandler<QVGameEvent>;

    QVGameEventManager();
    QVGameEventManager(const QVGameEventManager&) = delete;
    QVGameEventManager& operator=(const QVGameEventManager&) = delete;

    static QVGameEventManager& Instance();

    // A new event with that id, every call.
    std::shared_ptr<QVGameEvent> getEvent(const std::string& eventId) const;

    // Fires a fresh event with that id.
    void fireEvent(QVSimulationObject* sender, const std::string& eventId);
    // Calls every handler of the event's id, in order, with the sender and one shared pack.
    void fireEvent(QVSimulationObject* sender, QVGameEvent& gameEvent) {
        // An event fired here before keeps where its listeners are (never none then).
        if (gameEvent.manager_ == serial_) [[likely]] {
            const auto& listeners = *static_cast<const Listeners*>(gameEvent.listeners_);
            if (const Handler* lone = listeners.lone()) [[likely]]
                (*lone)(sender, gameEvent.pack_);
            else
                fire(listeners, sender, gameEvent);
        } else {
            fireFirstTime(sender, gameEvent);
        }
    }

    void addGameEventListener(const std::string& eventId, Handler handler);
    // Takes the handler's last occurrence out of the id's list; the entry stays.
    void removeGameEventListener(const std::string& eventId, const Handler& handler);

private:
    using Listeners = HandlerList<void(QVSimulationObject*, const QVEventPack<QVGameEvent>&)>;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    // Looks the event's id up, has the event keep where its listeners are and fires them;
    // nothing when nobody ever listened to the id. An entry, once made, lives as long as the
    // manager at the same place (entries are never erased and the map's nodes never move),
    // so the event may keep where it found them.
    void fireFirstTime(QVSimulationObject* sender, QVGameEvent& gameEvent);
    // Out of line: a list of one handler bound to a function goes straight to it.
    [[gnu::noinline]] static void fire(const Listeners& listeners, QVSimulationObject* sender,
                                       QVGameEvent& gameEvent);

    std::uint64_t serial_;  // tells this manager from every other one of the process
    std::unordered_map<std::string, Listeners, TextHash, std::equal_to<>> gameEventHandlerDict_;
};

}  // namespace foundation
