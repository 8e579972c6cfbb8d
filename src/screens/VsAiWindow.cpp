/*
 * Lays out and runs the window that sets up a game against the computer. A tapped choice is
 * written straight into the StartPanel, so the window keeps only pictures and marked options, and
 * Play passes the result of the panel's Setup to UIManager. Show fills the rows from the panel
 * again at each opening and therefore needs the panel pointer that Build stores. The level is a
 * single number shown across two rows, and setDiff keeps the mark in just one of them.
 */
#include "screens/VsAiWindow.h"

#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "engine/StrongLevels.h"
#include "engine/UciTransport.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/HomeText.h"
#include "screens/StartPanel.h"
#include "screens/UIManager.h"
#include "state/GameData.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

// The captions of a row of five levels from `first`.
std::array<std::string, Holder::Count> levelCaptions(int first) {
    // Slot i holds the name of level first + i: from 1, slot 0 names level 1 and slot 2 names
    // level 3.
    std::array<std::string, Holder::Count> out;
    for (int i = 0; i < Holder::Count; ++i) out[i] = UiText::LevelName(first + i);
    return out;
}

// Under the strong levels when there is no Stockfish (not installed, or in the browser not
// fetched): what they play instead.
Node& StrongNote(Node& card) {
    Node& note = UiKit::Box(card, "StrongNote", {0, -306}, {580, 34});
    const std::string text =
        engine::UciTransport::FetchedOnFirstUse
            ? HomeText::Get("Level.EngineFailed",
                            "The engine could not be loaded (offline?): these play as Expert")
            : HomeText::Get("Level.NoEngine", "Stockfish is not installed: these play as Expert");
    UiKit::FitFont(UiKit::Label(note, text, 18, UiKit::Ink, false), 570);
    return note;
}

}  // namespace

// The callbacks hold the window by reference and reach the panel through it, so window and panel
// must both outlive the nodes made here. The window component is added to the root first because
// the backdrop, rows and buttons all need it.
VsAiWindow& VsAiWindow::Build(Node& panels, StartPanel& start) {
    Node& root = UiKit::Fill(panels, "VsAiWindow");
    auto& window = root.addComponent<VsAiWindow>();
    window.starPan = &start;
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card = WindowKit::WindowCard(root, {640, 1000},
                                       HomeText::Get("Window.VsComputer", "Play vs Computer"));
    window.Attach(&backdrop, *card.getComponent<CanvasGroup>(), WindowTimings::VsAi);

    window.AddButton(WindowKit::CloseButton(card, {262, 454}, [&window] { window.Close(); }));
    // Side 0 is the player on the left and side 1 the computer on the right, the same numbering
    // ShowSides uses for Pieces.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -180.0f : 180.0f;
        Node& well = WindowKit::Rounded(card, side == 0 ? "PlayerSide" : "ComputerSide", {x, 306},
                                        {170, 190}, WindowKit::OptionFill, 24);
        Node& picture = UiKit::Box(well, "Piece", {0, 14}, {120, 120});
        // Which king belongs here depends on theme and colour, so the image is kept for ShowSides
        // to fill at each opening.
        window.Pieces[side] = &UiKit::Picture(picture, "", "");
        Node& caption = UiKit::Box(well, "Caption", {0, -76}, {170, 34});
        UiKit::FitFont(UiKit::Label(caption,
                                    side == 0 ? HomeText::Get("Choice.You", "You")
                                              : HomeText::Get("Choice.Computer", "Computer"),
                                    24, UiKit::Ink, true),
                       160);
    }
    Node& colour = UiKit::Box(card, "ColorBtn", {0, 316}, {100, 106});
    UiKit::Picture(colour, UiKit::Widgets, "Button_Round_Blue");
    WindowKit::Touchable(colour, [&window, &colour] {
        SoundManager::Instance().playSfx(0);
        UiKit::Press(colour);
        window.setColor();
    });
    Node& swap = UiKit::Box(colour, "Icon", {0, 4}, {62, 62});
    UiKit::Picture(swap, UiKit::Icons, "Icon_Flip");

    WindowKit::RowLabel(card, "TimeLabel", 162, HomeText::Get("Choice.Time", "Time per player"));
    window.holder[0] = WindowKit::OptionRow(card, "TimeRow", "Timer", 110, HomeText::TimerChoices(),
                                            22, [&window](int n) { window.setTimePerMin(n); });
    WindowKit::RowLabel(card, "AddTimeLabel", 26,
                        HomeText::Get("Choice.AddTime", "Added per move"));
    window.holder[1] =
        WindowKit::OptionRow(card, "AddTimeRow", "AddTime", -26, HomeText::AddTimeChoices(), 22,
                             [&window](int n) { window.setTimePerSec(n); });
    WindowKit::RowLabel(card, "LevelLabel", -110, HomeText::Get("Choice.Level", "Computer level"));
    // Options count from 1, so in this row the option number is the level itself.
    window.holder[2] = WindowKit::OptionRow(card, "LevelRow", "Level", -162, levelCaptions(1), 18,
                                            [&window](int n) { window.setDiff(n); });
    // Option 1 must give the first strong level, hence the minus 1. Were that level 6, option 3
    // would give 6 - 1 + 3 = 8, and setDiff would turn 8 back into option 3.
    window.holder[3] = WindowKit::OptionRow(
        card, "StrongRow", "Strong", -246, levelCaptions(engine::FirstStrongLevel), 18,
        [&window](int n) { window.setDiff(engine::FirstStrongLevel - 1 + n); });
    window.strongNote = &StrongNote(card);

    window.AddButton(WindowKit::CaptionButton(card, "PlayBtn", {0, -410}, {380, 116}, "Green",
                                              HomeText::Get("Choice.Play", "Play"), [&window] {
                                                  // Setup is called at the tap, not while building, so
                                                  // it comes after every choice made in the window.
                                                  window.FamilyHide(1);
                                                  UIManager::Instance()->startGame(
                                                      window.starPan->Setup(GameMode::VsComputer));
                                              }));
    root.setActive(false);
    return window;
}

void VsAiWindow::Show() {
    // The mode is set before Init, and the rows are marked only after it, so they show the values
    // the panel holds once Init is done.
    starPan->IsOnePlayer = true;
    starPan->Init();
    holder[0].Select(starPan->timer, green);
    holder[1].Select(starPan->addTime, green);
    // The level may belong to either row, so setDiff picks the row and clears the other; storing
    // the same level again changes nothing.
    setDiff(starPan->difficult);
    // Asked at each opening, so the note follows the present state of the engine and not the one
    // at build time.
    strongNote->setActive(!ChessAIMng::StrongLevelsAvailable());
    ShowSides();
    Popup::Show();
}

void VsAiWindow::setTimePerMin(int Min) {
    holder[0].Select(Min, green);
    if (starPan) starPan->timer = Min;
}

void VsAiWindow::setTimePerSec(int Sec) {
    holder[1].Select(Sec, green);
    if (starPan) starPan->addTime = Sec;
}

// Takes a level number, not an option number. Both rows hand their choice to this method, and Show
// calls it with the panel's level.
void VsAiWindow::setDiff(int diff) {
    const bool strong = engine::IsStrongLevel(diff);
    holder[strong ? 3 : 2].Select(strong ? diff - engine::FirstStrongLevel + 1 : diff, green);
    // Each Holder marks its own row only, so without this a change from an own level to a strong
    // one would leave two levels marked.
    holder[strong ? 2 : 3].Deselect();
    if (starPan) starPan->difficult = diff;
}

// The colour is a yes or no value, true for White, so one button is enough to swap the sides.
void VsAiWindow::setColor() {
    if (!starPan) return;
    starPan->playerColor = !starPan->playerColor;
    ShowSides();
}

// Picks the two king pictures from the theme in use and the player's colour. It runs at each
// opening and after each swap, so a theme changed in between is picked up.
void VsAiWindow::ShowSides() {
    const bool tall = GameData::Instance().IsTheme3D();
    const int theme = GameData::Instance().Theme;
    // The flat pictures follow whichever flat theme is in use.
    const int flat = tall ? 1 : theme;
    auto king = [](int t, bool white) {
        return UtilTool::GetSprite("ChessPiece", std::to_string(t) + (white ? "_wK@2x" : "_bK@2x"));
    };
    // All four entries are filled whatever the theme. Under the tall theme the flat pair comes
    // from theme 1 and is not shown, since only entries 0 and 1 are then used.
    PiecesImg = {king(4, true), king(4, false), king(flat, true), king(flat, false)};
    const int first = tall ? 0 : 2;
    // Without a panel the player counts as White.
    const bool white = !starPan || starPan->playerColor;
    const Vec2 size = tall ? Vec2{70, 140} : Vec2{120, 120};
    for (int side = 0; side < 2; ++side) {
        if (!Pieces[side]) continue;
        // The player's side shows White exactly when the player is White, and the computer's side
        // the opposite. With a flat theme and a Black player, side 0 takes entry 2 + 1 = 3, the
        // black king, and side 1 takes entry 2, the white one.
        const bool showsWhite = (side == 0) == white;
        Pieces[side]->setSprite(PiecesImg[first + (showsWhite ? 0 : 1)]);
        Pieces[side]->node().sizeDelta = size;
    }
}
