/*
 * Asks the player for a rating and, on consent, runs the store's review flow. Later and the
 * backdrop both close the window, which resets the launch count, while Rate stores the consent,
 * hides the window and then starts the request. That request is a sequence of two waits, each
 * ended by a flag that the review service's callback sets in a shared record.
 */
#include "services/RatingWindow.h"

#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/SettingsText.h"
#include "ui/UiKit.h"

using namespace platform;

RatingWindow& RatingWindow::Build(Node& overlay, std::function<void()> onRated) {
    Node& root = UiKit::Fill(overlay, "RatingWindow");
    auto& window = root.addComponent<RatingWindow>();
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card = UiKit::LightCard(root, "Obj", {0, -60}, {600, 560});
    window.Attach(&backdrop, card.addComponent<CanvasGroup>(), WindowTimings::Rating);
    UiKit::Ribbon(card, SettingsText::Get("Rating.Title", "Rate Us"), 250);
    for (int i = 0; i < 5; ++i) {
        // The middle star, i = 2, sits at x = 0; the row runs from -200 to 200 in steps of 100.
        Node& star =
            UiKit::Box(card, "Star" + std::to_string(i), {(i - 2) * 100.0f, 110}, {90, 90});
        UiKit::Picture(star, UiKit::Badges, "Star_Filled");
        window.Star.push_back(&star);
        window.starHome_.push_back(star.localPosition());
    }
    Node& text = UiKit::Box(card, "Desc", {0, -30}, {500, 140});
    Text& desc = UiKit::Label(text,
                              SettingsText::Get("Rating.Text",
                                                "Enjoying the game? Tell us with a rating, it "
                                                "helps a lot!"),
                              30, UiKit::Ink);
    desc.setWrap(true);
    Node& later = UiKit::TextButton(card, "LaterBtn", {-135, -190}, {240, 92}, "Grey",
                                    SettingsText::Get("Rating.Later", "Later"),
                                    [&window] { window.Close(); });
    Node& rate =
        UiKit::TextButton(card, "RateBtn", {135, -190}, {240, 92}, "Green",
                          SettingsText::Get("Rating.Rate", "Rate"), [&window] { window.Rate(); });
    window.AddButton(later);
    window.AddButton(rate);
    // The Rate button reads this member when tapped, so setting it after the button is made is
    // early enough.
    window.onRated = std::move(onRated);
    root.setActive(false);
    return window;
}

void RatingWindow::Show() {
    Popup::Show();
    for (size_t i = 0; i < Star.size(); ++i) {
        Node& star = *Star[i];
        // A hop left from an earlier showing would pull against the new one, so it is stopped and
        // the star put back at its resting place first.
        tween::kill(star);
        const Vec2 home = starHome_[i];
        star.setLocalPosition(home);
        // Up by Hop and back in half a second. Starts are 0.2 seconds apart, so hops overlap: star
        // 0 starts 0.2 after the backdrop is in, star 4 at 1.0.
        tween::path(star, {home, {home.x, home.y + Hop}, home}, 0.5f)
            .setEase(Ease::Linear)
            .setDelay(Timing().backdropIn + 0.2f + 0.2f * static_cast<float>(i))
            .setUnscaled();
    }
}

// Saved at once, so the reset outlasts a quit. Rate does not pass through here and leaves the
// count alone.
void RatingWindow::Hide() {
    PreferenceStore& prefs = PreferenceStore::instance();
    prefs.deleteKey("gameLaunchCount");
    prefs.save();
    FamilyHide(0);
}

void RatingWindow::Rate() {
    // Stored before any animation: quitting during the fade still counts as rated.
    SavePackage::instance().save("GameIsRated", true);
    if (onRated) onRated();
    // The request is handed over as the callback of the hiding, not started directly.
    FamilyHide(1, [this] { startSequence(requestRating()); });
}

Sequence RatingWindow::requestRating() {
    // Kept in a member because the service must outlive this call and stay alive across both
    // waits.
    _reviewManager = ReviewService::Create();
    // The callbacks share ownership, so a late answer still finds a live record even if this
    // sequence has ended.
    auto pending = std::make_shared<PendingReview>();
    _reviewManager->RequestReviewInfo([pending](const ReviewService::InfoResult& r) {
        pending->result = r;
        pending->answered = true;
    });
    // The waits see the answers through a plain pointer: g++ 12 destroys a temporary of a
    // co_await expression twice, which would drop an owning copy once too often.
    const PendingReview* state = pending.get();
    co_await waitUntil([state] { return state->answered; });
    // After a refusal no flow was launched, so the second wait would never end.
    if (!launchReview(pending)) co_return;
    co_await waitUntil([state] { return state->launched; });
    _playReviewInfo.reset();
}

// To be called only once the first answer is in, since it reads the result.
bool RatingWindow::launchReview(const std::shared_ptr<PendingReview>& pending) {
    // An error ends the request without a word: the player sees nothing.
    if (pending->result.error != 0 || !pending->result.info) return false;
    // Stored in the member first, so the information passed by reference stays valid until the
    // flow reports back and the sequence clears it.
    _playReviewInfo = pending->result.info;
    _reviewManager->LaunchReviewFlow(*_playReviewInfo, [pending] { pending->launched = true; });
    return true;
}
