#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/MemoryStreamEx.h"
#include "script/ScriptMsgHelper.h"

namespace script {

// Hands each received message to the script function Network.OnDispatch as the message id
// and a byte string of exactly the body's bytes.
class LuaMsgImplement : public ScriptMsgImplement {
public:
    void transferData(int32_t msgID, std::span<const uint8_t> data) override;
};

// The scripts' writer of a message body: big-endian integers and strings with a 16-bit byte
// count, as the native body codec writes them. A value that does not fit is an error for
// the calling script and writes nothing: an integer field takes the values of its signed or
// its unsigned range (a byte -128..255) and nothing else (std::out_of_range). After Reset the
// writer takes no further writes (std::logic_error); a new writer serves the next message.
class LuaStreamWriter {
public:
    void writeByte(int64_t value);
    void writeInt16(int64_t value);
    void writeInt32(int64_t value);
    void writeInt64(int64_t value);
    // The UTF-8 byte count as 16 bits, then the bytes; more than 65,535 bytes is an error
    // (std::length_error).
    void writeStr(const std::string& value);
    // Decimal text of a signed 64-bit integer, written as writeInt64; other text is an error
    // (std::invalid_argument).
    void writteStringLong(const std::string& value);
    // Exactly the bytes written (none after Reset).
    std::vector<uint8_t> getBytes() const;
    void Reset();

private:
    void writeField(const char* operation, int64_t value, int bytes);
    void checkOpen(const char* operation) const;

    net::MemoryStreamEx m_Buffer;
    bool reset_ = false;
};

// The scripts' message calls (static, no state).
class LuaMsgHelper {
public:
    static void transferDataToLua(int32_t msgID, std::span<const uint8_t> data);
    static void connectToLoginServer(const std::string& ip, uint32_t port);
    static bool sendBinMsgData2(int32_t msgID, const LuaStreamWriter& data);
    static bool sendEmptyMsgData(int32_t msgID);
    static void beginHeartBeat();
};

}  // namespace script
