#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sequence/Sequence.h"
#include "services/ReviewService.h"
#include "ui/Popup.h"

// The review prompt offered at launch: rate (stored for good, then the store's review flow) or
// later (the launch count starts again).
class RatingWindow : public Popup {
public:
    static const WindowTiming Timing;
    static constexpr float Hop = 50;
    static RatingWindow* Instance() { return instance; }
    static RatingWindow& Build(platform::Node& overlay, std::function<void()> onRated = {});

    float startedYPos = 0;
    std::vector<platform::Node*> Star;
    std::shared_ptr<ReviewService> _reviewManager;
    std::optional<ReviewService::ReviewInfo> _playReviewInfo;
    // Told once the player chose to rate (the home screen stops offering it).
    std::function<void()> onRated;

    void Show() override { show(); }
    void Hide() override { hide(); }
    void show();
    void hide();
    void Rate();
    platform::Sequence requestRating();

    RatingWindow();
    ~RatingWindow() override;

private:
    // The service's answers, which may come after this window is gone.
    struct PendingReview {
        bool answered = false;
        ReviewService::InfoResult result;
        bool launched = false;
    };
    // The second step of the request; false when the first reported an error.
    bool launchReview(const std::shared_ptr<PendingReview>& pending);

    // Where each star rests, so a second showing hops from the same place.
    std::vector<platform::Vec2> starHome_;
    static inline RatingWindow* instance = nullptr;
};
