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
    static constexpr float Hop = 50;
    static RatingWindow& Build(platform::Node& overlay, std::function<void()> onRated = {});

    std::vector<platform::Node*> Star;
    std::shared_ptr<ReviewService> _reviewManager;
    std::optional<ReviewService::ReviewInfo> _playReviewInfo;
    // Told once the player chose to rate (the home screen stops offering it).
    std::function<void()> onRated;

    void Rate();
    platform::Sequence requestRating();

protected:
    // The stars hop in one after the other.
    void Show() override;
    // Later: the launch count starts again.
    void Hide() override;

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
};
