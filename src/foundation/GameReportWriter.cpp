#include "foundation/GameReportWriter.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace foundation {

std::string GameReportWriter::FileDir;
std::vector<uint8_t> GameReportWriter::m_writer;

void GameReportWriter::begin() {
    m_writer.clear();
}

void GameReportWriter::writeInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    m_writer.insert(m_writer.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                     static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void GameReportWriter::writeShort(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    m_writer.insert(m_writer.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void GameReportWriter::writeByte(uint8_t value) {
    m_writer.push_back(value);
}

void GameReportWriter::writeString(std::string_view text) {
    writeShort(static_cast<int16_t>(static_cast<uint16_t>(text.size())));
    m_writer.insert(m_writer.end(), text.begin(), text.end());
}

namespace {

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

std::string GameReportWriter::end() {
    namespace fs = std::filesystem;
    struct Empty {
        ~Empty() { m_writer.clear(); }
    } empty;
    if (FileDir.empty()) {
        engine::Log::error("GameReportWriter: no report folder is set; report of {} bytes dropped",
                           m_writer.size());
        return {};
    }
    const std::string stamp = localStamp();
    fs::path path = fs::path(FileDir) / stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(path, ec); ++n)
        path = fs::path(FileDir) / fmt::format("{}-{}", stamp, n);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_writer.data()),
              static_cast<std::streamsize>(m_writer.size()));
    out.close();
    if (!out) {
        engine::Log::error("GameReportWriter: cannot write {}", path.string());
        return {};
    }
    return path.string();
}

}  // namespace foundation
