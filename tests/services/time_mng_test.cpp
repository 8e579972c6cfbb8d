// The network clock against a time server on the loopback address.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "app/scene/SceneSeams.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "services/TimeMng.h"
#include "state/GameData.h"

using namespace std::chrono;

namespace {

// Builds a wall-clock time without any zone from its calendar parts. The date is turned into days
// since 1970 and the time of day is added.
DateTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return DateTime{local_days{year{y} / month{m} / day{d}}.time_since_epoch()} + hours{hh} +
           minutes{mm} + seconds{ss};
}

// Serves /time with what the test sets; `stall` holds the reply until the server stops.
class TimeServer {
public:
    TimeServer() {
        // Runs on a server thread. While stall is set it keeps the request open, and it gives up
        // only when the server is being stopped.
        server.Get("/time", [this](const httplib::Request&, httplib::Response& r) {
            while (stall && !stopping) std::this_thread::sleep_for(milliseconds(5));
            r.status = status;
            r.set_content(body, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would be missed.
        while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
    }
    ~TimeServer() {
        // Must be set before stop(): a stalled handler loops until it sees this flag, and join()
        // would otherwise wait for it without end.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    std::string body;
    int status = 200;
    // These are atomic because a handler reads them while the test thread may write them. The body
    // and status are plain, so set them only while no request is running.
    std::atomic<bool> stall{false}, stopping{false};
    int port = 0;
    std::thread thread;
};

class TimeMngTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PreferenceStore::useMemoryOnly();
        GameData::ResetInstanceForTests();
        // The clock reads the field at each call, so a test moves the device's time simply by
        // assigning deviceClock.
        TimeMng::LocalClock = [this] { return deviceClock; };
        app = std::make_unique<platform::App>(platform::AppConfig{.width = 64, .height = 64});
        time = &app->sceneRoot().addChild("Time").addComponent<TimeMng>();
        // Its start asks for the time while no server is set yet; every request is the test's.
        unsetenv("CHESS_TIME_SERVER");
        app->step(1.0f / 60);
    }
    void TearDown() override {
        app.reset();
        unsetenv("CHESS_TIME_SERVER");
        SceneSeams::Reset();
    }

    // One synchronisation, frames stepped until it is complete. The wall-clock bound only ends a
    // broken run; no result depends on it.
    void Sync(const std::string& address) {
        setenv("CHESS_TIME_SERVER", address.c_str(), 1);
        // Cleared first, because a flag left over from an earlier synchronisation would end the
        // loop before the new answer is in.
        time->SyncComplete = false;
        time->StartTimeSync();
        const auto giveUp = steady_clock::now() + seconds(30);
        while (!time->SyncComplete && steady_clock::now() < giveUp) {
            app->step(1.0f / 60);
            std::this_thread::sleep_for(milliseconds(1));
        }
        ASSERT_TRUE(time->SyncComplete) << address;
    }

    DateTime deviceClock = At(2026, 12, 24, 10, 0, 0);
    std::unique_ptr<platform::App> app;
    TimeMng* time = nullptr;
};

struct Reply {
    const char* name;
    std::string body;
    int status;
    std::optional<DateTime> time;  // nullopt: a failed attempt
};

void PrintTo(const Reply& c, std::ostream* os) {
    *os << c.name;
}

class TimeReplyTest : public TimeMngTest, public ::testing::WithParamInterface<Reply> {};

}  // namespace

// A good reply sets the network time to that many seconds after the start of 1970. After a bad one
// Sync() stays false and Now() falls back to the device clock.
TEST_P(TimeReplyTest, SetsTheClockOnlyFromAWholeNumberOfSeconds) {
    TimeServer server;
    server.body = GetParam().body;
    server.status = GetParam().status;
    Sync(server.address());
    EXPECT_EQ(time->Sync(), GetParam().time.has_value());
    if (GetParam().time) {
        EXPECT_EQ(time->NetTimeNow, *GetParam().time);
    } else {
        EXPECT_EQ(time->Now(), deviceClock);
    }
}

// 3600 seconds give 01:00:00 on 1 January 1970, and blanks around a number are accepted. Zero is a
// valid time and not a failure. 99999999999999 seconds would lie over three million years ahead,
// and the body of 20 MiB of digits must be refused as well. With status 500 even a proper number
// does not count.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TimeReplyTest,
    ::testing::Values(Reply{"AnHour", "3600", 200, At(1970, 1, 1, 1, 0, 0)},
                      Reply{"Zero", "0", 200, At(1970, 1, 1, 0, 0, 0)},
                      Reply{"Blanks", " 42 ", 200, At(1970, 1, 1, 0, 0, 42)},
                      Reply{"Letters", "soon", 200, std::nullopt},
                      Reply{"Empty", "", 200, std::nullopt},
                      Reply{"Fraction", "3600.5", 200, std::nullopt},
                      Reply{"BeyondTheCalendar", "99999999999999", 200, std::nullopt},
                      Reply{"Huge", std::string(20 * 1024 * 1024, '7'), 200, std::nullopt},
                      Reply{"ServerError", "3600", 500, std::nullopt}),
    [](const ::testing::TestParamInfo<Reply>& info) { return info.param.name; });

TEST_F(TimeMngTest, NowRunsOnFromTheAnswerAndAFailureKeepsIt) {
    TimeServer server;
    server.body = "3600";
    Sync(server.address());
    app->runFor(30);
    // The answer of 01:00:00 plus the 30 s run gives 01:00:30. The millisecond of tolerance takes
    // up the rounding of summed frame times.
    EXPECT_NEAR(duration<double>(time->Now() - At(1970, 1, 1, 1, 0, 30)).count(), 0, 1e-3);
    server.body = "garbage";
    Sync(server.address());
    // Sync() tells whether there is a network time at all, not whether the last attempt worked, so
    // it stays true after the bad reply.
    EXPECT_TRUE(time->Sync());
    // NetTimeNow keeps the time as it was answered, without the 30 s since then, which only Now()
    // adds.
    EXPECT_EQ(time->NetTimeNow, At(1970, 1, 1, 1, 0, 0));
}

TEST_F(TimeMngTest, AnUnreachableOrSilentServerFailsWithoutHoldingAFrame) {
    int port = 0;
    {
        TimeServer gone;
        // The port was really in use a moment ago and is closed at the end of this block, so a
        // connection to it has nobody to answer.
        port = gone.port;
    }
    Sync("http://127.0.0.1:" + std::to_string(port));
    EXPECT_FALSE(time->Sync());
    EXPECT_EQ(time->Now(), deviceClock);

    TimeServer silent;
    // This server accepts the request but holds back its reply until it is destroyed, so the
    // synchronisation can only complete because the client gives up by itself.
    silent.stall = true;
    const uint64_t before = app->time().frameCount();
    Sync(silent.address());
    EXPECT_FALSE(time->Sync());
    EXPECT_GT(app->time().frameCount() - before, 60u) << "the frames went on while it waited";
}

TEST_F(TimeMngTest, NoServerSetMeansNoRequestAndTheDeviceClock) {
    // Without an address StartTimeSync() must return without asking, so the absence of the log
    // line is what shows that no request was made.
    unsetenv("CHESS_TIME_SERVER");
    platform::LogCapture log;
    time->StartTimeSync();
    EXPECT_FALSE(log.contains("asking"));
    EXPECT_EQ(time->Now(), deviceClock);
}

TEST_F(TimeMngTest, TheDayMarkMovesAfterAWholeDay) {
    GameData& data = GameData::Instance();
    time->IsNewDay();
    EXPECT_EQ(data.OpenDateTime, deviceClock) << "a mark never set is set at once";
    // A copy is needed, since deviceClock itself is moved on below.
    const DateTime mark = deviceClock;
    // 23 hours are not a whole day, so the mark stays. At exactly 24 hours it moves to the current
    // device time, which shows that the limit itself counts as a new day.
    deviceClock = mark + hours{23};
    time->IsNewDay();
    EXPECT_EQ(data.OpenDateTime, mark);
    deviceClock = mark + hours{24};
    time->IsNewDay();
    EXPECT_EQ(data.OpenDateTime, mark + hours{24});
}

TEST_F(TimeMngTest, DateTextsOfBothFormsComeOutInLocalTime) {
    const char* zone = getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string saved = zone ? zone : "";
    // In this notation CET-1 means one hour ahead of UTC. The dates below fall in November,
    // outside summer time, so the offset is one hour throughout.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    platform::LogCapture log;
    // 08:12:31 GMT is 09:12:31 in the zone set above. In the second form the time is given at
    // eight hours ahead, so it is 00:12:31 GMT and 01:12:31 local.
    EXPECT_EQ(TimeMng::GMT2Local("Tue, 15 Nov 1994 08:12:31 GMT"), At(1994, 11, 15, 9, 12, 31));
    EXPECT_EQ(TimeMng::GMT2Local("Tue Nov 15 08:12:31 GMT+08:00 1994"),
              At(1994, 11, 15, 1, 12, 31));
    EXPECT_TRUE(log.contains("m1"));
    // Each text breaks one thing: 15 November 1994 was a Tuesday and not a Monday, the month is
    // misspelt, there is no date at all, or the year is missing. All must give MinDateTime and log
    // an error.
    for (const char* bad : {"Mon, 15 Nov 1994 08:12:31 GMT", "Tue, 15 Nox 1994 08:12:31 GMT",
                            "yesterday", "Tue Nov 15 08:12:31 +08:00"}) {
        log.clear();
        EXPECT_EQ(TimeMng::GMT2Local(bad), MinDateTime) << bad;
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, "GMT2Local")) << bad;
    }
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps the zone it last read, so it has to be told to read the restored
    // variable, or later tests would still run in the zone set here.
    tzset();
}
