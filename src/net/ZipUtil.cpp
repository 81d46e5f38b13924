#include "net/ZipUtil.h"

#include <libdeflate.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace net::Utils {
namespace {

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

struct ZipState {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(ZipUtil::BUFFER_SIZE);
};

ZipState& state() {
    thread_local ZipState s;
    return s;
}

}  // namespace

void ZipUtil::compress(std::span<const uint8_t> bytes, MemoryStreamEx& output) {
    auto& s = state();
    if (!s.compressor) {
        s.compressor.reset(libdeflate_alloc_compressor(COMPRESSION_LEVEL));
        if (!s.compressor) throw std::bad_alloc();
    }
    const std::size_t bound = libdeflate_gzip_compress_bound(s.compressor.get(), bytes.size());
    if (s.m_buffer.size() < bound) s.m_buffer.resize(bound);
    const std::size_t n = libdeflate_gzip_compress(s.compressor.get(), bytes.data(), bytes.size(),
                                                   s.m_buffer.data(), s.m_buffer.size());
    // The bound is libdeflate's own worst case, so the member always fits.
    if (n == 0) throw std::logic_error("gzip member larger than its bound");
    output.write(s.m_buffer.data(), 0, n);
}

ZipUtil::Inflate ZipUtil::uncompress(std::span<const uint8_t> bytes, std::size_t offset,
                                     std::size_t length, MemoryStreamEx& output,
                                     std::size_t maxLength, std::size_t* inflated) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw std::out_of_range("uncompress range passes the end of the bytes");
    }
    auto& s = state();
    if (!s.decompressor) {
        s.decompressor.reset(libdeflate_alloc_decompressor());
        if (!s.decompressor) throw std::bad_alloc();
    }
    // One byte of room beyond the limit tells a member that is exactly maxLength long from
    // one that overruns it; decoding never goes further than that.
    const std::size_t room = maxLength + 1;
    if (s.m_buffer.size() < room) s.m_buffer.resize(room);
    std::size_t actual = 0;
    const auto result = libdeflate_gzip_decompress(s.decompressor.get(), bytes.data() + offset,
                                                   length, s.m_buffer.data(), room, &actual);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE ||
        (result == LIBDEFLATE_SUCCESS && actual > maxLength)) {
        if (inflated) *inflated = room;
        return Inflate::TooLong;
    }
    if (result != LIBDEFLATE_SUCCESS) {
        if (inflated) *inflated = 0;
        return Inflate::BadData;
    }
    output.write(s.m_buffer.data(), 0, actual);
    if (inflated) *inflated = actual;
    return Inflate::Done;
}

ZipUtil::Inflate ZipUtil::uncompress(const MemoryStreamEx& input, MemoryStreamEx& output,
                                     std::size_t maxLength, std::size_t* inflated) {
    return uncompress(input.bytes(), 0, input.length(), output, maxLength, inflated);
}

}  // namespace net::Utils
