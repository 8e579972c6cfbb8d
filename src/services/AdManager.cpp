/*
 * Passes ad requests to a provider and spaces out the interstitials. ShowInt closes the CanShow
 * gate after a showing, and the Set sequence opens it again when the pause is over.
 */
#include "services/AdManager.h"

#include "platform/app/App.h"
#include "platform/scene/Node.h"

using namespace platform;

AdManager::AdManager() {
    // A second facade is never used; the first keeps its place.
    if (instance) return;
    // A facade that returned above has no provider, which is why the methods below test the
    // pointer.
    instance = this;
    provider_ = MakeProvider ? MakeProvider() : AdsProvider::Desktop();
    provider_->Initialize();
}

AdManager::~AdManager() {
    if (instance == this) instance = nullptr;
}

AdManager& AdManager::Create() {
    if (instance) return *instance;
    App& app = App::instance();
    Node& node = app.persistentRoot().addChild("AdManager");
    return node.addComponent<AdManager>();
}

void AdManager::onStart() {
    CanShow = true;
    isFirstTime = true;
}

void AdManager::ShowInt() {
    if (!provider_) return;
    if (isFirstTime) {
        // CanShow stays true here, so the second request can show at once.
        provider_->ShowInterstitial();
        isFirstTime = false;
        return;
    }
    // The defaults ask for 60 to 119. A pause already running keeps its own length, since Set took
    // it by value.
    runTime = static_cast<float>(
        MaxmumToShowInt > MinimumToShowInt
            ? App::instance().device().randomInt(MinimumToShowInt, MaxmumToShowInt - 1)
            : MinimumToShowInt);
    if (!CanShow) return;
    provider_->ShowInterstitial();
    CanShow = false;
    startSequence(Set(runTime));
}

Sequence AdManager::Set(float time) {
    co_await wait(time);
    CanShow = true;
}

void AdManager::ShowBanner() {
    if (provider_) provider_->ShowBanner(_BannerPosition, _BannerType);
}

void AdManager::HideBanner() {
    if (provider_) provider_->HideBanner();
}

void AdManager::ShowRewardedVideo() {
    if (provider_)
        provider_->ShowRewardedVideo([this](bool completed) { CompleteMethod(completed); });
}

void AdManager::CompleteMethod(bool) {}
