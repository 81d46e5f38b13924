/*
 * write, setLength and reserve call own() before they touch the buffer, so borrowed bytes are read
 * but not written. From then on begin_ equals data_.data(), and ensureCapacity keeps it so when
 * growth moves the buffer. data_.size() serves as the capacity, while length_ marks how much of it
 * counts.
 */
#include "net/MemoryStreamEx.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace net {

void MemoryStreamEx::ensureCapacity(std::size_t needed) {
    if (needed <= data_.size()) return;
    // With 256 bytes held and 300 needed, the buffer grows to 512.
    data_.resize(std::max({needed, data_.size() * 2, std::size_t{256}}));
    begin_ = data_.data();
}

MemoryStreamEx::MemoryStreamEx(const MemoryStreamEx& other)
    : data_(other.borrowed() ? std::vector<uint8_t>(other.begin_, other.begin_ + other.length_)
                             : other.data_),
      begin_(data_.data()),
      length_(other.length_),
      position_(other.position_) {}

MemoryStreamEx::MemoryStreamEx(MemoryStreamEx&& other) noexcept
    : data_(std::move(other.data_)),
      begin_(other.begin_),
      length_(other.length_),
      position_(other.position_) {
    other.Clear();
}

MemoryStreamEx& MemoryStreamEx::operator=(MemoryStreamEx&& other) noexcept {
    if (this != &other) {
        // Asked before the move, since borrowed() compares begin_ with data_.data(), which the
        // move changes.
        const bool borrowing = other.borrowed();
        data_ = std::move(other.data_);
        begin_ = borrowing ? other.begin_ : data_.data();
        length_ = other.length_;
        position_ = other.position_;
        other.Clear();
    }
    return *this;
}

MemoryStreamEx& MemoryStreamEx::operator=(const MemoryStreamEx& other) {
    if (this != &other) {
        MemoryStreamEx copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void MemoryStreamEx::ownBorrowed() {
    const uint8_t* from = begin_;
    // Ends the borrowing even when ensureCapacity finds room and returns early. memmove also copes
    // with a borrowed range inside the own buffer, which needs no growth.
    begin_ = data_.data();
    ensureCapacity(length_);
    if (length_ > 0) std::memmove(data_.data(), from, length_);
}

void MemoryStreamEx::reserve(std::size_t capacity) {
    own();
    ensureCapacity(capacity);
}

void MemoryStreamEx::write(const uint8_t* bytes, std::size_t offset, std::size_t count) {
    own();
    const std::size_t end = position_ + count;
    ensureCapacity(end);
    // A position set beyond the length leaves a gap that must read as zero, whatever an
    // earlier, longer content left in the spare buffer.
    if (position_ > length_) std::memset(data_.data() + length_, 0, position_ - length_);
    if (count > 0) std::memcpy(data_.data() + position_, bytes + offset, count);
    position_ = end;
    // Overwriting inside the content keeps the length: at length 10, position 2 and count 3 give
    // position 5, length 10.
    length_ = std::max(length_, end);
}

void MemoryStreamEx::writeByte(uint8_t value) {
    write(&value, 0, 1);
}

void MemoryStreamEx::setLength(std::size_t length) {
    own();
    if (length > length_) {
        ensureCapacity(length);
        std::memset(data_.data() + length_, 0, length - length_);
    }
    length_ = length;
    position_ = std::min(position_, length_);
}

}  // namespace net
