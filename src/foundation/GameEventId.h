#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// A game event's text id, interned for the whole process: each distinct text is kept once,
// with a small number of its own, counted from 0 in the order the texts are first met. A
// game-event manager finds an id's listeners by that number, so an id made once
// (the event ids the code fires are constants) is fired without reading its text.
//
// Making an id from a text looks the text up under a lock; copying one copies its text's
// place and its number.
// Texts are never dropped: they stay until the process ends, since events and packs refer to
// them. Ids may be made on any thread.
class GameEventId {
public:
    // The empty id.
    GameEventId();
    // Implicit, so that code naming an event by its text keeps reading as it did.
    GameEventId(std::string_view text);
    GameEventId(const char* text) : GameEventId(std::string_view(text)) {}
    GameEventId(const std::string& text) : GameEventId(std::string_view(text)) {}

    const std::string& text() const { return *text_; }
    std::uint32_t number() const { return number_; }
    operator const std::string&() const { return text(); }

    friend bool operator==(GameEventId a, GameEventId b) { return a.number_ == b.number_; }

private:
    struct Entry {
        std::string text;
        std::uint32_t number;
    };
    explicit GameEventId(const Entry& entry) : text_(&entry.text), number_(entry.number) {}
    static const Entry& intern(std::string_view text);
    static const Entry& empty();

    const std::string* text_;
    std::uint32_t number_;
};

}  // namespace foundation
