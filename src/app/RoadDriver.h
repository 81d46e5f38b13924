#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"

namespace foundation {
class QVSimulationObject;
}

// Plays the player on the way into the game for a headless run: types the account in the
// login view and logs in, starts the current server in the server selection, confirms the
// update's download question, and prints one line per step of the road (the login states,
// the server start, the connection, the first message the scripts receive). Once that first
// game message has arrived it asks the application to quit with 0, unless it keeps running.
class RoadDriver : public engine::Cloneable<RoadDriver> {
public:
    struct Account {
        std::string name;
        std::string password;
    };

    // Attaches the driver to the persistent object; call after the start-up.
    static RoadDriver& install(Account account, bool keepRunning);

    // The lines printed so far.
    const std::deque<std::string>& lines() const { return lines_; }
    bool gameMessageArrived() const { return messages_ > 0; }

    // Prints one line of the road.
    void say(const std::string& line);

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    void onEvent(foundation::QVSimulationObject* sender,
                 const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void messageToScripts(std::int32_t id, std::size_t size);

    class MessageTap;

    Account account_;
    bool keepRunning_ = false;
    bool typed_ = false;
    bool started_ = false;
    int answered_ = 0;
    std::size_t messages_ = 0;
    std::shared_ptr<MessageTap> tap_;
    std::deque<std::string> lines_;
};
