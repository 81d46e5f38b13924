#include "net/NetStreamReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "net/QVNetworkBitConverter.h"
#include "net/ZipUtil.h"

namespace net {

using Bits = QVNetworkBitConverter;
using Utils::ZipUtil;

void NetStreamReader::Reset() {
    // The body being delivered stays as it is: a handler that resets still reads its message
    // to the end. It is emptied before the next frame anyway.
    _currentBuffer.Clear();
    _broken = false;
    _interrupted = _reading;
}

bool NetStreamReader::DidReadData(const uint8_t* bytes, std::size_t count) {
    if (_reading) throw std::logic_error("NetStreamReader::DidReadData called from a handler");
    if (_broken) return false;
    if (count == 0) return true;
    _reading = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_reading};

    _interrupted = false;
    std::size_t used = 0;
    if (_currentBuffer.length() != 0) {
        // A frame waits for its rest: complete it with just the bytes it lacks, deliver it,
        // and read the rest of the arrival in place.
        const std::size_t have = _currentBuffer.length();
        if (have < 2) {
            used = std::min<std::size_t>(2 - have, count);
            _currentBuffer.write(bytes, 0, used);
            if (_currentBuffer.length() < 2) return true;
        }
        const int32_t length = static_cast<int16_t>(Bits::loadU16(_currentBuffer.bytes().data()));
        // A length out of range is met by consume at once.
        const std::size_t whole =
            length < MIN_FRAME_LENGTH || length > MAX_FRAME_LENGTH ? 2 : 2 + std::size_t(length);
        const std::size_t take = std::min(whole - _currentBuffer.length(), count - used);
        _currentBuffer.write(bytes, used, take);
        used += take;
        if (_currentBuffer.length() < whole) return true;
        consume(_currentBuffer.bytes().data(), _currentBuffer.length());
        if (_interrupted || _broken) return !_broken;
        _currentBuffer.Clear();
    }
    // Nothing waiting: decode straight from the arrival and keep only its incomplete tail.
    const std::size_t consumed = used + consume(bytes + used, count - used);
    if (!_interrupted && !_broken && consumed < count) {
        _currentBuffer.write(bytes, consumed, count - consumed);
    }
    return !_broken;
}

void NetStreamReader::breakStream(int32_t length) {
    engine::Log::error("Wrong Massage Len! Pass {}", length);
    _currentBuffer.Clear();
    _msgContent.Clear();
    _broken = true;
}

std::size_t NetStreamReader::consume(const uint8_t* data, std::size_t size) {
    // Each frame's place follows from the length of the one before: the loop keeps that
    // chain of loads as short as it can, and does the rest beside it.
    const uint8_t* next = data;
    const uint8_t* const end = data + size;
    while (end - next >= 2) {
        const uint8_t* const frame = next;
        const int32_t length = static_cast<int16_t>(Bits::loadU16(frame));
        if (length < MIN_FRAME_LENGTH || length > MAX_FRAME_LENGTH) [[unlikely]] {
            breakStream(length);
            return size;
        }
        if (static_cast<std::size_t>(end - frame) - 2 < static_cast<std::size_t>(length))
            break;  // wait for the rest
        next = frame + 2 + length;
        const int32_t msgId = static_cast<int16_t>(Bits::loadU16(frame + 3));
        if (frame[2] == 1) [[unlikely]] {
            if (length < MIN_ZIP_FRAME_LENGTH) {
                breakStream(length);
                return size;
            }
            if (!inflate(frame + 2, length, msgId)) continue;
        } else {
            // Any other flag is a plain body, read where it lies for the length of the call.
            _msgContent.borrow(frame + 5, static_cast<std::size_t>(length - 3));
        }
        deliver(msgId);
        if (_interrupted) [[unlikely]]
            break;  // a handler reset the reader
    }
    return static_cast<std::size_t>(next - data);
}

bool NetStreamReader::inflate(const uint8_t* frame, int32_t length, int32_t msgId) {
    _msgContent.Clear();
    const uint16_t declared = Bits::loadU16(frame + 3);
    // frame[5..6] repeats the member's length, which the frame length already gives.
    std::size_t inflated = 0;
    const auto result =
        ZipUtil::uncompress({frame + 7, static_cast<std::size_t>(length - 7)}, 0,
                            static_cast<std::size_t>(length - 7), _msgContent, declared, &inflated);
    if (result == ZipUtil::Inflate::BadData) {
        engine::Log::error("The uncompress data error {}: not a valid gzip member", msgId);
        return false;
    }
    if (result == ZipUtil::Inflate::TooLong || inflated != declared) {
        // A member that overruns the declared length stops one byte past it.
        engine::Log::error("The uncompress data length error {} {} {}", msgId, inflated, declared);
        return false;
    }
    return true;
}

void NetStreamReader::handlerFailed(int32_t msgId) {
    try {
        throw;
    } catch (const std::exception& e) {
        engine::Log::error("Handling message {} failed: {}", msgId, e.what());
    } catch (...) {
        engine::Log::error("Handling message {} failed: unknown failure", msgId);
    }
}

}  // namespace net
