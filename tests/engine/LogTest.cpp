#include "engine/Log.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
