// The review prompt at launch, with a loopback server as the online check.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "HomeFixture.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "screens/UIManager.h"

namespace {

// Answers "/" from a thread of its own for as long as the object lives. The system picks the port,
// so runs side by side do not collide.
class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("ok", "text/plain");
        });
        // The port is bound before the thread starts, so url() is right as soon as the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // stop() has to come before join(), because the thread returns only when listening has
        // ended.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

struct Case {
    int launches;
    bool rated;
    bool prompt;
};

// GoogleTest finds this function through the argument's namespace and uses it to print a parameter
// in readable form instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "launch " << c.launches << (c.rated ? ", rated" : ", not rated");
}

class OnlinePromptTest : public HomeTest, public ::testing::WithParamInterface<Case> {
protected:
    // Frames until the online check has answered; the bound only ends a broken run.
    void AwaitCheck() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The text matches the log line of either answer, so the wait also ends when the server is
        // found unreachable.
        while (!log.contains("Online check") && std::chrono::steady_clock::now() < giveUp) {
            Run(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

}  // namespace

TEST_P(OnlinePromptTest, PromptComesFromTheThirdLaunchUntilRated) {
    const Case c = GetParam();
    LoopbackServer server;
    setenv("CHESS_ONLINE_CHECK", server.url().c_str(), 1);
    for (int i = 1; i < c.launches; ++i) Launch();
    // Stored after the earlier launches, since the very first launch writes GameIsRated itself and
    // would overwrite it. The log is then cleared so that only the last launch is judged.
    platform::SavePackage::instance().save("GameIsRated", c.rated);
    log.clear();
    Launch();
    // No request is made before the third launch or once the game is rated.
    if (c.launches >= 3 && !c.rated) AwaitCheck();
    EXPECT_EQ(log.contains("Online check: reachable"), c.prompt);
    EXPECT_EQ(Shown("RatingWindow"), c.prompt);
    EXPECT_EQ(platform::PreferenceStore::instance().getInt("gameLaunchCount"), c.launches);
    unsetenv("CHESS_ONLINE_CHECK");
}

// Covers both sides of each condition: launch 2 is too early, 3 and 4 prompt, and 3 with a rating
// does not. The lambda turns a case into a test name such as Launch3NotRated, which must be
// unique.
INSTANTIATE_TEST_SUITE_P(Launches, OnlinePromptTest,
                         ::testing::Values(Case{2, false, false}, Case{3, false, true},
                                           Case{4, false, true}, Case{3, true, false}),
                         [](const auto& info) {
                             return "Launch" + std::to_string(info.param.launches) +
                                    (info.param.rated ? "Rated" : "NotRated");
                         });

TEST_F(HomeTest, UnreachableCheckOffersNoPrompt) {
    // A port nothing listens on: the check answers no.
    setenv("CHESS_ONLINE_CHECK", "http://127.0.0.1:9/", 1);
    // The third launch is the first that makes a request, so fewer would leave nothing to wait
    // for.
    for (int i = 0; i < 3; ++i) Launch();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!log.contains("Online check") && std::chrono::steady_clock::now() < giveUp) {
        Run(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Shows that the check did answer, so the missing prompt is not merely a wait that ran out.
    EXPECT_TRUE(log.contains("Online check: "));
    EXPECT_FALSE(log.contains("Online check: reachable"));
    EXPECT_FALSE(Shown("RatingWindow"));
    EXPECT_EQ(ui().gameLaunchCount, 3);
    unsetenv("CHESS_ONLINE_CHECK");
}
