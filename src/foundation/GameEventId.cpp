#include "foundation/GameEventId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace foundation {
namespace {

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

}  // namespace

const GameEventId::Entry& GameEventId::intern(std::string_view text) {
    // Made on first use and never destroyed: ids in static objects outlive every other
    // static. A deque's elements never move, and the map's keys view their texts.
    struct Table {
        std::mutex lock;
        std::deque<Entry> entries;
        std::unordered_map<std::string_view, const Entry*, Hash, std::equal_to<>> byText;
    };
    static Table& table = *new Table;
    const std::lock_guard<std::mutex> hold(table.lock);
    if (const auto it = table.byText.find(text); it != table.byText.end()) return *it->second;
    const Entry& entry = table.entries.emplace_back(
        Entry{std::string(text), static_cast<std::uint32_t>(table.entries.size())});
    table.byText.emplace(entry.text, &entry);
    return entry;
}

const GameEventId::Entry& GameEventId::empty() {
    static const Entry& entry = intern({});
    return entry;
}

GameEventId::GameEventId() : GameEventId(empty()) {}

GameEventId::GameEventId(std::string_view text) : GameEventId(intern(text)) {}

}  // namespace foundation
