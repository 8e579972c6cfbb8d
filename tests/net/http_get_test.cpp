#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/app/App.h"
#include "platform/net/HttpGet.h"

namespace {

// A loopback server on a free port, serving on a thread of its own.
class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("1700000000", "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(20 * 1024 * 1024, 'x'), "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // The socket listens once bound, so a request may come before the loop accepts.
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class HttpGetTest : public ::testing::Test {
protected:
    HttpGetTest() : app(platform::AppConfig{}) {}

    // Steps frames until the reply is handed to the frame loop. The wall-clock bound only ends a
    // broken run; no result depends on it.
    platform::HttpResult get(const std::string& url, std::size_t maxBody = 1024) {
        std::optional<platform::HttpResult> got;
        platform::httpGet(url, 2.0f, maxBody, [&](const platform::HttpResult& r) { got = r; });
        EXPECT_FALSE(got) << "the reply must come through the frame loop";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            app.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got) << url;
        return got.value_or(platform::HttpResult{});
    }

    platform::App app;
};

}  // namespace

TEST_F(HttpGetTest, RepliesErrorsAndLimits) {
    LoopbackServer server;
    platform::HttpResult ok = get(server.url("/ok"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "1700000000");

    platform::HttpResult fail = get(server.url("/fail"));
    EXPECT_FALSE(fail.ok);
    EXPECT_EQ(fail.status, 500);

    platform::HttpResult big = get(server.url("/big"));
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("longer"), std::string::npos) << big.error;
}

TEST_F(HttpGetTest, RefusedAndMalformedAddressesFail) {
    int freePort;
    {
        httplib::Server probe;
        freePort = probe.bind_to_any_port("127.0.0.1");
    }
    platform::HttpResult refused = get("http://127.0.0.1:" + std::to_string(freePort) + "/ok");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    platform::HttpResult bad = get("gopher://x");
    EXPECT_FALSE(bad.ok);
}
