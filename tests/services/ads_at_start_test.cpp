/*
 * Checks that games started from the home screen ask for interstitial ads and that the pause
 * between ads carries over from one game to the next. The counter is shared with the test, so it
 * can be read without reaching the provider.
 */
#include <memory>

#include "screens/HomeFixture.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"

namespace {

class CountingAds : public AdsProvider {
public:
    explicit CountingAds(std::shared_ptr<int> shown) : shown_(std::move(shown)) {}
    void Initialize() override {}
    void ShowInterstitial() override { ++*shown_; }
    void ShowBanner(BannerPosition, BannerType) override {}
    void HideBanner() override {}
    void ShowRewardedVideo(std::function<void(bool)> done) override { done(false); }

private:
    std::shared_ptr<int> shown_;
};

class AdsAtGameStartTest : public HomeTest {
protected:
    void SetUp() override {
        // The factory is set before the base SetUp, so it is in place before anything there can
        // ask for a provider.
        AdManager::MakeProvider = [shown = shown] { return std::make_unique<CountingAds>(shown); };
        HomeTest::SetUp();
    }
    void TearDown() override { HomeTest::TearDown(); }
    std::shared_ptr<int> shown = std::make_shared<int>(0);
};

TEST_F(AdsAtGameStartTest, GameStartsFromTheHomeScreenAskForInterstitials) {
    Launch();
    EXPECT_EQ(*shown, 0);
    // Equal bounds fix the pause at 600 s, longer than the three games take.
    AdManager::Instance()->MinimumToShowInt = AdManager::Instance()->MaxmumToShowInt = 600;
    for (int game = 1; game <= 3; ++game) {
        StartVsComputer(2, true, 1, 1);
        // The first two are shown; the third falls in the pause the second started.
        EXPECT_EQ(*shown, game < 3 ? game : 2) << game;
        ui().backToMenu();
        Run(HomeTest::OverlayTime);
    }
}

}  // namespace
