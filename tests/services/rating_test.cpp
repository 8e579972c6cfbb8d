/*
 * Checks what the rating window stores and starts when the player rates or postpones. The fixture
 * replaces the review service with one that counts its calls, stores a launch count of 3 and opens
 * the window before each test. The tests then tap a button and compare the files on disk, the
 * counters and the window's state. The service's answers are posted to the app, so frames have to
 * run before their effects can be seen.
 */
#include <memory>

#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "services/RatingWindow.h"
#include "settings/ScreensFixture.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

// Shared by the test and the service it replaces, so the counts stay readable whatever becomes of
// the service object. The fail flag is read at each request and must be set before the tap.
struct ReviewLog {
    int infoRequests = 0;
    int launches = 0;
    bool fail = false;
};

class RecordingReview : public ReviewService {
public:
    explicit RecordingReview(std::shared_ptr<ReviewLog> log) : log_(std::move(log)) {}
    void RequestReviewInfo(std::function<void(const InfoResult&)> done) override {
        ++log_->infoRequests;
        InfoResult result;
        if (log_->fail)
            result.error = 7;
        else
            result.info = ReviewInfo{"info"};
        // Posted and not called on the spot, so the caller has returned from its request before
        // the answer arrives.
        App::instance().post([done, result] { done(result); });
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) override {
        ++log_->launches;
        App::instance().post(std::move(done));
    }

private:
    std::shared_ptr<ReviewLog> log_;
};

class RatingWindowTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The capture copies the shared pointer, so each service made here reports to the log the
        // test reads.
        ReviewService::Make = [log = log] { return std::make_unique<RecordingReview>(log); };
        PreferenceStore::instance().setInt("gameLaunchCount", 3);
        // Written to the file at once, because StoredCount looks there and not at the live store.
        PreferenceStore::instance().save();
        window().Open();
        Run(1.5f);
    }
    void TearDown() override { ScreensTest::TearDown(); }
    RatingWindow& window() { return *PanelUIMng::Instance()->Find<RatingWindow>(); }
    // What the next start of the program finds on the disk.
    bool StoredRated() {
        // A second store object opened on the same file sees only what was really written, not
        // what the live one holds in memory.
        return SavePackage(SavePackage::instance().file()).load("GameIsRated", false);
    }
    bool StoredCount() {
        return PreferenceStore(PreferenceStore::instance().file()).hasKey("gameLaunchCount");
    }

    std::shared_ptr<ReviewLog> log = std::make_shared<ReviewLog>();
};

TEST_F(RatingWindowTest, RateIsStoredBeforeTheWindowHasEvenMovedThenTheReviewFlowRuns) {
    Tap("RateBtn");
    // Read before any further time runs, while the window is still up, so the rating cannot hang
    // on the closing movement or the review's answer.
    EXPECT_TRUE(StoredRated());
    EXPECT_TRUE(IsShown("RatingWindow"));
    Run(0.5f);
    EXPECT_FALSE(IsShown("RatingWindow"));
    EXPECT_EQ(log->infoRequests, 1);
    EXPECT_EQ(log->launches, 1);
    EXPECT_FALSE(window()._playReviewInfo.has_value());
    EXPECT_TRUE(StoredCount());
}

TEST_F(RatingWindowTest, AFailingReviewRequestEndsSilently) {
    log->fail = true;
    Tap("RateBtn");
    Run(0.5f);
    EXPECT_EQ(log->infoRequests, 1);
    EXPECT_EQ(log->launches, 0);
    EXPECT_TRUE(StoredRated());
}

TEST_F(RatingWindowTest, TheDesktopServiceIsUnavailableAndNothingIsLaunched) {
    ReviewService::Make = nullptr;
    Tap("RateBtn");
    Run(0.5f);
    EXPECT_FALSE(window()._playReviewInfo.has_value());
    EXPECT_FALSE(IsShown("RatingWindow"));
}

TEST_F(RatingWindowTest, LaterDeletesTheLaunchCountAndStoresNoRating) {
    Tap("LaterBtn");
    EXPECT_FALSE(StoredCount());
    Run(0.5f);
    EXPECT_FALSE(IsShown("RatingWindow"));
    EXPECT_FALSE(StoredRated());
    EXPECT_EQ(log->infoRequests, 0);
}

TEST_F(RatingWindowTest, StarsHopOneAfterAnotherWhateverTheTimeScale) {
    // Closes the showing begun in SetUp, so that the stars start afresh with the time scale at 0.
    Tap("LaterBtn");
    Run(0.5f);
    app().time().setTimeScale(0);
    window().Open();
    const Vec2 home = window().Star[1]->localPosition();
    // Star 1 starts 0.3 + 0.4 s after the showing and peaks half way through its 0.5 s.
    Run(0.3f + 0.4f + 0.25f);
    // After 0.95 s star 1 is at the top of its hop while star 4 has not left its place, which
    // shows that they move in turn.
    EXPECT_NEAR(window().Star[1]->localPosition().y, home.y + RatingWindow::Hop, 3);
    EXPECT_NEAR(window().Star[4]->localPosition().y, home.y, 0.01f);
    Run(1);
    EXPECT_NEAR(window().Star[1]->localPosition().y, home.y, 0.01f);
    app().time().setTimeScale(1);
}

}  // namespace
