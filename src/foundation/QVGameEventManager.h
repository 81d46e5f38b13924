#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameEventId.h"
#include "foundation/HandlerList.h"
#include "foundation/QVEventHandler.h"
#include "foundation/QVGameEvent.h"

namespace foundation {

// Broadcasts game events to the handlers registered for their text id, in the order of
// adding (see HandlerList for the list rules). One per process, made on first use of
// Instance. Main thread only: code that learns of an event on another thread hands it to
// the main thread first.
//
// The listeners of an id sit at the id's number (GameEventId), so firing an event finds them
// with one bounds check and a load, without reading the id's text.
class QVGameEventManager {
public:
    using Handler = QVEventHandler<QVGameEvent>;

    QVGameEventManager() = default;
    QVGameEventManager(const QVGameEventManager&) = delete;
    QVGameEventManager& operator=(const QVGameEventManager&) = delete;
    ~QVGameEventManager() {
        if (instance_ == this) instance_ = nullptr;
    }

    // The run's manager. Every firing of the client reaches it this way, so the one found
    // last is kept at hand until it goes with its run.
    static QVGameEventManager& Instance() {
        if (QVGameEventManager* kept = instance_) [[likely]]
            return *kept;
        return instanceOfRun();
    }

    // A new event with that id, every call.
    std::shared_ptr<QVGameEvent> getEvent(const std::string& eventId) const;

    // Fires a fresh event with that id.
    void fireEvent(QVSimulationObject* sender, GameEventId eventId) {
        QVGameEvent gameEvent(eventId);
        fireEvent(sender, gameEvent);
    }
    // Calls every handler of the event's id, in order, with the sender and one shared pack.
    void fireEvent(QVSimulationObject* sender, QVGameEvent& gameEvent) {
        const std::uint32_t number = gameEvent.eventId_.number();
        if (number >= firings_.size()) return;  // nobody ever listened to the id
        firings_[number](sender, gameEvent.pack_);
    }

    void addGameEventListener(GameEventId eventId, Handler handler);
    // Takes the handler's last occurrence out of the id's list.
    void removeGameEventListener(GameEventId eventId, const Handler& handler);

private:
    using Listeners = HandlerList<void(QVSimulationObject*, const QVEventPack<QVGameEvent>&)>;

    // The run's singleton, kept as instance_.
    static QVGameEventManager& instanceOfRun();
    // What firing the list comes to: the call of its lone handler, or the firing of the list
    // (holding its handlers) out of line, or nothing.
    static Handler::Call firingOf(const Listeners& listeners);
    static void fireList(void* listeners, QVSimulationObject* sender,
                         const QVEventPack<QVGameEvent>& pack);
    static void fireNone(void*, QVSimulationObject*, const QVEventPack<QVGameEvent>&) {}

    // By the ids' numbers; grown to an id's number when a listener of it is first added.
    // A firing holds its handlers (or calls a lone one that needs no holding), so a list
    // moving while the vector grows under a handler's call leaves the firing whole.
    std::vector<Listeners> listeners_;
    // Beside each list, its firing (firingOf), made again whenever the list changes or moves:
    // firing an id is a bounds check and one call.
    std::vector<Handler::Call> firings_;
    // The manager of the run that exists (at most one run exists at a time), once found.
    static inline QVGameEventManager* instance_ = nullptr;
};

}  // namespace foundation
