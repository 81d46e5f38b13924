#include "net/NetStreamReader.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "net/CNetRecvMsgBuilder.h"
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
    ++_resets;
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

    const uint64_t resets = _resets;
    if (_currentBuffer.length() == 0) {
        // Nothing waiting: decode straight from the arrival and keep only its incomplete tail.
        const std::size_t used = consume(bytes, count);
        if (_resets == resets && !_broken && used < count) {
            _currentBuffer.write(bytes, used, count - used);
        }
    } else {
        _currentBuffer.setPosition(_currentBuffer.length());
        _currentBuffer.write(bytes, 0, count);
        const std::size_t used = consume(_currentBuffer.buffer().data(), _currentBuffer.length());
        if (_resets == resets && !_broken && used > 0) {
            // One move of the tail per arrival, however many frames it held.
            const std::size_t rest = _currentBuffer.length() - used;
            uint8_t* base = _currentBuffer.buffer().data();
            std::memmove(base, base + used, rest);
            _currentBuffer.setLength(rest);
            _currentBuffer.setPosition(rest);
        }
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
    const uint64_t resets = _resets;
    std::size_t pos = 0;
    while (size - pos >= 2) {
        const int32_t length = static_cast<int16_t>(Bits::loadU16(data + pos));
        if (length < MIN_FRAME_LENGTH || length > MAX_FRAME_LENGTH) {
            breakStream(length);
            return size;
        }
        if (size - pos - 2 < static_cast<std::size_t>(length)) break;  // wait for the rest
        const uint8_t* frame = data + pos + 2;
        const uint8_t flag = frame[0];
        const int32_t msgId = static_cast<int16_t>(Bits::loadU16(frame + 1));
        _msgContent.Clear();
        bool whole = true;
        if (flag == 1) {
            if (length < MIN_ZIP_FRAME_LENGTH) {
                breakStream(length);
                return size;
            }
            const uint16_t declared = Bits::loadU16(frame + 3);
            // frame[5..6] repeats the member's length, which the frame length already gives.
            std::size_t inflated = 0;
            const auto result = ZipUtil::uncompress(
                {frame + 7, static_cast<std::size_t>(length - 7)}, 0,
                static_cast<std::size_t>(length - 7), _msgContent, declared, &inflated);
            if (result == ZipUtil::Inflate::BadData) {
                engine::Log::error("The uncompress data error {}: not a valid gzip member", msgId);
                whole = false;
            } else if (result == ZipUtil::Inflate::TooLong || inflated != declared) {
                // A member that overruns the declared length stops one byte past it.
                engine::Log::error("The uncompress data length error {} {} {}", msgId, inflated,
                                   declared);
                whole = false;
            }
        } else {
            _msgContent.write(frame, 3, static_cast<std::size_t>(length - 3));
        }
        pos += 2 + static_cast<std::size_t>(length);
        if (whole) {
            deliver(msgId);
            if (_resets != resets) return pos;  // a handler reset the reader
        }
    }
    return pos;
}

void NetStreamReader::deliver(int32_t msgId) {
    if (_handleMessage == nullptr) return;
    try {
        _handleMessage->HandleMessage(msgId, 0, _msgContent);
    } catch (const std::exception& e) {
        engine::Log::error("Handling message {} failed: {}", msgId, e.what());
    } catch (...) {
        engine::Log::error("Handling message {} failed: unknown failure", msgId);
    }
}

}  // namespace net
