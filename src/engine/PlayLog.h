#pragma once

#include <fmt/format.h>

#include <bit>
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
// last kKept, never more than twice as many. Asks are kept as their values, an ask equal to
// the one before only counting as one more of it, and their texts are written only when the
// log is read: a player asked the same every frame neither formats, allocates nor writes
// anywhere new.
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
        std::uint64_t seq = textsFirst_ + texts_.size();
        for (std::size_t k = 0; k < runCount_ && seq < total_; ++k) {
            const Run& run = runAt(k);
            const std::uint64_t end = k + 1 < runCount_ ? runAt(k + 1).first : total_;
            for (; seq < end; ++seq) write(texts_.emplace_back(), run);
        }
        return texts_;
    }

private:
    enum class Kind : std::uint8_t { Play, CrossFade, Stop, StopNamed };
    // Equal asks one after the other: the first is number `first` (counted from the log's
    // start), the run goes on to the next run's first or to the last ask made.
    struct Run {
        std::uint64_t first = 0;
        Kind kind = Kind::Play;
        float seconds = 0.0f;
        std::string name;
    };

    // The kept runs hold at most one ask each beyond the first, so this many always fit.
    static constexpr std::size_t kRuns = 2 * kKept;

    const Run& runAt(std::size_t k) const { return ring_[(runHead_ + k) % kRuns]; }

    void record(Kind kind, std::string_view name, float seconds) {
        // A full log lets go of all but the latest kKept - 1 asks before taking the next.
        if (count_ >= 2 * kKept) {
            count_ = kKept - 1;
            // Let go of the runs that end before the first ask kept.
            const std::uint64_t first = total_ - count_;
            while (runCount_ > 1 && runAt(1).first <= first) {
                runHead_ = (runHead_ + 1) % kRuns;
                --runCount_;
            }
        }
        if (runCount_ == 0 || !sameAs(last_, kind, name, seconds)) {
            // Runs take the ring's slots in turn: a slot not made yet is the next one.
            const std::size_t at = (runHead_ + runCount_) % kRuns;
            if (at == ring_.size()) ring_.emplace_back();
            Run& run = ring_[at];
            run.first = total_;
            run.kind = kind;
            run.seconds = seconds;
            run.name.assign(name);
            ++runCount_;
            last_.kind = kind;
            last_.seconds = seconds;
            last_.name.assign(name);
        }
        ++total_;
        ++count_;
    }

    static bool sameAs(const Run& run, Kind kind, std::string_view name, float seconds) {
        // The seconds as bits: what is written for them must be the same, sign and all.
        return run.kind == kind &&
               std::bit_cast<std::uint32_t>(run.seconds) == std::bit_cast<std::uint32_t>(seconds) &&
               run.name == name;
    }

    static void write(std::string& out, const Run& ask) {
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

    // The kept asks, the last count_ of the total_ made, in runCount_ runs from
    // ring_[runHead_] on (the first of them may begin before the first kept ask).
    std::vector<Run> ring_;
    std::size_t runHead_ = 0;
    std::size_t runCount_ = 0;
    std::uint64_t total_ = 0;
    std::size_t count_ = 0;
    // The ask of the last run, kept here as well: a player asked the same every frame finds
    // it equal without reading the ring, which lies elsewhere in memory. The last run is only
    // ever replaced by a new one, never let go of.
    Run last_;
    // The texts of the asks from number textsFirst_ on, as far as they were read.
    mutable std::vector<std::string> texts_;
    mutable std::uint64_t textsFirst_ = 0;
};

}  // namespace engine
