#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an animation player was last asked to play, cross-fade or stop, read as text
// ("CrossFade stand1 0.8") by tests and the developer tools. A walking actor's player is asked
// every frame for as long as the program runs, so only the latest asks are kept: at least the
// last kKept, never more than twice as many. An ask is kept as its values in a ring; its text
// is written only when the log is read, so a player asked every frame neither formats nor
// allocates.
class PlayLog {
public:
    static constexpr std::size_t kKept = 64;

    void play(std::string_view name) { record(Kind::Play, name, 0.0f); }
    void crossFade(std::string_view name, float seconds) { record(Kind::CrossFade, name, seconds); }
    // "Stop" (all) and "Stop <name>".
    void stop() { record(Kind::Stop, {}, 0.0f); }
    void stop(std::string_view name) { record(Kind::StopNamed, name, 0.0f); }

    // The kept asks, oldest first. Reading writes the texts of the asks made since the last
    // read; the vector is the same object for the log's whole life.
    const std::vector<std::string>& entries() const {
        const std::uint64_t first = total_ - count_;
        if (textsFirst_ < first) {
            const std::uint64_t gone = first - textsFirst_;
            if (gone >= texts_.size()) {
                texts_.clear();
            } else {
                texts_.erase(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(gone));
            }
            textsFirst_ = first;
        }
        for (std::uint64_t seq = textsFirst_ + texts_.size(); seq < total_; ++seq)
            write(texts_.emplace_back(), ring_[slot(seq)]);
        return texts_;
    }

private:
    enum class Kind : std::uint8_t { Play, CrossFade, Stop, StopNamed };
    struct Ask {
        Kind kind = Kind::Play;
        float seconds = 0.0f;
        std::string name;
    };
    static constexpr std::size_t kCapacity = 2 * kKept;

    static std::size_t slot(std::uint64_t seq) { return static_cast<std::size_t>(seq % kCapacity); }

    void record(Kind kind, std::string_view name, float seconds) {
        // A full log lets go of all but the latest kKept - 1 asks before taking the next.
        if (count_ >= kCapacity) count_ = kKept - 1;
        const std::size_t at = slot(total_);
        if (at == ring_.size()) ring_.emplace_back();
        Ask& ask = ring_[at];
        ask.kind = kind;
        ask.seconds = seconds;
        ask.name.assign(name);
        ++total_;
        ++count_;
    }

    static void write(std::string& out, const Ask& ask) {
        auto to = std::back_inserter(out);
        switch (ask.kind) {
            case Kind::Play:
                fmt::format_to(to, "Play {}", ask.name);
                break;
            case Kind::CrossFade:
                fmt::format_to(to, "CrossFade {} {}", ask.name, ask.seconds);
                break;
            case Kind::Stop:
                out = "Stop";
                break;
            case Kind::StopNamed:
                fmt::format_to(to, "Stop {}", ask.name);
                break;
        }
    }

    // Ask number s (counted from the log's start) sits in ring_[s % kCapacity]; the kept ones
    // are the last count_ of the total_ made.
    std::vector<Ask> ring_;
    std::uint64_t total_ = 0;
    std::size_t count_ = 0;
    // The texts of the asks from number textsFirst_ on, as far as they were read.
    mutable std::vector<std::string> texts_;
    mutable std::uint64_t textsFirst_ = 0;
};

}  // namespace engine
