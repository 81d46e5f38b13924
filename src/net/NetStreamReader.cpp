#include "net/NetStreamReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "net/QVNetworkBitConverter.h"
#include "net/ZipUtil.h"

namespace net {

using Bits = QVNetworkBitConverter;
using Utils::ZipUtil;

namespace {

// Four bytes as they lie, in the host's order.
uint32_t loadWord(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

constexpr uint32_t firstThree(uint8_t a, uint8_t b, uint8_t c) {
    return std::bit_cast<uint32_t>(std::array<uint8_t, 4>{a, b, c, 0});
}

// The high byte of a frame's length and its flag, in a word loaded with loadWord: both 0 in a
// plain frame shorter than 258 bytes.
constexpr uint32_t kHighAndFlag = firstThree(0xFF, 0, 0xFF);

// A frame's length field: an int16, so a field of 0x8000 or more is a negative length. It
// counts the bytes after it (flag, id and body). Frames shorter than 258 bytes, most of what
// the server sends, have a high byte of 0: read by its low byte alone, the next frame's place
// waits on one byte load and one add, and the high byte is only tested beside them. The length
// comes as wide as a pointer, so that no widening lies between the load and the add; a wide
// one is put together from the two bytes already read, not loaded again.
std::ptrdiff_t frameLength(const uint8_t* frame) {
    const std::ptrdiff_t low = frame[1];
    const std::ptrdiff_t high = frame[0];
    if (high == 0) [[likely]]
        return low;
    return static_cast<int16_t>(high * 256 + low);
}

// Whether `count` bytes from `from` lie before `end`, compared as addresses beside the add
// that finds the next frame's place.
bool within(const uint8_t* from, std::ptrdiff_t count, std::uintptr_t end) {
    return reinterpret_cast<std::uintptr_t>(from) + static_cast<std::uintptr_t>(count) <= end;
}

// The most bytes a frame with a high length byte of 0 takes, its length field included.
constexpr std::size_t kShortFrameMost = 2 + 255;

// The id of the message in the frame at `frame`.
int32_t messageId(const uint8_t* frame) {
    return static_cast<int16_t>(Bits::loadU16(frame + 3));
}

bool acceptedLength(std::ptrdiff_t length) {
    return length >= NetStreamReader::MIN_FRAME_LENGTH &&
           length <= NetStreamReader::MAX_FRAME_LENGTH;
}

}  // namespace

void NetStreamReader::Reset() {
    // The body being delivered stays as it is: a handler that resets still reads its message
    // to the end. It is emptied before the next frame anyway.
    _currentBuffer.Clear();
    _broken = false;
    _interrupted = _reading;
    _runEnds = true;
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

// The loop that walks the frames starts on a 64-byte line: where it falls otherwise follows
// from unrelated code linked before it and moves its speed by a fifth.
[[gnu::aligned(64)]] std::size_t NetStreamReader::consume(const uint8_t* data, std::size_t size) {
    // Each frame's place follows from the length before it: the loop keeps that chain as
    // short as it goes (the next place is the frame's content plus its length) and does the
    // rest beside it.
    // Each message goes to the builder as in a run: the record takes the body's stream once
    // and each message's id. It is cleared once, when the loop ends, when the builder changes
    // and before anything is logged, and takes the stream again when the loop goes on. No one
    // but the next message's handler looks at it in between. Without a builder the reader's
    // own takes the frames and drops them, so that the loop never asks.
    const auto current = [this] { return _handleMessage != nullptr ? _handleMessage : &_dropAll; };
    CNetRecvMsgBuilder* builder = current();
    builder->StartRun(_msgContent);
    _runEnds = false;
    const uint8_t* next = data;
    // Where the frames end, as an address: a frame's bounds are told by comparing addresses,
    // so that no pointer past the end is formed.
    const auto endAddress = reinterpret_cast<std::uintptr_t>(data + size);
    // A frame that starts before `wholeShort` and is shorter than 258 bytes (a high length byte
    // of 0) lies whole before the end: the loop tells such a frame's bounds by its place and
    // its length's high byte, and looks at the end only for the frames near it and the long
    // ones.
    const std::uintptr_t wholeShort = size > kShortFrameMost ? endAddress - kShortFrameMost : 0;
    // A length out of range breaks the stream, and the rest of the arrival goes with it.
    // The builder comes as it is, not as a reference to the loop's: the loop keeps it in a
    // register across the handler's call.
    const auto refuse = [this, size](CNetRecvMsgBuilder* taking, std::ptrdiff_t length) {
        taking->ClearMessage();
        breakStream(static_cast<int32_t>(length));
        return size;
    };
    while (true) {
        const uint8_t* const frame = next;
        const uint8_t* const content = frame + 2;
        // The low byte is read first: the next frame's place waits on it.
        std::ptrdiff_t length =
            reinterpret_cast<std::uintptr_t>(frame) < wholeShort ? frame[1] : -1;
        bool compressed = false;
        // A short plain frame (flag 0) is told by one test of its first word, which lies whole
        // in the arrival like the frame.
        if (length >= 0 && (loadWord(frame) & kHighAndFlag) == 0) [[likely]] {
            if (length < MIN_FRAME_LENGTH) [[unlikely]]
                return refuse(builder, length);
        } else {
            if (!within(frame, 2, endAddress)) break;
            length = frameLength(frame);
            if (!acceptedLength(length)) [[unlikely]]
                return refuse(builder, length);
            if (!within(content, length, endAddress)) break;  // wait for the rest
            compressed = frame[2] == 1;
        }
        next = content + length;
        if (compressed) [[unlikely]] {
            if (length < MIN_ZIP_FRAME_LENGTH) return refuse(builder, length);
            deliverCompressed(builder, content, length);
        } else {
            // Any other flag is a plain body, read where it lies for the length of the call.
            _msgContent.borrow(frame + 5, static_cast<std::size_t>(length) - 3);
            try {
                builder->HandleMessageInRun(messageId(frame));
            } catch (...) {
                // The id is taken back from the record, so that it need not be kept across
                // the call.
                const int32_t msgId = builder->messageInRun();
                builder->ClearMessage();
                handlerFailed(msgId);
                builder->StartRun(_msgContent);
            }
        }
        // A handler that reset the reader ends the arrival; one that handed the reader a
        // builder (or none) has the frames that follow go there.
        if (_runEnds) [[unlikely]] {
            builder->ClearMessage();
            if (_interrupted) return static_cast<std::size_t>(next - data);
            builder = current();
            builder->StartRun(_msgContent);
            _runEnds = false;
        }
    }
    builder->ClearMessage();
    return static_cast<std::size_t>(next - data);
}

// Out of line: what a compressed frame needs across its calls would otherwise take registers
// the loop keeps across the handler's call.
[[gnu::noinline]] void NetStreamReader::deliverCompressed(CNetRecvMsgBuilder* builder,
                                                          const uint8_t* content,
                                                          std::ptrdiff_t length) {
    const int32_t msgId = messageId(content - 2);
    builder->ClearMessage();
    const bool inflated = inflate(content, static_cast<int32_t>(length), msgId);
    builder->StartRun(_msgContent);
    if (!inflated) return;
    try {
        builder->HandleMessageInRun(msgId);
    } catch (...) {
        builder->ClearMessage();
        handlerFailed(msgId);
        builder->StartRun(_msgContent);
    }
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
    engine::Log::exception(fmt::format("Handling message {} failed", msgId));
}

}  // namespace net
