#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "net/QVNetworkBitConverter.h"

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
    uint8_t readInt8() { return *take(1); }
    int16_t readInt16() { return static_cast<int16_t>(QVNetworkBitConverter::loadU16(take(2))); }
    int32_t readInt32() { return static_cast<int32_t>(QVNetworkBitConverter::loadU32(take(4))); }
    int64_t readInt64() { return static_cast<int64_t>(QVNetworkBitConverter::loadU64(take(8))); }
    float readFloat() { return std::bit_cast<float>(QVNetworkBitConverter::loadU32(take(4))); }
    // A float that the world applies as a position or a direction: one that is not a finite
    // number (NaN or an infinity) throws WireReadError, so the message is not offered.
    float readFiniteFloat() {
        const float value = readFloat();
        if (!std::isfinite(value)) [[unlikely]]
            failNotFinite(value);
        return value;
    }
    std::string readStr();
    // The text readStr would give, as a view: of the body's bytes when they are plain ASCII,
    // else of a decoded copy the reader keeps until its next readText. Fails as readStr does.
    std::string_view readText() {
        const std::string_view bytes = readStrBytes();
        if (QVNetworkBitConverter::isAscii(bytes)) [[likely]]
            return bytes;
        return decodeText(bytes);
    }
    // The bytes of a string as they stand in the body, not decoded; they live as long as the
    // body. Fails as readStr does.
    std::string_view readStrBytes() {
        const uint8_t* head = take(2);
        const int16_t count = static_cast<int16_t>(QVNetworkBitConverter::loadU16(head));
        if (count < 0 || count > static_cast<int64_t>(m_buffer.size()) - m_pos) [[unlikely]] {
            failStr(count);
        }
        m_pos += count;
        return {reinterpret_cast<const char*>(head + 2), static_cast<size_t>(count)};
    }
    // The int64's decimal text, for ids passed on as text.
    std::string readInt64String();
    // Skips n bytes; a later read past the end fails.
    void increasePos(int32_t n);
    // Throws WireReadError unless `count` entries of at least `entryBytes` each fit the bytes
    // left. Every count read from a body is checked so before anything is made for its
    // entries, so a short body cannot make a list larger than the body could hold.
    void checkCount(int64_t count, int64_t entryBytes, std::string_view what) const;

    // A run of fixed-width fields whose bytes were checked to lie in the body once, as a
    // whole: read in the same wire forms, without a range check per field.
    class FixedFields {
    public:
        uint8_t readInt8() { return *p_++; }
        int16_t readInt16() {
            return static_cast<int16_t>(QVNetworkBitConverter::loadU16(step(2)));
        }
        int32_t readInt32() {
            return static_cast<int32_t>(QVNetworkBitConverter::loadU32(step(4)));
        }
        int64_t readInt64() {
            return static_cast<int64_t>(QVNetworkBitConverter::loadU64(step(8)));
        }
        float readFloat() { return std::bit_cast<float>(QVNetworkBitConverter::loadU32(step(4))); }
        void skip(int32_t n) { p_ += n; }

    private:
        friend class ZXStreamReader;
        explicit FixedFields(const uint8_t* p) : p_(p) {}
        const uint8_t* step(int32_t n) {
            const uint8_t* at = p_;
            p_ += n;
            return at;
        }
        const uint8_t* p_;
    };
    // The next `width` bytes as fixed fields, the position moved behind them. Fails as a read
    // of that width would, reading nothing.
    FixedFields fixedFields(int32_t width) { return FixedFields(take(width)); }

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
    // The range check inline, the failure out of line: these run for every field.
    const uint8_t* take(int32_t width) {
        const int64_t size = static_cast<int64_t>(m_buffer.size());
        if (m_pos < 0 || m_pos > size || width > size - m_pos) [[unlikely]] {
            failRead(m_pos, width);
        }
        const uint8_t* p = m_buffer.data() + m_pos;
        m_pos += width;
        return p;
    }
    [[noreturn]] void failRead(int64_t start, int64_t width) const;
    [[noreturn]] void failNotFinite(float value) const;
    // A string count read just before the position that is negative or passes the end: the
    // position goes back to the count.
    [[noreturn]] void failStr(int16_t count);
    // readText of bytes that are not plain ASCII.
    std::string_view decodeText(std::string_view bytes);

    std::span<const uint8_t> m_buffer;
    int32_t m_pos = 0;
    std::string m_text;  // the last text readText decoded
};

}  // namespace net::Utils
