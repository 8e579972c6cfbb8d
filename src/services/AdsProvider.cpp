/*
 * Supplies a provider that shows no ads and at most logs the call, so callers need no special
 * case.
 */
#include "services/AdsProvider.h"

#include "platform/base/Log.h"

namespace {

class LoggingAds : public AdsProvider {
public:
    void Initialize() override { platform::Log::info("Ads: none in this build"); }
    void ShowInterstitial() override { platform::Log::info("Ads: interstitial (none shown)"); }
    void ShowBanner(BannerPosition, BannerType) override {
        platform::Log::info("Ads: banner (none shown)");
    }
    void HideBanner() override {}
    // No video plays, so none completes.
    void ShowRewardedVideo(std::function<void(bool)> done) override {
        platform::Log::info("Ads: rewarded video (none shown)");
        // The answer comes before this call returns. An empty callback is skipped, as calling one
        // would throw.
        if (done) done(false);
    }
};

}  // namespace

std::unique_ptr<AdsProvider> AdsProvider::Desktop() {
    return std::make_unique<LoggingAds>();
}
