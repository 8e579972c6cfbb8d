#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The store's in-app review service: first the review information, then the review flow with
// it. Both steps answer later, inside the frame loop. Whether the store shows its dialog is the
// store's decision.
class ReviewService {
public:
    // What the first step hands to the second.
    struct ReviewInfo {
        std::string token;
    };
    // An error code, or the information.
    struct InfoResult {
        int error = 0;
        std::optional<ReviewInfo> info;
    };
    static constexpr int Unavailable = 1;

    virtual ~ReviewService() = default;
    virtual void RequestReviewInfo(std::function<void(const InfoResult&)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;

    // The service a review request takes; tests put a recording one here.
    static inline std::function<std::unique_ptr<ReviewService>()> Make;
    static void UseBuildService() { Make = nullptr; }
    // The service of this build: there is no store, so it answers "unavailable".
    static std::unique_ptr<ReviewService> Create();
};
