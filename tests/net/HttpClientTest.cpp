#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "peer/TestAuthority.h"
#include "peer/WebServicePeer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequestSpec;

HttpRequestSpec getOf(const std::string& url, const std::string& caFile) {
    HttpRequestSpec spec;
    spec.url = url;
    spec.caFile = caFile;
    spec.timeout = std::chrono::milliseconds(5000);
    return spec;
}

// Requests to one host go over the connection the one before left open, and a request
// whose certificate checks differ never takes it: with the system's authorities only, the
// test authority's server is refused even while a connection to it waits.
TEST(HttpClientReuse, RequestsToOneHostShareAConnectionButNeverLooserChecks) {
    peer::TestAuthority ca;
    ASSERT_TRUE(ca.ok()) << "the openssl tool made no test certificates";
    peer::WebServicePeer peer(ca.certFile(), ca.keyFile());
    peer.reply("ok", {200, "secure"});
    const std::string url = peer.baseUrl() + "/ok";

    struct Step {
        const char* what;
        std::string caFile;
        bool answered;
    };
    const std::vector<Step> steps = {
        {"the first request connects", ca.caFile(), true},
        {"the second reuses its connection", ca.caFile(), true},
        {"the system's authorities refuse the server", "", false},
        {"the trusting request still gets through", ca.caFile(), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto response = HttpClient::perform(getOf(url, step.caFile));
        EXPECT_EQ(response.answered(), step.answered) << response.error;
        if (step.answered) {
            EXPECT_EQ(response.body, "secure");
        }
    }
    const auto seen = peer.received("ok");
    ASSERT_EQ(seen.size(), 3u) << "the refused request never reached the server";
    EXPECT_EQ(seen[0].remotePort, seen[1].remotePort) << "one connection for the first two";
    EXPECT_EQ(seen[1].remotePort, seen[2].remotePort) << "the refusal did not close it";
}

// Transfers on several threads at once, each reusing what the others left, all answer.
TEST(HttpClientReuse, ConcurrentTransfersEachGetTheirOwnAnswer) {
    peer::TestAuthority ca;
    ASSERT_TRUE(ca.ok()) << "the openssl tool made no test certificates";
    peer::WebServicePeer secure(ca.certFile(), ca.keyFile());
    peer::WebServicePeer plain;
    secure.reply("a", {200, "secure"});
    plain.reply("a", {200, "plain"});

    constexpr int kThreads = 4;
    constexpr int kRequests = 6;
    std::vector<std::vector<std::string>> bodies(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRequests; ++i) {
                const bool tls = (t + i) % 2 == 0;
                const auto response = HttpClient::perform(
                    getOf((tls ? secure : plain).baseUrl() + "/a", tls ? ca.caFile() : ""));
                bodies[t].push_back(response.answered() ? response.body : response.error);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kRequests; ++i)
            EXPECT_EQ(bodies[t][i], (t + i) % 2 == 0 ? "secure" : "plain") << t << " " << i;
    }
    std::set<int> connections;
    for (const auto& r : secure.received()) connections.insert(r.remotePort);
    EXPECT_LT(connections.size(), std::size_t{kThreads * kRequests / 2})
        << "some requests reused a connection";
}

}  // namespace
