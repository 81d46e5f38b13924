#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What an animation player was last asked to play, cross-fade or stop, as text
// ("CrossFade stand1 0.8"), for tests and the developer tools. A walking actor's player is
// asked every frame for as long as the program runs, so only the latest asks are kept: at
// least the last kKept, never more than twice as many. The texts of entries let go are kept
// for the next ones to be written into, so a player asked every frame allocates nothing.
class PlayLog {
public:
    static constexpr std::size_t kKept = 64;

    void push_back(std::string entry) { next() = std::move(entry); }
    template <class... Args>
    void add(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(next()), format, std::forward<Args>(args)...);
    }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    // A new empty entry at the end, written into a spare text where there is one.
    std::string& next() {
        if (entries_.size() >= 2 * kKept) {
            const auto cut = entries_.end() - (kKept - 1);
            for (auto it = entries_.begin(); it != cut; ++it) spare_.push_back(std::move(*it));
            entries_.erase(entries_.begin(), cut);
        }
        std::string& entry = entries_.emplace_back();
        if (!spare_.empty()) {
            entry = std::move(spare_.back());
            spare_.pop_back();
            entry.clear();
        }
        return entry;
    }

    std::vector<std::string> entries_;
    std::vector<std::string> spare_;
};

}  // namespace engine
