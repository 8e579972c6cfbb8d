#include "training/DailyCard.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "training/TrainingCoach.h"
#include "training/TrainingScreen.h"
#include "training/TrainingText.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

constexpr Color CardFill{0.13f, 0.15f, 0.26f, 0.92f};
constexpr Color Solved{0.45f, 0.85f, 0.45f, 1};

void OpenTraining(TrainingSession::Mode mode) {
    if (TrainingScreen* screen = TrainingScreen::Instance()) screen->Open(mode);
}

}  // namespace

DailyCard::DailyCard() {
    instance = this;
}

DailyCard::~DailyCard() {
    if (instance == this) instance = nullptr;
}

DailyCard& DailyCard::Build(Node& menuPage) {
    Node& card = WindowKit::Rounded(menuPage, "DailyCard", {-16, -16}, {210, 128}, CardFill, 22);
    card.anchorMin = card.anchorMax = {1, 1};
    card.pivot = {1, 1};
    WindowKit::Touchable(card, [&card] {
        UiKit::Press(card);
        OpenTraining(TrainingSession::Mode::Daily);
    });
    Node& icon = UiKit::Box(card, "Icon", {-72, 26}, {50, 50});
    UiKit::Picture(icon, UiKit::Icons, "Icon_Puzzle");
    Node& title = UiKit::Box(card, "Caption", {26, 26}, {140, 60});
    Text& caption = UiKit::Label(title, TrainingText::Get("Training.Daily", "Puzzle of the day"),
                                 21, UiKit::Gold, true);
    caption.setWrap(true);
    caption.shrinkToFit = true;
    auto& daily = card.addComponent<DailyCard>();
    Node& tick = UiKit::Box(card, "Tick", {-72, -32}, {36, 36});
    UiKit::Picture(tick, UiKit::Icons, "Icon_Check").color = Solved;
    daily.tick_ = &tick;
    Node& state = UiKit::Box(card, "State", {18, -32}, {150, 40});
    daily.state_ = &UiKit::Label(state, "", 24, UiKit::Light, true);
    daily.state_->shrinkToFit = true;
    daily.Refresh();
    return daily;
}

void DailyCard::AddTrainingButton(Node& puzzlePage) {
    Node* header = puzzlePage.find("PuzzleHeader");
    if (!header) return;
    UiKit::IconButton(*header, "TrainingBtn", {-262, 12}, "Green", "Icon_Statistics",
                      TrainingText::Get("Training.Title", "Training"),
                      [] { OpenTraining(TrainingSession::Mode::Rated); });
}

void DailyCard::Refresh() {
    if (!state_) return;
    solved_ = TrainingCoach::Instance().DailySolved(TrainingCoach::Today());
    tick_->setActive(solved_);
    state_->setText(solved_ ? TrainingText::Get("Training.DailySolved", "Solved")
                            : TrainingText::Get("Training.DailyOpen", "Solve it"));
    state_->color = solved_ ? Solved : UiKit::Light;
}
