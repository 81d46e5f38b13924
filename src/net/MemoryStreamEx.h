#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace net {

// A growable in-memory byte stream. Message bodies are packed into it and frames are
// assembled in it. Only the first length() bytes are meaningful; the buffer behind them is
// spare capacity that is kept across Clear() so that a reused stream stops allocating.
//
// A stream may also read bytes it does not own, in place (borrow): the frame reader hands
// each plain message body to its handler that way instead of copying it. Whatever changes
// such a stream first copies the bytes into a buffer of its own.
//
// No lock of its own: a stream shared between threads is locked by its owner.
class MemoryStreamEx {
public:
    MemoryStreamEx() = default;
    // A copy owns its bytes, also the copy of a stream that borrows them.
    MemoryStreamEx(const MemoryStreamEx& other);
    MemoryStreamEx& operator=(const MemoryStreamEx& other);
    MemoryStreamEx(MemoryStreamEx&& other) noexcept;
    MemoryStreamEx& operator=(MemoryStreamEx&& other) noexcept;

    // Writes `count` bytes of `bytes` from `offset` at the position, moving the position past
    // them and growing the length as needed. Bytes between the old length and a position
    // set beyond it read as zero.
    void write(const uint8_t* bytes, std::size_t offset, std::size_t count);
    void write(std::span<const uint8_t> bytes) { write(bytes.data(), 0, bytes.size()); }
    void writeByte(uint8_t value);

    std::size_t length() const { return length_; }
    // Shrinks or grows the meaningful bytes (growth reads as zero); a position beyond the new
    // length moves back to it. setLength(0) is Clear().
    void setLength(std::size_t length);

    std::size_t position() const { return position_; }
    void setPosition(std::size_t position) { position_ = position; }

    // The raw buffer, without copying: only its first length() bytes are meaningful.
    std::span<const uint8_t> buffer() const {
        return {begin_, borrowed() ? length_ : data_.size()};
    }
    std::span<uint8_t> buffer() {
        own();
        return {data_.data(), data_.size()};
    }
    // The length() meaningful bytes, without copying.
    std::span<const uint8_t> bytes() const { return {begin_, length_}; }
    // A copy of exactly the length() meaningful bytes.
    std::vector<uint8_t> toArray() const { return {begin_, begin_ + length_}; }

    std::size_t capacity() const { return data_.size(); }
    void reserve(std::size_t capacity);

    // Empties the stream: length and position 0. The buffer is kept.
    void Clear() {
        begin_ = data_.data();
        length_ = 0;
        position_ = 0;
    }

    // Makes the stream read `count` bytes at `bytes` in place, at position 0, as long as
    // they stay where they are; the stream's own buffer is kept for later.
    void borrow(const uint8_t* bytes, std::size_t count) {
        begin_ = bytes;
        length_ = count;
        position_ = 0;
    }

private:
    bool borrowed() const { return begin_ != data_.data(); }
    // Copies borrowed bytes into the stream's own buffer, before anything changes them.
    void own() {
        if (borrowed()) ownBorrowed();
    }
    void ownBorrowed();
    void ensureCapacity(std::size_t needed);

    std::vector<uint8_t> data_;
    // Where the bytes are read: the buffer, or borrowed ones.
    const uint8_t* begin_ = nullptr;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
};

}  // namespace net
