#include "script/LuaMsgHelper.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "foundation/CommonUtils.h"
#include "script/LuaNetFront.h"

namespace script {

void LuaMsgImplement::transferData(int32_t msgID, std::span<const uint8_t> data) {
    foundation::CommonUtils::CallMethod(
        "Network", "OnDispatch",
        {int64_t{msgID}, ScriptBytes{std::vector<uint8_t>(data.begin(), data.end())}});
}

namespace {

void writeBigEndian(net::MemoryStreamEx& stream, uint64_t value, int bytes) {
    uint8_t out[8];
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    stream.write(out, 0, static_cast<std::size_t>(bytes));
}

}  // namespace

// A field of `bytes` takes a value of its signed or its unsigned range; any other value would
// reach the server cut to its low bits.
void LuaStreamWriter::writeField(const char* operation, int64_t value, int bytes) {
    checkOpen(operation);
    const int bits = 8 * bytes;
    if (bits < 64) {
        const int64_t lowest = -(int64_t{1} << (bits - 1));
        const int64_t highest = (int64_t{1} << bits) - 1;
        if (value < lowest || value > highest)
            throw std::out_of_range(
                fmt::format("{}: {} fits no field of {} bits", operation, value, bits));
    }
    writeBigEndian(m_Buffer, static_cast<uint64_t>(value), bytes);
}

void LuaStreamWriter::checkOpen(const char* operation) const {
    if (reset_)
        throw std::logic_error(
            fmt::format("{}: the writer was reset; a new writer takes the "
                        "next message",
                        operation));
}

void LuaStreamWriter::writeByte(int64_t value) {
    writeField("writeByte", value, 1);
}

void LuaStreamWriter::writeInt16(int64_t value) {
    writeField("writeInt16", value, 2);
}

void LuaStreamWriter::writeInt32(int64_t value) {
    writeField("writeInt32", value, 4);
}

void LuaStreamWriter::writeInt64(int64_t value) {
    writeField("writeInt64", value, 8);
}

void LuaStreamWriter::writeStr(const std::string& value) {
    checkOpen("writeStr");
    if (value.size() > 0xffff) throw std::length_error("writeStr: more than 65535 bytes");
    writeBigEndian(m_Buffer, value.size(), 2);
    m_Buffer.write(reinterpret_cast<const uint8_t*>(value.data()), 0, value.size());
}

void LuaStreamWriter::writteStringLong(const std::string& value) {
    int64_t parsed = 0;
    const char* end = value.data() + value.size();
    const auto r = std::from_chars(value.data(), end, parsed);
    if (value.empty() || r.ec != std::errc() || r.ptr != end)
        throw std::invalid_argument("writteStringLong: not a decimal 64-bit integer: " + value);
    writeInt64(parsed);
}

std::vector<uint8_t> LuaStreamWriter::getBytes() const {
    return m_Buffer.toArray();
}

void LuaStreamWriter::Reset() {
    m_Buffer = net::MemoryStreamEx();
    reset_ = true;
}

void LuaMsgHelper::transferDataToLua(int32_t msgID, std::span<const uint8_t> data) {
    LuaMsgImplement().transferData(msgID, data);
}

void LuaMsgHelper::connectToLoginServer(const std::string& ip, uint32_t port) {
    if (auto front = LuaNetFront::Implement()) front->connectToGameServer(ip, port);
}

bool LuaMsgHelper::sendBinMsgData2(int32_t msgID, const LuaStreamWriter& data) {
    auto front = LuaNetFront::Implement();
    if (!front) return false;
    const std::vector<uint8_t> body = data.getBytes();
    return front->SendBinMessage(msgID, body);
}

bool LuaMsgHelper::sendEmptyMsgData(int32_t msgID) {
    auto front = LuaNetFront::Implement();
    return front ? front->SendNetEmptyMessage(msgID) : false;
}

void LuaMsgHelper::beginHeartBeat() {
    if (auto front = LuaNetFront::Implement()) front->beginHeartBeat();
}

}  // namespace script
