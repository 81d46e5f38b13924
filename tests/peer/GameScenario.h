#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace peer {

// A scripted world for the local game server, read from a JSON document (docs/road.md tells
// the format): rules that answer what the client sends. When a message arrives, the first
// rule for its id that has not fired yet fires (a rule marked "repeat" fires every time) and
// its actions run in order: messages sent to the client, or the connection closed. Bodies are
// written from typed fields, or, for the area of interest, from lists of records.
class GameScenario {
public:
    // One piece of a body: bytes as they stand, or the body of the message being answered.
    struct Piece {
        std::vector<uint8_t> bytes;
        bool echo = false;
    };
    struct Action {
        bool close = false;  // otherwise: send `id` with the pieces
        int16_t id = 0;
        std::vector<Piece> body;
        // The body for an answer to `request`.
        std::vector<uint8_t> bodyFor(std::span<const uint8_t> request) const;
    };
    struct Rule {
        int16_t on = 0;
        bool repeat = false;
        std::vector<Action> actions;
        bool fired = false;
    };

    // Reads a scenario; none, with `error` set, when the text is no scenario.
    static std::optional<GameScenario> parse(const std::string& text, std::string* error = nullptr);
    static std::optional<GameScenario> load(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    // The actions for a message of this id from the client; none when no rule is left for it.
    std::optional<std::vector<Action>> answer(int16_t id);
    // Whether some rule (fired or not) answers this id.
    bool answers(int16_t id) const;
    // Rules that have not fired yet.
    std::size_t pending() const;

private:
    std::string name_;
    std::vector<Rule> rules_;
};

}  // namespace peer
