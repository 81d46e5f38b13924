#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace net::Utils {

// Reads the fields of one message body in the wire forms: integers most significant byte
// first, floats as their bit pattern most significant byte first, strings as an int16 byte
// count and that many UTF-8 bytes. A read that would pass the end of the body, or a string
// with a negative count, throws WireReadError and leaves the position where it was.
//
// The body is not owned: it must outlive the reader. Main thread only.
class ZXStreamReader {
public:
    ZXStreamReader() = default;
    explicit ZXStreamReader(std::span<const uint8_t> buffer, int32_t pos = 0) {
        setBuffer(buffer, pos);
    }

    void setBuffer(std::span<const uint8_t> buffer, int32_t pos) {
        m_buffer = buffer;
        m_pos = pos;
    }

    // The byte as 0..255, despite the name.
    uint8_t readInt8();
    int16_t readInt16();
    int32_t readInt32();
    int64_t readInt64();
    float readFloat();
    std::string readStr();
    // The int64's decimal text, for ids passed on as text.
    std::string readInt64String();
    // Skips n bytes; a later read past the end fails.
    void increasePos(int32_t n);

    void read(uint8_t& value) { value = readInt8(); }
    void read(int16_t& value) { value = readInt16(); }
    void read(int32_t& value) { value = readInt32(); }
    void read(int64_t& value) { value = readInt64(); }
    void read(std::string& value) { value = readStr(); }

    int32_t position() const { return m_pos; }
    // The bytes from the position to the end of the body; 0 while the position stands
    // outside the body (after a skip past either end).
    int64_t remaining() const {
        const int64_t size = static_cast<int64_t>(m_buffer.size());
        return m_pos < 0 || m_pos > size ? 0 : size - m_pos;
    }

private:
    const uint8_t* take(int32_t width);

    std::span<const uint8_t> m_buffer;
    int32_t m_pos = 0;
};

}  // namespace net::Utils
