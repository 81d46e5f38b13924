#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/MemoryStreamEx.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"
#include "net/WireReadError.h"
#include "net/ZXStreamReader.h"
#include "net/ZipUtil.h"

namespace {

using net::CNetRecvMsg;
using net::MemoryStreamEx;
using Bytes = std::vector<uint8_t>;

struct Message {
    int32_t id;
    Bytes body;
    bool operator==(const Message&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "{id " << m.id << ", " << m.body.size() << " bytes}";
}

// Compressible bytes: words from a small vocabulary.
Bytes text(std::size_t n, unsigned seed = 1) {
    static const char* words[] = {"sword ", "shield ", "potion ", "dragon ", "gold ", "hero "};
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        const char* w = words[rng() % std::size(words)];
        for (const char* p = w; *p && out.size() < n; ++p) out.push_back(static_cast<uint8_t>(*p));
    }
    return out;
}

// Incompressible bytes.
Bytes noise(std::size_t n, unsigned seed = 2) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes be16(int32_t v) {
    return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// A frame put together by hand, for lengths and flags the writer never makes.
Bytes rawFrame(int32_t length, uint8_t flag, int32_t id, const Bytes& rest) {
    return cat({be16(length), {flag}, be16(id), rest});
}

Bytes gzipMember(const Bytes& body) {
    MemoryStreamEx out;
    net::Utils::ZipUtil::compress(body, out);
    return out.toArray();
}

Bytes zipFrame(int32_t id, int32_t declared, const Bytes& member) {
    const auto n = static_cast<int32_t>(member.size());
    return rawFrame(n + 7, 1, id, cat({be16(declared), be16(n), member}));
}

// A reader wired to a recording handler.
struct Harness {
    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    std::vector<Message> got;
    std::function<void(const CNetRecvMsg&)> before;  // runs before a message is recorded

    Harness() {
        builder.HandleDelegate([this](const CNetRecvMsg& m) { take(m); });
        reader.HandleMessage(&builder);
    }
    void take(const CNetRecvMsg& m) {
        if (before) before(m);
        got.push_back({m.m_nMsgID, m.m_DataMsg->toArray()});
    }
    bool feed(const Bytes& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        to = std::min(to, b.size());
        return reader.DidReadData(b.data() + from, to - from);
    }
};

// Every message of the stream arrives in order wherever the stream is cut into two arrivals
// (at 0 and at the end: one arrival), and nothing is left waiting.
void expectWholeAtEveryCut(const Bytes& stream, const std::vector<Message>& sent) {
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        Harness h;
        ASSERT_TRUE(h.feed(stream, 0, cut));
        ASSERT_TRUE(h.feed(stream, cut));
        ASSERT_EQ(h.got, sent) << "cut at " << cut;
        ASSERT_EQ(h.reader.pending(), 0u);
    }
}

class FrameReader : public ::testing::Test, public Harness {
protected:
    net::NetStreamWriter writer;
    Bytes frame(int32_t id, const Bytes& body) { return writer.MakeStream(id, body); }
};

TEST(FrameWriter, GoldenFrames) {
    net::NetStreamWriter w;
    EXPECT_EQ(w.MakeStream(513, static_cast<const MemoryStreamEx*>(nullptr)),
              (Bytes{0x00, 0x03, 0x00, 0x02, 0x01}));
    MemoryStreamEx empty;
    EXPECT_EQ(w.MakeStream(513, &empty), (Bytes{0x00, 0x03, 0x00, 0x02, 0x01}));
    MemoryStreamEx abc;
    abc.write(Bytes{'a', 'b', 'c'});
    EXPECT_EQ(w.MakeStream(0x0102, &abc), (Bytes{0x00, 0x06, 0x00, 0x01, 0x02, 'a', 'b', 'c'}));
    EXPECT_EQ(w.MakeStream(-15135, Bytes{}), (Bytes{0x00, 0x03, 0x00, 0xC4, 0xE1}));
    EXPECT_EQ(w.MakeStream(40000, Bytes{}), (Bytes{0x00, 0x03, 0x00, 0x9C, 0x40}));

    const Bytes plain = w.MakeStream(7, text(2048));
    ASSERT_EQ(plain.size(), 2048u + 5u);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 5), (Bytes{0x08, 0x03, 0x00, 0x00, 0x07}));

    const Bytes zipped = w.MakeStream(7, text(2049));
    ASSERT_GT(zipped.size(), 11u);
    const auto memberLength = static_cast<int32_t>(zipped.size() - 9);
    EXPECT_EQ(Bytes(zipped.begin(), zipped.begin() + 9),
              cat({be16(memberLength + 7), {0x01, 0x00, 0x07}, be16(2049), be16(memberLength)}));
    EXPECT_EQ(zipped[9], 0x1F);  // a gzip member's magic
    EXPECT_EQ(zipped[10], 0x8B);
}

TEST_F(FrameReader, DeliversWhatTheWriterSent) {
    for (const Bytes& body : {Bytes{}, Bytes{0x2A}, text(59), text(2048), text(2049), text(3000),
                              noise(20000), text(65535)}) {
        SCOPED_TRACE(body.size());
        got.clear();
        EXPECT_TRUE(feed(frame(300, body)));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], (Message{300, body}));
    }
    EXPECT_EQ(reader.pending(), 0u);
}

TEST_F(FrameReader, FramesSplitAtAnyByteArriveOnceWholeAndInOrder) {
    const std::vector<Message> sent = {
        {101, text(40)}, {102, {}}, {103, text(3000)}, {104, text(2048)}, {-2, {0x01}}};
    Bytes stream;
    std::vector<std::size_t> ends;  // where each frame's last byte is
    for (const auto& m : sent) {
        const Bytes f = frame(m.id, m.body);
        stream.insert(stream.end(), f.begin(), f.end());
        ends.push_back(stream.size());
    }

    // Two arrivals, cut at every position.
    expectWholeAtEveryCut(stream, sent);

    // Byte by byte: each frame is delivered exactly when its last byte arrives.
    Harness h;
    std::size_t expected = 0;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        ASSERT_TRUE(h.feed(stream, i, i + 1));
        if (expected < ends.size() && i + 1 == ends[expected]) ++expected;
        ASSERT_EQ(h.got.size(), expected) << "after byte " << i;
    }
    EXPECT_EQ(h.got, sent);
}

TEST_F(FrameReader, RandomArrivalsDeliverExactlyTheFramesSent) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<Message> sent;
        Bytes stream;
        for (int i = 0; i < 300; ++i) {
            const std::size_t size = rng() % 10 == 0 ? 2049 + rng() % 8000 : rng() % 200;
            Message m{static_cast<int16_t>(rng()),
                      rng() % 2 ? text(size, rng()) : noise(size, rng())};
            if (m.body.size() > 2048) m.body = text(m.body.size(), rng());
            const Bytes f = frame(m.id, m.body);
            stream.insert(stream.end(), f.begin(), f.end());
            sent.push_back(std::move(m));
        }
        Harness h;
        for (std::size_t pos = 0; pos < stream.size();) {
            const std::size_t n = 1 + rng() % 1500;
            ASSERT_TRUE(h.feed(stream, pos, pos + n));
            pos += n;
        }
        EXPECT_EQ(h.got, sent);
        EXPECT_EQ(h.reader.pending(), 0u);
    }
}

TEST_F(FrameReader, AcceptsTheLengthLimitsAndReadsUnknownFlagsAsPlain) {
    const Bytes longest = noise(20477);
    EXPECT_TRUE(feed(cat({rawFrame(3, 0, 1, {}), rawFrame(20480, 0, 2, longest),
                          rawFrame(6, 2, 3, {'a', 'b', 'c'}), rawFrame(4, 0xFF, 4, {'z'})})));
    EXPECT_EQ(got, (std::vector<Message>{{1, {}}, {2, longest}, {3, {'a', 'b', 'c'}}, {4, {'z'}}}));
}

TEST(FrameReaderBadLength, DropsTheBufferLogsAndBreaksTheStream) {
    struct Case {
        std::string name;
        Bytes header;  // a frame start whose length the reader rejects
        int32_t logged;
    };
    const std::vector<Case> cases = {
        {"length 2", {0x00, 0x02, 0x00, 0x00}, 2},
        {"length 0", {0x00, 0x00}, 0},
        {"length 20481", {0x50, 0x01}, 20481},
        {"negative length", {0x80, 0x00, 0x00}, -32768},
        {"length -1", {0xFF, 0xFF}, -1},
        {"compressed flag with length 3", rawFrame(3, 1, 9, {}), 3},
        {"compressed flag with length 6", rawFrame(6, 1, 9, {0, 0, 0}), 6},
    };
    net::NetStreamWriter w;
    const Bytes a = w.MakeStream(1, Bytes{'a'});
    const Bytes b = w.MakeStream(2, Bytes{'b'});
    // Behind the bad length, the end of the arrival is near (b alone) or far: more than a
    // short frame's 257 bytes away, where a short frame is known to be whole by its place.
    const Bytes far = cat({b, w.MakeStream(3, text(300))});
    for (const auto& c : cases)
        for (const Bytes* after : {&b, &far}) {
            SCOPED_TRACE(c.name + (after == &b ? ", the end near" : ", the end far"));
            const std::string line = "Wrong Massage Len! Pass " + std::to_string(c.logged);
            engine::LogCapture capture;
            Harness h;
            EXPECT_FALSE(h.feed(cat({a, c.header, *after})));
            EXPECT_EQ(h.got, (std::vector<Message>{{1, {'a'}}}));
            EXPECT_EQ(capture.count(line, engine::LogLevel::Error), 1u);
            EXPECT_EQ(h.reader.pending(), 0u);
            EXPECT_TRUE(h.reader.broken());

            // Whatever follows may be the middle of a frame: it is dropped until a reset.
            EXPECT_FALSE(h.feed(b));
            EXPECT_EQ(h.got.size(), 1u);
            EXPECT_EQ(capture.count("Wrong Massage Len!"), 1u);
            h.reader.Reset();
            EXPECT_TRUE(h.feed(b));
            EXPECT_EQ(h.got, (std::vector<Message>{{1, {'a'}}, {2, {'b'}}}));
        }

    // The same wherever the arrivals are cut, also when the bad length completes bytes that
    // were already waiting.
    const Bytes stream = cat({a, {0x50, 0x01, 0x00}, b});
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        engine::LogCapture capture;
        Harness h;
        const bool first = h.feed(stream, 0, cut);
        const bool second = h.feed(stream, cut);
        EXPECT_FALSE(second) << "cut at " << cut;
        EXPECT_EQ(first, cut < a.size() + 2) << "cut at " << cut;
        EXPECT_EQ(h.got, (std::vector<Message>{{1, {'a'}}})) << "cut at " << cut;
        EXPECT_EQ(capture.count("Wrong Massage Len! Pass 20481"), 1u) << "cut at " << cut;
        EXPECT_EQ(h.reader.pending(), 0u);
    }
}

TEST(FrameReaderCompressed, BodyThatDisagreesWithItsLengthIsDroppedAlone) {
    const Bytes body = text(3000);
    const Bytes member = gzipMember(body);
    Bytes badCrc = member;
    badCrc[badCrc.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    // Deflate's best ratio is about 1,000 to 1: a frame-sized member of zeros inflates to
    // megabytes.
    const Bytes bomb = gzipMember(Bytes(16u << 20, 0));
    ASSERT_LE(bomb.size(), 20473u);

    struct Case {
        std::string name;
        Bytes frame;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"declared one byte short", zipFrame(7, 2999, member),
         "The uncompress data length error 7 3000 2999"},
        {"declared one byte long", zipFrame(7, 3001, member),
         "The uncompress data length error 7 3000 3001"},
        {"member inflating past the declared length", zipFrame(7, 65535, bomb),
         "The uncompress data length error 7 65536 65535"},
        {"declared length read unsigned", zipFrame(7, 40000, member),
         "The uncompress data length error 7 3000 40000"},
        {"not gzip data", zipFrame(7, 3000, text(50)),
         "The uncompress data error 7: not a valid gzip member"},
        {"damaged trailer", zipFrame(7, 3000, badCrc),
         "The uncompress data error 7: not a valid gzip member"},
        {"no member at all", zipFrame(7, 0, {}),
         "The uncompress data error 7: not a valid gzip member"},
    };
    net::NetStreamWriter w;
    const Bytes after = w.MakeStream(8, Bytes{'o', 'k'});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        Harness h;
        EXPECT_TRUE(h.feed(cat({c.frame, after})));
        EXPECT_EQ(h.got, (std::vector<Message>{{8, {'o', 'k'}}}));
        EXPECT_EQ(capture.count(c.line, engine::LogLevel::Error), 1u) << capture.texts().size();
        EXPECT_EQ(capture.count("The uncompress data"), 1u);
        EXPECT_FALSE(h.reader.broken());
    }

    // The correct declaration of the same member is delivered.
    Harness h;
    EXPECT_TRUE(h.feed(zipFrame(7, 3000, member)));
    EXPECT_EQ(h.got, (std::vector<Message>{{7, body}}));
}

TEST(FrameReaderCompressed, BodyCompressedByTheSystemGzipToolDecodes) {
    // data/lines.gz: seq -f 'line %04g' 0 299 | gzip -9n
    std::ifstream in(GC_SOURCE_DIR "/tests/net/data/lines.gz", std::ios::binary);
    ASSERT_TRUE(in);
    const Bytes member((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected;
    for (int i = 0; i < 300; ++i)
        expected += "line " +
                    std::string(i < 10    ? "000"
                                : i < 100 ? "00"
                                          : "0") +
                    std::to_string(i) + "\n";
    ASSERT_EQ(expected.size(), 3000u);

    Harness h;
    EXPECT_TRUE(h.feed(zipFrame(0x133, 3000, member)));
    ASSERT_EQ(h.got.size(), 1u);
    EXPECT_EQ(h.got[0].id, 0x133);
    EXPECT_EQ(std::string(h.got[0].body.begin(), h.got[0].body.end()), expected);
}

TEST_F(FrameReader, HandlerFailureIsLoggedAndTheNextFrameFollows) {
    const CNetRecvMsg* record = nullptr;
    std::vector<int32_t> attempted;
    before = [&](const CNetRecvMsg& m) {
        record = &m;
        attempted.push_back(m.m_nMsgID);
        if (m.m_nMsgID == 1) throw std::runtime_error("boom in the handler");
        if (m.m_nMsgID == 2) throw 42;
        if (m.m_nMsgID == 3) {
            // A body too short for what its message class reads.
            net::Utils::ZXStreamReader r(m.m_DataMsg->bytes());
            r.readInt32();
        }
    };
    engine::LogCapture capture;
    EXPECT_TRUE(feed(cat({frame(1, {}), frame(2, {}), frame(3, {0x00}), frame(4, {'x'})})));
    EXPECT_EQ(attempted, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(got, (std::vector<Message>{{4, {'x'}}}));
    EXPECT_EQ(capture.count("boom in the handler", engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.count("Handling message 2 failed", engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.count("passes the end", engine::LogLevel::Error), 1u);
    // The record is valid only during the call.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_nMsgID, 0);
    EXPECT_EQ(record->m_DataMsg, nullptr);
}

TEST_F(FrameReader, HandlerThatResetsTheReaderEndsTheArrival) {
    before = [&](const CNetRecvMsg& m) {
        if (m.m_nMsgID == 1) reader.Reset();
    };
    const Bytes fourth = frame(4, text(30));
    EXPECT_TRUE(feed(cat({frame(1, {'a'}), frame(2, {'b'}), frame(3, {'c'}),
                          Bytes(fourth.begin(), fourth.begin() + 4)})));
    EXPECT_EQ(got, (std::vector<Message>{{1, {'a'}}}));
    EXPECT_EQ(reader.pending(), 0u);
    // The next arrival starts a frame again.
    EXPECT_TRUE(feed(frame(5, {'e'})));
    EXPECT_EQ(got, (std::vector<Message>{{1, {'a'}}, {5, {'e'}}}));
}

// A handler that keeps a copy of a body has its bytes after the call, however the frames
// arrived; the body it was handed is only lent for the call.
TEST_F(FrameReader, CopiesOfBodiesKeepTheirBytesAfterTheCall) {
    std::vector<MemoryStreamEx> kept;
    before = [&](const CNetRecvMsg& m) { kept.push_back(*m.m_DataMsg); };
    std::vector<Bytes> bodies;
    Bytes all;
    for (int i = 0; i < 12; ++i) {
        bodies.push_back(text(static_cast<std::size_t>(1 + i * 300), static_cast<unsigned>(i)));
        all = cat({all, frame(i, bodies.back())});
    }
    for (std::size_t pos = 0; pos < all.size(); pos += 700) ASSERT_TRUE(feed(all, pos, pos + 700));
    all.assign(all.size(), 0);  // the arrivals are gone
    ASSERT_EQ(kept.size(), bodies.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].toArray(), bodies[i]) << i;
}

// A reset made by the handler of the frame that a new arrival completed drops the rest of
// that arrival too.
TEST_F(FrameReader, ResetWhileTheWaitingFrameIsDeliveredEndsTheArrival) {
    before = [&](const CNetRecvMsg& m) {
        if (m.m_nMsgID == 1) reader.Reset();
    };
    const Bytes first = frame(1, text(40));
    EXPECT_TRUE(feed(first, 0, 10));
    EXPECT_TRUE(feed(cat({Bytes(first.begin() + 10, first.end()), frame(2, {'b'})})));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, text(40));
    EXPECT_EQ(reader.pending(), 0u);
    EXPECT_TRUE(feed(frame(3, {'c'})));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (Message{3, {'c'}}));
}

TEST_F(FrameReader, WriterRefusesFramesTheReaderWouldReject) {
    engine::LogCapture capture;
    // The uncompressed-length field carries at most 65,535.
    EXPECT_TRUE(writer.MakeStream(9, text(65536)).empty());
    // Noise hardly compresses: 25,000 bytes need a member longer than a frame carries.
    EXPECT_TRUE(writer.MakeStream(9, noise(25000)).empty());
    EXPECT_EQ(capture.count("MakeStream refused message 9", engine::LogLevel::Error), 2u);

    // Just inside both limits, and the writer is still usable after a refusal.
    const Bytes most = text(65535);
    const Bytes dense = noise(20400);
    EXPECT_TRUE(feed(cat({writer.MakeStream(10, most), writer.MakeStream(11, dense)})));
    EXPECT_EQ(got, (std::vector<Message>{{10, most}, {11, dense}}));

    EXPECT_THROW(writer.writeStr(std::string(32768, 'x')), std::length_error);
}

}  // namespace

namespace {

// Long runs of frames of one length, broken by other lengths, other flags and compressed
// frames, in one arrival.
TEST_F(FrameReader, LongBacklogsOfLikeFramesArriveWholeAndInOrder) {
    std::mt19937 rng(5);
    std::vector<Message> sent;
    Bytes stream;
    for (int i = 0; i < 3000; ++i) {
        const int kind = static_cast<int>(rng() % 40);
        Message m{static_cast<int16_t>(rng()), noise(kind == 0 ? rng() % 100 : 59, rng())};
        if (kind == 1) m.body = text(2500, rng());  // compressed
        Bytes f = frame(m.id, m.body);
        if (kind == 2) f[2] = 7;  // read as plain
        stream = cat({stream, f});
        sent.push_back(std::move(m));
    }
    EXPECT_TRUE(feed(stream));
    EXPECT_EQ(got, sent);
    EXPECT_EQ(reader.pending(), 0u);
}

// Frame lengths on both sides of 256, where the length field's high byte turns from 0, and
// neighbours that differ from each other only in the high byte of their length or only in
// their flag, alone and in runs: each frame is read at its own length and flag, however the
// arrivals are cut.
TEST_F(FrameReader, LengthsThatDifferInOneByteOfTheFieldAreToldApart) {
    // A frame of `length` (the field) with flag `flag`; a compressed one carries a member of
    // the length that makes its frame that long.
    struct Frame {
        int32_t length;
        uint8_t flag = 0;
    };
    struct Case {
        std::string name;
        std::vector<Frame> frames;
    };
    const Bytes member = gzipMember(text(3000, 9));
    const auto zipped = static_cast<int32_t>(member.size()) + 7;
    // A compressed frame shorter than 258 bytes: its field's high byte is 0, as in most plain
    // frames.
    const Bytes shortMember = gzipMember(text(300, 4));
    const auto shortZipped = static_cast<int32_t>(shortMember.size()) + 7;
    const std::vector<Case> cases = {
        {"around 256", {{253}, {254}, {255}, {256}, {257}, {258}, {257}, {256}, {255}, {3}}},
        {"one low byte, other high bytes", {{0x40}, {0x140}, {0x40}, {0x240}, {0x140}, {0x40}}},
        {"runs of one low byte",
         {{0x40}, {0x40}, {0x40}, {0x140}, {0x140}, {0x140}, {0x40}, {0x40}, {0x240}, {0x240}}},
        {"runs around 256", {{255}, {255}, {255}, {256}, {256}, {256}, {255}, {255}}},
        {"a run broken by another flag", {{0x50}, {0x50}, {0x50, 9}, {0x50}, {0x50, 0xFF}, {0x50}}},
        {"compressed frames as long as their plain neighbours",
         {{zipped}, {zipped, 1}, {zipped}, {zipped}, {zipped, 1}, {zipped, 1}, {zipped}}},
        {"short compressed frames among short plain ones, far from the end",
         {{shortZipped, 1}, {0x40}, {shortZipped, 1}, {shortZipped}, {0x100}, {0x100}, {0x100}}},
    };
    ASSERT_LT(shortZipped, 256);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Message> sent;
        Bytes stream;
        for (const Frame& f : c.frames) {
            const auto id = static_cast<int32_t>(sent.size()) + 1;
            if (f.flag == 1 && f.length == shortZipped) {
                stream = cat({stream, zipFrame(id, 300, shortMember)});
                sent.push_back({id, text(300, 4)});
            } else if (f.flag == 1) {
                stream = cat({stream, zipFrame(id, 3000, member)});
                sent.push_back({id, text(3000, 9)});
            } else {
                const Bytes body = noise(static_cast<std::size_t>(f.length) - 3,
                                         static_cast<unsigned>(id));
                stream = cat({stream, rawFrame(f.length, f.flag, id, body)});
                sent.push_back({id, body});
            }
        }
        expectWholeAtEveryCut(stream, sent);
    }
}

// The one-message handler takes what a std::function takes and calls it the same way: a
// function, a lambda small enough to be kept in place, one kept on the heap (its state lasting
// from call to call), and the empty ones, which drop the message. Copies call alike and own
// their own state; a handler on the heap is destroyed once, with its last owner.
TEST(MessageHandler, TakesAndCallsWhatAStdFunctionTakes) {
    static int functionCalls = 0;
    struct Counted {
        int calls = 0;
        std::shared_ptr<int> life = std::make_shared<int>(0);
    };
    Counted counted;
    std::weak_ptr<int> life = counted.life;
    int heapCalls = 0;
    int* const shared = &functionCalls;
    struct Case {
        std::string name;
        net::OnHandleOneMessage handler;
        bool empty;
        std::function<int()> calls;  // the calls the handler has seen so far
    };
    std::vector<Case> cases;
    cases.push_back({"function", [](const CNetRecvMsg&) { ++functionCalls; }, false,
                     [] { return functionCalls; }});
    cases.push_back({"lambda holding a pointer", [shared](const CNetRecvMsg&) { *shared += 10; },
                     false, [] { return functionCalls; }});
    cases.push_back({"lambda on the heap",
                     [state = std::move(counted), out = &heapCalls](const CNetRecvMsg&) mutable {
                         *out = ++state.calls;
                     },
                     false, [&heapCalls] { return heapCalls; }});
    cases.push_back({"std::function",
                     std::function<void(const CNetRecvMsg&)>(
                         [](const CNetRecvMsg& m) { functionCalls += m.m_nMsgID; }),
                     false, [] { return functionCalls; }});
    cases.push_back(
        {"empty std::function", std::function<void(const CNetRecvMsg&)>(), true, nullptr});
    cases.push_back({"null function pointer", static_cast<void (*)(const CNetRecvMsg&)>(nullptr),
                     true, nullptr});
    cases.push_back({"nothing", net::OnHandleOneMessage(), true, nullptr});

    const CNetRecvMsg record{100, nullptr};
    // After the handler, its copy and the handler again: the heap lambda's copy counts apart.
    const std::vector<int> expected = {3, 30, 2, 300, 0, 0, 0};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case& c = cases[i];
        SCOPED_TRACE(c.name);
        functionCalls = 0;
        EXPECT_EQ(static_cast<bool>(c.handler), !c.empty);
        net::OnHandleOneMessage copy = c.handler;
        c.handler(record);
        copy(record);
        c.handler(record);
        if (c.calls) {
            EXPECT_EQ(c.calls(), expected[i]);
        }
        net::OnHandleOneMessage moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(static_cast<bool>(moved), !c.empty);
    }

    // The heap lambda's state: its copy counted apart, and it lives as long as an owner does.
    net::OnHandleOneMessage& heap = cases[2].handler;
    EXPECT_FALSE(life.expired());
    {
        net::OnHandleOneMessage another = heap;
        heap = nullptr;
        EXPECT_FALSE(life.expired());
        another(record);
    }
    EXPECT_TRUE(life.expired());
}

}  // namespace

namespace {

// What the one-message handler may do while it runs, in the middle of a run of like frames
// (the reader's quick road) and among frames of mixed lengths, one of them compressed: each
// later message goes where the handlers then are, with its own body, and every record is
// cleared once its messages are delivered.
TEST(FrameReaderOneByOne, HandlerThatChangesTheHandlersMidRunIsFollowed) {
    net::NetStreamWriter w;
    std::map<int32_t, Bytes> bodies;
    Bytes alike;  // ids 1-6 alike, 7 of another length, 8 like the first ones again
    for (int32_t id = 1; id <= 8; ++id) {
        bodies[id] = id == 7 ? Bytes{'l', 'o', 'n', 'g'} : Bytes{static_cast<uint8_t>('a' + id), 0};
        alike = cat({alike, w.MakeStream(id, bodies[id])});
    }
    std::map<int32_t, Bytes> mixedBodies;
    Bytes mixed;  // ids 1-8 each of its own length, 5 compressed
    for (int32_t id = 1; id <= 8; ++id) {
        mixedBodies[id] = text(static_cast<std::size_t>(id) + 1, static_cast<unsigned>(id));
        const Bytes& body = mixedBodies[id];
        mixed =
            cat({mixed, id == 5 ? zipFrame(id, static_cast<int32_t>(body.size()), gzipMember(body))
                                : w.MakeStream(id, body)});
    }
    const Bytes later = w.MakeStream(9, Bytes{'z', 0});
    bodies[9] = mixedBodies[9] = {'z', 0};
    bodies[99] = mixedBodies[99] = {'o', 'w', 'n'};

    struct Run {
        net::CNetRecvMsgBuilder builder;
        net::CNetRecvMsgBuilder other;
        net::NetStreamReader reader;
        std::vector<std::string> got;
        std::vector<const CNetRecvMsg*> records;
        std::map<int32_t, Bytes>* bodies = nullptr;
        MemoryStreamEx own;

        std::function<void(const CNetRecvMsg&)> recorder(std::string who) {
            return [this, who](const CNetRecvMsg& m) {
                records.push_back(&m);
                got.push_back(who + " " + std::to_string(m.m_nMsgID));
                EXPECT_EQ(m.m_DataMsg->toArray(), (*bodies)[m.m_nMsgID]) << got.back();
            };
        }
    };
    struct Case {
        std::string name;
        std::function<void(Run&)> atThird;  // what the handler does on message 3
        std::vector<std::string> expected;  // who got which message, in order
    };
    const auto allBy = [](const std::string& who, const std::string& last) {
        std::vector<std::string> all;
        for (int id = 1; id <= 8; ++id) all.push_back(who + " " + std::to_string(id));
        all.push_back(last);
        return all;
    };
    const std::vector<Case> cases = {
        {"does nothing", [](Run&) {}, allBy("one", "one 9")},
        {"replaces itself",
         [](Run& r) { r.builder.HandleDelegate(r.recorder("new")); },
         {"one 1", "one 2", "one 3", "new 4", "new 5", "new 6", "new 7", "new 8", "new 9"}},
        // As the connection's init does: a new handler, and the same builder again.
        {"sets up the reader anew",
         [](Run& r) {
             r.builder.HandleDelegate(r.recorder("new"));
             r.reader.HandleMessage(&r.builder);
         },
         {"one 1", "one 2", "one 3", "new 4", "new 5", "new 6", "new 7", "new 8", "new 9"}},
        {"resets the reader",
         [](Run& r) { r.reader.Reset(); },
         {"one 1", "one 2", "one 3", "one 9"}},
        {"hands the reader another builder",
         [](Run& r) { r.reader.HandleMessage(&r.other); },
         {"one 1", "one 2", "one 3", "other 4", "other 5", "other 6", "other 7", "other 8",
          "other 9"}},
        {"takes the reader's builder away",
         [](Run& r) { r.reader.HandleMessage(nullptr); },
         {"one 1", "one 2", "one 3"}},
        {"fails", [](Run&) { throw std::runtime_error("failed on 3"); }, allBy("one", "one 9")},
        {"hands the builder a message of its own",
         [](Run& r) { r.builder.HandleMessage(99, 0, r.own); },
         {"one 1", "one 2", "one 3", "one 99", "one 4", "one 5", "one 6", "one 7", "one 8",
          "one 9"}},
    };
    const struct {
        const char* name;
        const Bytes& stream;
        std::map<int32_t, Bytes>& bodies;
    } shapes[] = {{"like frames", alike, bodies}, {"mixed frames", mixed, mixedBodies}};
    for (const auto& [shape, stream, shapeBodies] : shapes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shape) + ", " + c.name);
            engine::LogCapture capture;
            Run r;
            r.bodies = &shapeBodies;
            r.own.write(shapeBodies[99]);
            r.reader.HandleMessage(&r.builder);
            r.other.HandleDelegate(r.recorder("other"));
            const auto one = r.recorder("one");
            r.builder.HandleDelegate([&r, &c, one](const CNetRecvMsg& m) {
                one(m);
                if (m.m_nMsgID != 3) return;
                c.atThird(r);
                // Whatever the handler did, its record still holds its own message. (Only the
                // record is read here: the handler may have replaced itself.)
                EXPECT_EQ(m.m_nMsgID, 3);
                EXPECT_NE(m.m_DataMsg, nullptr);
            });
            EXPECT_TRUE(r.reader.DidReadData(stream.data(), stream.size()));
            EXPECT_TRUE(r.reader.DidReadData(later.data(), later.size()));
            EXPECT_EQ(r.got, c.expected);
            EXPECT_EQ(r.reader.pending(), 0u);
            EXPECT_EQ(capture.count("Handling message"), c.name == "fails" ? 1u : 0u);
            EXPECT_EQ(capture.count("Handling message 3 failed: failed on 3"),
                      c.name == "fails" ? 1u : 0u);
            for (const CNetRecvMsg* record : r.records) {
                EXPECT_EQ(record->m_nMsgID, 0);
                EXPECT_EQ(record->m_DataMsg, nullptr);
            }
        }
}

}  // namespace
