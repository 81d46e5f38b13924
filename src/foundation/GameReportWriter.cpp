#include "foundation/GameReportWriter.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace foundation {
namespace {

struct ReportState {
    std::vector<uint8_t> m_writer;  // the report's bytes
    std::string FileDir;
};

ReportState& state() {
    return engine::Runtime::current().singleton<ReportState>();
}

std::string localStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       millis.count());
}

}  // namespace

std::string& GameReportWriter::FileDir() {
    return state().FileDir;
}

const std::vector<uint8_t>& GameReportWriter::bytes() {
    return state().m_writer;
}

void GameReportWriter::begin() {
    state().m_writer.clear();
}

void GameReportWriter::writeInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    auto& w = state().m_writer;
    w.insert(w.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                       static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void GameReportWriter::writeShort(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    auto& w = state().m_writer;
    w.insert(w.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void GameReportWriter::writeByte(uint8_t value) {
    state().m_writer.push_back(value);
}

void GameReportWriter::writeString(std::string_view text) {
    writeShort(static_cast<int16_t>(static_cast<uint16_t>(text.size())));
    auto& w = state().m_writer;
    w.insert(w.end(), text.begin(), text.end());
}

std::string GameReportWriter::end() {
    namespace fs = std::filesystem;
    ReportState& s = state();
    struct Empty {
        std::vector<uint8_t>& bytes;
        ~Empty() { bytes.clear(); }
    } empty{s.m_writer};
    if (s.FileDir.empty()) {
        engine::Log::error("GameReportWriter: no report folder is set; report of {} bytes dropped",
                           s.m_writer.size());
        return {};
    }
    const std::string stamp = localStamp();
    fs::path path = fs::path(s.FileDir) / stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(path, ec); ++n) {
        path = fs::path(s.FileDir) / fmt::format("{}-{}", stamp, n);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(s.m_writer.data()),
              static_cast<std::streamsize>(s.m_writer.size()));
    out.close();
    if (!out) {
        engine::Log::error("GameReportWriter: cannot write {}", path.string());
        return {};
    }
    return path.string();
}

}  // namespace foundation
