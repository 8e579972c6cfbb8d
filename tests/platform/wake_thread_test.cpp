#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/app/App.h"

using namespace platform;

// A window on the offscreen driver: work posted from another thread leaves an event that ends
// the loop's sleep.
TEST(WakeWindowTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppConfig c;
    c.headless = false;
    c.width = 90;
    c.height = 160;
    App app(c);
    ASSERT_TRUE(app.ok());
    app.runFor(0.1f);
    SDL_PumpEvents();
    ASSERT_FALSE(SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT));
    std::atomic<bool> ran{false};
    std::thread worker([&] { app.post([&] { ran = true; }); });
    worker.join();
    SDL_PumpEvents();
    EXPECT_TRUE(SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT));
    EXPECT_EQ(app.nextFrameIn(), 0);
    app.step();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT)) << "the frame took the event";
}
