#pragma once

#include <memory>
#include <string>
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

    static QVGameEventManager& Instance();

    // A new event with that id, every call.
    std::shared_ptr<QVGameEvent> getEvent(const std::string& eventId) const;

    // Fires a fresh event with that id.
    void fireEvent(QVSimulationObject* sender, const std::string& eventId);
    // Calls every handler of the event's id, in order, with the sender and one shared pack.
    void fireEvent(QVSimulationObject* sender, QVGameEvent& gameEvent);

    void addGameEventListener(const std::string& eventId, Handler handler);
    // Takes the handler's last occurrence out of the id's list; the entry stays.
    void removeGameEventListener(const std::string& eventId, const Handler& handler);

private:
    std::unordered_map<std::string,
                       HandlerList<void(QVSimulationObject*, const QVEventPack<QVGameEvent>&)>>
        gameEventHandlerDict_;
};

}  // namespace foundation
