#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

TEST(Log, CaptureSeesBothChannelsWithTheirLevels) {
    engine::LogCapture capture;
    engine::Log::error("Msg ID doesn't exist: {}", 42);
    engine::ScriptLog::warn("script {}", "line");
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].channel, engine::LogChannel::Engine);
    EXPECT_EQ(records[0].level, engine::LogLevel::Error);
    EXPECT_EQ(records[0].text, "Msg ID doesn't exist: 42");
    EXPECT_EQ(records[1].channel, engine::LogChannel::Script);
    EXPECT_EQ(capture.count("script line", engine::LogLevel::Warning), 1u);
}

TEST(Log, ScriptLoggerOffSwitchDropsItsLinesOnly) {
    engine::LogCapture capture;
    engine::ScriptLog::setEnabled(false);
    engine::ScriptLog::info("hidden");
    engine::Log::info("shown");
    engine::ScriptLog::setEnabled(true);
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("shown"));
}

TEST(Log, MessageHookRunsOnTheMainThreadWithTheEngineType) {
    engine::setMainThread();
    std::vector<std::pair<std::string, engine::LogType>> seen;
    const int id = engine::Log::addMessageHook(
        [&](const std::string& m, const std::string&, engine::LogType t) {
            EXPECT_TRUE(engine::isMainThread());
            seen.emplace_back(m, t);
        });
    engine::Log::warn("first");
    std::thread([] { engine::Log::error("from a worker"); }).join();
    EXPECT_EQ(seen.size(), 1u);  // the worker's line waits for the main thread
    engine::Log::dispatchPending();
    engine::Log::removeMessageHook(id);
    engine::Log::info("after removal");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("first"), engine::LogType::Warning));
    EXPECT_EQ(seen[1], std::make_pair(std::string("from a worker"), engine::LogType::Error));
}

TEST(Log, ACaughtExceptionIsAnErrorLineAndAnExceptionEntryForTheHooks) {
    engine::setMainThread();
    struct Entry {
        std::string message, stack;
        engine::LogType type;
    };
    std::vector<Entry> seen;
    const int id = engine::Log::addMessageHook(
        [&](const std::string& m, const std::string& stack, engine::LogType t) {
            seen.push_back({m, stack, t});
        });
    engine::LogCapture capture;
    try {
        throw std::out_of_range("index 7");
    } catch (...) {
        engine::Log::exception("exception in update");
    }
    try {
        throw 42;
    } catch (...) {
        engine::Log::exception("exception in a trigger call");
    }
    // From a worker the entry keeps its type and stack until the main thread takes it.
    std::thread([] {
        try {
            throw std::runtime_error("late");
        } catch (...) {
            engine::Log::exception("on a worker");
        }
    }).join();
    engine::Log::dispatchPending();
    engine::Log::removeMessageHook(id);

    EXPECT_EQ(capture.count("exception in update: index 7", engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.count("exception in a trigger call", engine::LogLevel::Error), 1u);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, "std::out_of_range: index 7");
    EXPECT_EQ(seen[0].stack, "exception in update");
    EXPECT_EQ(seen[1].message, "UnknownException: unknown exception");
    EXPECT_EQ(seen[2].message, "std::runtime_error: late");
    EXPECT_EQ(seen[2].stack, "on a worker");
    for (const Entry& e : seen) EXPECT_EQ(e.type, engine::LogType::Exception);
}

}  // namespace
