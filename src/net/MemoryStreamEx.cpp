#include "net/MemoryStreamEx.h"

#include <algorithm>
#include <cstring>

namespace net {

void MemoryStreamEx::ensureCapacity(std::size_t needed) {
    if (needed <= data_.size()) return;
    data_.resize(std::max({needed, data_.size() * 2, std::size_t{256}}));
}

void MemoryStreamEx::reserve(std::size_t capacity) {
    ensureCapacity(capacity);
}

void MemoryStreamEx::write(const uint8_t* bytes, std::size_t offset, std::size_t count) {
    const std::size_t end = position_ + count;
    ensureCapacity(end);
    // A position set beyond the length leaves a gap that must read as zero, whatever an
    // earlier, longer content left in the spare buffer.
    if (position_ > length_) std::memset(data_.data() + length_, 0, position_ - length_);
    if (count > 0) std::memcpy(data_.data() + position_, bytes + offset, count);
    position_ = end;
    length_ = std::max(length_, end);
}

void MemoryStreamEx::writeByte(uint8_t value) {
    write(&value, 0, 1);
}

void MemoryStreamEx::setLength(std::size_t length) {
    if (length > length_) {
        ensureCapacity(length);
        std::memset(data_.data() + length_, 0, length - length_);
    }
    length_ = length;
    position_ = std::min(position_, length_);
}

}  // namespace net
