/*
 * Provides a review service for builds without a store: both steps answer through App::post
 * instead of inside the call, and a factory set in Make takes precedence over it.
 */
#include "services/ReviewService.h"

#include "platform/app/App.h"

namespace {

class NoStore : public ReviewService {
public:
    void RequestReviewInfo(std::function<void(const InfoResult&)> done) override {
        platform::App::instance().post([done = std::move(done)] { done({Unavailable, {}}); });
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) override {
        platform::App::instance().post(std::move(done));
    }
};

}  // namespace

std::unique_ptr<ReviewService> ReviewService::Create() {
    if (Make) return Make();
    return std::make_unique<NoStore>();
}
