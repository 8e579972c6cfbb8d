#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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

// A loopback server that accepts one connection and then sends what `talk` sends, for servers
// that break the rules; it stops when the client goes away.
class RawServer {
public:
    explicit RawServer(std::function<bool(int fd)> talk) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no loopback socket";
        port = ntohs(address.sin_port);
        thread = std::thread([this, talk = std::move(talk)] {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            while (talk(fd)) {
            }
            ::close(fd);
        });
    }
    ~RawServer() {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/time"; }

    // Sends the text; false once the client is gone.
    static bool send(int fd, const std::string& text) {
        return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(text.size());
    }

    int listener = -1;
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

// Servers that never finish their reply: each request ends by its size limits or its deadline,
// however the server sends.
TEST_F(HttpGetTest, HostileServersAreCutOffByHeaderSizeAndDeadline) {
    struct Case {
        const char* name;
        std::function<bool(int fd)> talk;  // one turn of the server; false to stop
        const char* error;
    };
    const Case cases[] = {
        {"header lines forever",
         [started = false](int fd) mutable {
             const bool ok =
                 RawServer::send(fd, started ? "X-Filler: 0123456789\r\n" : "HTTP/1.1 200 OK\r\n");
             started = true;
             return ok;
         },
         "headers longer"},
        {"one endless header line",
         [started = false](int fd) mutable {
             const bool ok = RawServer::send(
                 fd, started ? std::string(4096, 'x') : "HTTP/1.1 200 OK\r\nX-Long: ");
             started = true;
             return ok;
         },
         "headers longer"},
        {"a byte now and then, each in time for a per-read limit",
         [](int fd) {
             std::this_thread::sleep_for(std::chrono::milliseconds(100));
             return RawServer::send(fd, "H");
         },
         "in time"},
    };
    for (const Case& c : cases) {
        RawServer server(c.talk);
        platform::HttpResult reply = get(server.url());
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.name << ": " << reply.error;
    }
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
