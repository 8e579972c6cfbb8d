#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"
#include "services/AdsProvider.h"

// The program's front to the ads wrapper. Interstitials come at game starts, but after the first
// two at most one per pause, whose length is drawn anew at every request.
class AdManager : public platform::Behaviour {
public:
    static AdManager* Instance() { return instance; }
    // The provider a new facade takes; tests put a recording one here.
    static inline std::function<std::unique_ptr<AdsProvider>()> MakeProvider;
    static void UseBuildProvider() { MakeProvider = nullptr; }
    // The facade, made once and kept across scene switches.
    static AdManager& Create();

    int32_t MinimumToShowInt = 60;
    int32_t MaxmumToShowInt = 120;
    float runTime = 0;
    bool CanShow = true;
    bool isFirstTime = true;
    AdsProvider::BannerPosition _BannerPosition = AdsProvider::BannerPosition::Bottom;
    AdsProvider::BannerType _BannerType = AdsProvider::BannerType::SmartBanner;

    void ShowInt();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedVideo();
    // No reward is granted through the facade.
    void CompleteMethod(bool completed);
    platform::Sequence Set(float time);

    void onStart() override;

    AdManager();
    ~AdManager() override;

private:
    std::unique_ptr<AdsProvider> provider_;
    static inline AdManager* instance = nullptr;
};
