#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What an animation player was last asked to play, cross-fade or stop, as text
// ("CrossFade stand1 0.8"), for tests and the developer tools. A walking actor's player is
// asked every frame for as long as the program runs, so only the latest asks are kept: at
// least the last kKept, never more than twice as many.
class PlayLog {
public:
    static constexpr std::size_t kKept = 64;

    void push_back(std::string entry) {
        if (entries_.size() >= 2 * kKept)
            entries_.erase(entries_.begin(), entries_.end() - (kKept - 1));
        entries_.push_back(std::move(entry));
    }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

}  // namespace engine
