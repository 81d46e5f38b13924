#pragma once

// Writes the faults of a hostile web server into an answer of the local servers: bodies
// without an end, longer than they announce or stopping halfway. Every loop ends by itself:
// an endless body at 1 GiB, a stall after 30 s, either of them as soon as the client goes
// away or the server stops (`stopping`).

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "peer/HostileAnswer.h"

namespace peer {

inline void answerHostile(HostileAnswer answer, std::shared_ptr<std::string> bytes,
                          const std::atomic<bool>& stopping, const char* contentType,
                          httplib::Response& res) {
    switch (answer) {
        case HostileAnswer::Chunked:
            res.set_chunked_content_provider(
                contentType, [bytes](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= bytes->size()) {
                        sink.done();
                        return true;
                    }
                    sink.write(bytes->data() + offset,
                               std::min<std::size_t>(4096, bytes->size() - offset));
                    return true;
                });
            break;
        case HostileAnswer::Endless:
            // Pieces of at least 64 KiB: the bytes repeated (zeros when there are none).
            if (bytes->empty()) bytes->assign(1, '\0');
            for (const std::string one = *bytes; bytes->size() < 65536;) *bytes += one;
            res.set_chunked_content_provider(
                contentType, [&stopping, bytes](std::size_t offset, httplib::DataSink& sink) {
                    constexpr std::size_t kBound = std::size_t{1} << 30;
                    if (stopping.load() || offset >= kBound || !sink.is_writable()) return false;
                    return sink.write(bytes->data(), bytes->size());
                });
            break;
        case HostileAnswer::Overlong:
            res.set_content_provider(
                bytes->size(), contentType,
                [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset > 0) return false;
                    const std::string twice = *bytes + *bytes;
                    sink.write(twice.data(), twice.size());
                    return true;
                });
            break;
        case HostileAnswer::StallMidway:
            res.set_content_provider(
                bytes->size(), contentType,
                [&stopping, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    const std::size_t half = bytes->size() / 2;
                    if (offset < half) {
                        sink.write(bytes->data() + offset, half - offset);
                        return true;
                    }
                    for (int i = 0; i < 3000 && !stopping.load() && sink.is_writable(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    return false;
                });
            break;
    }
}

}  // namespace peer
