#pragma once

#include <functional>
#include <memory>

// The ads wrapper the facade talks to. A store build plugs in its network's SDK; this desktop
// build ships no advertising.
class AdsProvider {
public:
    enum class BannerPosition { Top, Bottom };
    enum class BannerType { Banner, SmartBanner };

    virtual ~AdsProvider() = default;
    virtual void Initialize() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    // `completed` tells whether the video ran to its end.
    virtual void ShowRewardedVideo(std::function<void(bool completed)> done) = 0;

    // The provider of this build: one that only writes log lines.
    static std::unique_ptr<AdsProvider> Desktop();
};
