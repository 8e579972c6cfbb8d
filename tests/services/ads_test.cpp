/*
 * Tests how interstitial ads are paced: the first two requests are served, and from the second on
 * each ad shown starts a pause in which requests are dropped. The provider only counts its calls
 * in a record shared with the fixture. Pauses run on the app's simulated time, so the tests wait
 * by stepping it.
 */
#include <memory>

#include "app/scene/SceneSeams.h"
#include "platform/Fixture.h"
#include "services/AdManager.h"

namespace {

struct Recorded {
    int interstitials = 0;
    int initialised = 0;
};

class RecordingAds : public AdsProvider {
public:
    explicit RecordingAds(std::shared_ptr<Recorded> log) : log_(std::move(log)) {}
    void Initialize() override { ++log_->initialised; }
    void ShowInterstitial() override { ++log_->interstitials; }
    void ShowBanner(BannerPosition, BannerType) override {}
    void HideBanner() override {}
    void ShowRewardedVideo(std::function<void(bool)> done) override { done(true); }

private:
    std::shared_ptr<Recorded> log_;
};

class AdManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The factory must be set before Create(), which makes the provider from it.
        AdManager::MakeProvider = [log = log] { return std::make_unique<RecordingAds>(log); };
        ads = &AdManager::Create();
        frames(1);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        SceneSeams::Reset();
    }
    // A request; true when an interstitial was shown for it.
    bool Request() {
        // Comparing the count works because the provider is called before ShowInt() returns.
        const int before = log->interstitials;
        ads->ShowInt();
        return log->interstitials > before;
    }
    void Bounds(int low, int high) {
        ads->MinimumToShowInt = low;
        ads->MaxmumToShowInt = high;
    }

    std::shared_ptr<Recorded> log = std::make_shared<Recorded>();
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, OneFacadeInitialisesTheWrapperOnce) {
    EXPECT_EQ(&AdManager::Create(), ads);
    EXPECT_EQ(log->initialised, 1);
}

TEST_F(AdManagerTest, TheFirstTwoAreShownThenAtMostOnePerPause) {
    Bounds(30, 60);
    EXPECT_TRUE(Request());
    EXPECT_TRUE(Request());
    // 29.9 s is below the shortest pause of 30 s, and the 31 s that follow bring the total to 60.9
    // s, above the longest. The result therefore does not depend on the length drawn.
    app->runFor(29.9f);
    EXPECT_FALSE(Request());
    // A dropped request is not queued: nothing comes when the pause ends.
    app->runFor(31);
    EXPECT_EQ(log->interstitials, 2);
    EXPECT_TRUE(Request());
    EXPECT_FALSE(Request());
    EXPECT_FALSE(ads->CanShow);
    EXPECT_GE(ads->runTime, 30);
    EXPECT_LT(ads->runTime, 60);
}

TEST_F(AdManagerTest, EqualBoundsGiveExactlyThatPause) {
    Bounds(45, 45);
    // Uses up the first ad, which starts no pause, so that every request granted in the loop
    // starts one.
    Request();
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(Request()) << round;
        EXPECT_EQ(ads->runTime, 45);
        // 44.9 s leaves the pause of 45 s just unfinished, and the further 0.2 s makes 45.1 s and
        // ends it.
        app->runFor(44.9f);
        EXPECT_FALSE(Request()) << round;
        app->runFor(0.2f);
    }
}

TEST_F(AdManagerTest, AMaximumBelowTheMinimumDrawsTheMinimum) {
    Bounds(20, 10);
    Request();
    Request();
    EXPECT_EQ(ads->runTime, 20);
}

}  // namespace
