#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/WebRequest.h"
#include "peer/PackageServer.h"

namespace {

namespace fs = std::filesystem;
using Answer = peer::PackageServer::Answer;

std::shared_ptr<engine::WebRequest> finished(std::shared_ptr<engine::WebRequest> r) {
    for (int i = 0; i < 10000 && !r->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
}

TEST(WebRequestHttp, BytesErrorsAndTheTimeOut) {
    peer::PackageServer server;
    server.serve("ok", {1, 2, 3});
    server.serve("slow", {1}, Answer::Stall);

    auto ok = finished(engine::WebRequest::get(server.baseUrl() + "/ok"));
    ASSERT_TRUE(ok->isDone());
    EXPECT_FALSE(ok->hasError()) << ok->error();
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(ok->progress(), 1.0f);

    auto missing = finished(engine::WebRequest::get(server.baseUrl() + "/missing"));
    EXPECT_EQ(missing->error(), "HTTP/1.1 404");

    engine::WebRequest::Options quick;
    quick.timeout = std::chrono::milliseconds(200);
    auto slow = finished(engine::WebRequest::get(server.baseUrl() + "/slow", quick));
    ASSERT_TRUE(slow->isDone());
    EXPECT_TRUE(slow->hasError());
}

TEST(WebRequestHttp, DisposingARunningRequestEndsIt) {
    peer::PackageServer server;
    server.serve("slow", {1}, Answer::Stall);
    auto r = engine::WebRequest::get(server.baseUrl() + "/slow");
    r->dispose();
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->hasError());
}

// A certificate the machine does not trust is refused; trusting its authority lets the same
// request through.
TEST(WebRequestHttp, HttpsChecksTheCertificate) {
    const fs::path dir = fs::temp_directory_path() / ("gc-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    {
        peer::PackageServer server(cert, key);
        server.serve("pkg", {7, 7});
        const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/pkg";

        auto untrusted = finished(engine::WebRequest::get(url));
        ASSERT_TRUE(untrusted->isDone());
        EXPECT_TRUE(untrusted->hasError());
        EXPECT_TRUE(untrusted->bytes().empty());

        engine::WebRequest::Options trusting;
        trusting.caFile = cert;
        auto trusted = finished(engine::WebRequest::get(url, trusting));
        EXPECT_FALSE(trusted->hasError()) << trusted->error();
        EXPECT_EQ(trusted->bytes(), (std::vector<std::uint8_t>{7, 7}));
    }
    fs::remove_all(dir);
}

// An answer is taken up to its limit and refused one byte past it, whether its length is
// announced or not; a server that never ends its body, announces fewer bytes than it sends or
// goes silent halfway never makes the client hold more than the limit or wait past its
// time-out.
TEST(WebRequestHttp, AnAnswerIsTakenUpToItsLimitAndNoFurther) {
    constexpr std::int64_t kLimit = 10000;
    peer::PackageServer server;
    struct Case {
        const char* name;
        Answer answer;
        std::int64_t size;
        bool taken;
    };
    const Case cases[] = {
        {"announced, at the limit", Answer::Good, kLimit, true},
        {"announced, one over", Answer::Good, kLimit + 1, false},
        {"not announced, at the limit", Answer::Chunked, kLimit, true},
        {"not announced, one over", Answer::Chunked, kLimit + 1, false},
        {"without end", Answer::Endless, 4096, false},
        {"longer than announced", Answer::Overlong, kLimit, true},
        {"silent halfway", Answer::StallMidway, kLimit, false},
    };
    engine::WebRequest::Options options;
    options.maxBytes = kLimit;
    options.timeout = std::chrono::milliseconds(2000);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "case" + std::to_string(n++);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.size));
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
        server.serve(path, bytes, c.answer);
        const auto start = std::chrono::steady_clock::now();
        auto r = finished(engine::WebRequest::get(server.baseUrl() + "/" + path, options));
        ASSERT_TRUE(r->isDone());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_LE(static_cast<std::int64_t>(r->bytes().size()), kLimit);
        if (c.taken) {
            EXPECT_FALSE(r->hasError()) << r->error();
            EXPECT_EQ(r->bytes(), bytes);
        } else {
            EXPECT_TRUE(r->hasError());
        }
        if (!c.taken && (c.answer == Answer::Good || c.answer == Answer::Chunked)) {
            EXPECT_NE(r->error().find("exceeds the limit of 10000 bytes"), std::string::npos)
                << r->error();
        }
    }
    // Without a limit the same answer one over is taken whole.
    auto unbounded = finished(engine::WebRequest::get(server.baseUrl() + "/case3"));
    EXPECT_FALSE(unbounded->hasError()) << unbounded->error();
    EXPECT_EQ(unbounded->bytes().size(), static_cast<std::size_t>(kLimit + 1));
}

// A local file is held to the same limit.
TEST(WebRequestFile, AFileIsTakenUpToTheLimitAndNoFurther) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gc-limit-" + std::to_string(::getpid()));
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(100, 'x');
    }
    engine::WebRequest::Options options;
    options.maxBytes = 100;
    EXPECT_FALSE(engine::WebRequest::get(file.string(), options)->hasError());
    options.maxBytes = 99;
    EXPECT_TRUE(engine::WebRequest::get(file.string(), options)->hasError());
    std::filesystem::remove(file);
}

}  // namespace
