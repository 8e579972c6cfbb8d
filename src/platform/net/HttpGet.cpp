/*
 * Fetches a URL on a detached worker thread and posts the outcome to the main thread's queue. With
 * Emscripten the worker waits on a synchronous browser fetch; elsewhere it resolves the host,
 * connects, sends the request and reads the reply over a plain socket. On the socket path one
 * deadline is handed from step to step, so time spent connecting leaves less for reading. Failures
 * travel as text in the result instead of as exceptions.
 */
#include "platform/net/HttpGet.h"

#include <memory>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#endif

#include "platform/app/App.h"
#include "platform/base/NetworkSettings.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__

// The browser's fetch, waited for on this worker thread (a synchronous fetch is allowed off the
// page's main thread). The time server must send CORS headers, and an https page cannot reach
// an http one.
HttpResult fetch(const std::string& url, float timeoutSeconds, std::size_t maxBody) {
    HttpResult result;
    if (!isHttpAddress(url)) {
        result.error = "not an http address";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // The synchronous flag makes the call below return when the request is over, and loading to
    // memory is what fills the data and numBytes read afterwards.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    emscripten_fetch_t* reply = emscripten_fetch(&attr, url.c_str());
    if (!reply) {
        result.error = "fetch failed";
        return result;
    }
    result.status = reply->status;
    // Status 0 means the browser gave no HTTP reply at all, so this is tested before the size and
    // the 2xx range.
    if (reply->status == 0) {
        result.error = "no reply (network, CORS or timeout)";
    } else if (reply->numBytes > maxBody) {
        result.error = "reply longer than " + std::to_string(maxBody) + " bytes";
    } else {
        result.body.assign(reply->data, static_cast<std::size_t>(reply->numBytes));
        result.ok = reply->status >= 200 && reply->status < 300;
        if (!result.ok) result.error = "HTTP " + std::to_string(reply->status);
    }
    // Closing releases the reply and its data, so the body has to be copied out before this point.
    emscripten_fetch_close(reply);
    return result;
}

#else

using Clock = std::chrono::steady_clock;

// The status line and header lines of a reply. A server that sends more, or sends them forever,
// is cut off here rather than filling the memory.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

// Owns one file descriptor and closes it when destroyed. A moved-from Socket holds -1, which the
// destructor skips, so a descriptor passed out of connectTo is closed once.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Socket& operator=(Socket&&) = delete;
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits for `events` until the deadline; false when it passed first.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    while (true) {
        // The time left is worked out anew on each pass, so a wait interrupted by a signal resumes
        // with the remainder and not the full time. Under one millisecond rounds down to 0 and
        // counts as passed.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // poll also returns a positive count for an error or a hang-up, so true means the next
        // socket call will not block, not that it will succeed.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

struct Reply {
    std::string head;  // up to the blank line
    std::string body;
};

// The Content-Length of a reply's head, when it has one that reads.
std::optional<std::size_t> contentLength(const std::string& head) {
    // The leading line break ties the match to the start of a header line, so a longer name that
    // merely ends in these words is not taken. It is found even for the first header, because the
    // status line comes before it.
    constexpr std::string_view name = "\r\ncontent-length:";
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find(name);
    if (at == std::string::npos) return std::nullopt;
    // Lowercasing keeps the length, so an offset found in the copy is valid in the original head.
    std::size_t from = at + name.size();
    while (from < head.size() && head[from] == ' ') ++from;
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(head.data() + from, head.data() + head.size(), value);
    // Text that is not a number, or one too large for size_t, counts as no length; the body then
    // runs until the server closes.
    if (ec != std::errc()) return std::nullopt;
    return value;
}

// Reads the whole reply within the deadline; the error text is set when it fails.
bool receive(int fd, Clock::time_point deadline, std::size_t maxBody, Reply& reply,
             std::string& error) {
    // Everything received gathers here, head and body together, because one read may end anywhere,
    // even inside the blank line between them.
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::optional<std::size_t> length;  // of the body, when the server says
    char buffer[4096];
    while (true) {
        if (!waitFor(fd, POLLIN, deadline)) {
            error = "no complete reply in time";
            return false;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error = std::string("cannot read the reply: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
        if (headEnd == std::string::npos) {
            // The search covers all the data so far, not just the new bytes, so a "\r\n\r\n" split
            // over two reads is still found.
            headEnd = data.find("\r\n\r\n");
            // Until the blank line turns up, all the data counts as header, which is what stops an
            // endless header at the limit.
            const std::size_t headSize = headEnd == std::string::npos ? data.size() : headEnd;
            if (headSize > kMaxHeaderBytes) {
                error = "reply headers longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
                return false;
            }
            if (headEnd != std::string::npos) length = contentLength(data.substr(0, headEnd));
        }
        if (headEnd == std::string::npos) continue;
        // The 4 is the length of the "\r\n\r\n" that separates head and body.
        const std::size_t bodySize = data.size() - headEnd - 4;
        if (bodySize > maxBody) {
            error = "reply longer than " + std::to_string(maxBody) + " bytes";
            return false;
        }
        // With a known length the reply is complete as soon as that many bytes are in, without
        // waiting for the server to close.
        if (length && bodySize >= *length) break;
    }
    if (headEnd == std::string::npos) {
        error = "the reply ended inside its headers";
        return false;
    }
    reply.head = data.substr(0, headEnd);
    // Bytes beyond the stated length are cut off; with no stated length the rest of the data is
    // the body.
    reply.body = data.substr(headEnd + 4, length.value_or(std::string::npos));
    return true;
}

// "HTTP/1.x NNN ..." to NNN; 0 when the line is not a status line.
int statusOf(const std::string& head) {
    // In "HTTP/1.1 200 OK" the space is at index 8 and the code at 9 to 11, hence the minimum of
    // 12 characters.
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12 || head[8] != ' ') return 0;
    int status = 0;
    auto [end, ec] = std::from_chars(head.data() + 9, head.data() + 12, status);
    // Parsing has to use up all three characters: "20 " stops after two, so it yields 0.
    return ec == std::errc() && end == head.data() + 12 ? status : 0;
}

// Tries the resolved addresses in turn and returns the first socket that connects. A failed
// attempt is closed by its Socket as the loop moves on.
std::optional<Socket> connectTo(const std::string& host, const std::string& port,
                                Clock::time_point deadline, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int code = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); code != 0) {
        error = "cannot resolve " + host + ": " + ::gai_strerror(code);
        return std::nullopt;
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
    error = "cannot connect to " + host + ":" + port;
    for (addrinfo* at = found; at; at = at->ai_next) {
        // Non-blocking mode makes connect return at once with EINPROGRESS, which leaves the
        // waiting to waitFor and its deadline. Close-on-exec keeps the descriptor out of programs
        // started meanwhile.
        Socket socket(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                               at->ai_protocol));
        if (socket.fd() < 0) continue;
        if (::connect(socket.fd(), at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS)
            continue;
        // The addresses share one deadline, so once it has passed there is no point in trying the
        // next.
        if (!waitFor(socket.fd(), POLLOUT, deadline)) {
            error = "no connection to " + host + ":" + port + " in time";
            return std::nullopt;
        }
        // A socket turns writable when the attempt ends, whether it worked or not; SO_ERROR tells
        // which.
        int failure = 0;
        socklen_t length = sizeof failure;
        ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &failure, &length);
        if (failure == 0) return std::optional<Socket>(std::move(socket));
        error = "cannot connect to " + host + ":" + port + ": " + std::strerror(failure);
    }
    return std::nullopt;
}

bool sendAll(int fd, std::string_view text, Clock::time_point deadline) {
    while (!text.empty()) {
        if (!waitFor(fd, POLLOUT, deadline)) return false;
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return; otherwise
        // SIGPIPE could end the process.
        const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        // send may take only part of the text, so the loop goes on with what is left.
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// One HTTP/1.0 GET (so the reply is never chunked), all of it within one deadline.
HttpResult fetch(const std::string& url, float timeoutSeconds, std::size_t maxBody) {
    HttpResult result;
    if (!isHttpAddress(url)) {
        result.error = "not an http address";
        return result;
    }
    const auto deadline =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(timeoutSeconds * 1e6));
    const std::size_t pathAt = url.find('/', 7);
    const std::string authority = url.substr(7, pathAt == std::string::npos ? pathAt : pathAt - 7);
    const std::string path = pathAt == std::string::npos ? "/" : url.substr(pathAt);
    const std::size_t colon = authority.rfind(':');
    const std::string host = authority.substr(0, colon);
    const std::string port = colon == std::string::npos ? "80" : authority.substr(colon + 1);

    std::optional<Socket> socket = connectTo(host, port, deadline, result.error);
    if (!socket) return result;
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + authority +
                                "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    if (!sendAll(socket->fd(), request, deadline)) {
        result.error = "cannot send the request to " + authority;
        return result;
    }
    Reply reply;
    if (!receive(socket->fd(), deadline, maxBody, reply, result.error)) return result;
    result.status = statusOf(reply.head);
    if (result.status == 0) {
        result.error = "the reply is not HTTP";
        return result;
    }
    // Redirects are not followed: a 302 ends as the error "HTTP 302" and its body is not passed
    // on.
    result.ok = result.status >= 200 && result.status < 300;
    if (result.ok)
        result.body = std::move(reply.body);
    else
        result.error = "HTTP " + std::to_string(result.status);
    return result;
}

#endif

}  // namespace

void httpGet(std::string url, float timeoutSeconds, std::size_t maxBody,
             std::function<void(const HttpResult&)> done) {
    // A weak pointer keeps this thread from extending the queue's life. It is fetched here, before
    // the thread starts, so the worker never touches App.
    std::weak_ptr<MainThreadQueue> queue = App::instance().mainThreadQueue();
    std::thread([url = std::move(url), timeoutSeconds, maxBody, done = std::move(done),
                 queue]() mutable {
        auto result = std::make_shared<HttpResult>(fetch(url, timeoutSeconds, maxBody));
        // If the queue is gone by now, the result is dropped and `done` is not called. The shared
        // pointer lets the posted callable be copied without copying the body.
        if (auto q = queue.lock()) q->post([done = std::move(done), result] { done(*result); });
    }).detach();
}

}  // namespace platform
