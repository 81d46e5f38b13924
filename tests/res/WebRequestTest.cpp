#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

}  // namespace
