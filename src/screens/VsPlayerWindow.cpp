/*
 * Lays out and runs the window that sets up a game between two players on one device. The clock
 * and added time go into the StartPanel as they are tapped, while the board-turning choice is left
 * wholly to the panel, which also gets the markers of its two options. Show reads the panel's
 * values back into the rows, and Play starts the game from the panel's Setup.
 */
#include "screens/VsPlayerWindow.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "screens/HomeText.h"
#include "screens/StartPanel.h"
#include "screens/UIManager.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

// The flip options keep a reference to the panel itself, the other choices reach it through the
// window, so both must outlive these nodes.
VsPlayerWindow& VsPlayerWindow::Build(Node& panels, StartPanel& start) {
    Node& root = UiKit::Fill(panels, "VsPlayerWindow");
    auto& window = root.addComponent<VsPlayerWindow>();
    window.starPan = &start;
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card =
        WindowKit::WindowCard(root, {640, 900}, HomeText::Get("Window.TwoPlayers", "Two Players"));
    window.Attach(&backdrop, *card.getComponent<CanvasGroup>(), WindowTimings::VsPlayer);
    window.AddButton(WindowKit::CloseButton(card, {262, 400}, [&window] { window.Close(); }));

    Node& picture = UiKit::Box(card, "Players", {0, 290}, {120, 120});
    UiKit::Picture(picture, UiKit::Icons, "Icon_TwoPlayers").color = UiKit::Ink;

    WindowKit::RowLabel(card, "TimeLabel", 190, HomeText::Get("Choice.Time", "Time per player"));
    window.holder[0] = WindowKit::OptionRow(card, "TimeRow", "Timer", 138, HomeText::TimerChoices(),
                                            22, [&window](int n) { window.setTimer(n); });
    WindowKit::RowLabel(card, "AddTimeLabel", 54,
                        HomeText::Get("Choice.AddTime", "Added per move"));
    window.holder[1] =
        WindowKit::OptionRow(card, "AddTimeRow", "AddTime", 2, HomeText::AddTimeChoices(), 22,
                             [&window](int n) { window.setAddTime(n); });

    WindowKit::RowLabel(card, "FlipLabel", -82,
                        HomeText::Get("Choice.Flip", "Turn the board to each player"));
    Node& flips = UiKit::Box(card, "FlipRow", {0, -134}, {580, 76});
    // The first pass makes On at the left, the second Off at the right.
    for (int i = 0; i < 2; ++i) {
        const bool on = i == 0;
        Node& option =
            WindowKit::Rounded(flips, on ? "FlipOn" : "FlipOff", {on ? -116.0f : 116.0f, 0},
                               {216, 72}, WindowKit::OptionFill, 18);
        // Lets the option's background catch the pointer, so the whole 216 by 72 area can take a
        // tap.
        option.getComponent<RoundedRect>()->raycastTarget = true;
        // Larger than the option by 8 each way, so the frame stands out 4 beyond every edge.
        Node& marker = UiKit::Box(option, "Marker", {0, 0}, {224, 80});
        UiKit::Frame(marker, "Option_Marker", 40, 2);
        // The markers go to the panel because the flip choice is its own; On is added before Off,
        // and each Build adds two more to the list.
        start.IsFlipBtns.push_back(&marker);
        // The flag is copied because it ends with this pass of the loop; the option is a node in
        // the tree and can be held by reference.
        WindowKit::Touchable(option, [&start, &option, on] {
            SoundManager::Instance().playSfx(0);
            UiKit::Press(option);
            start.SetFlip(on);
        });
        Node& text = UiKit::Box(option, "Text", {0, 0}, {200, 60});
        UiKit::Label(text,
                     on ? HomeText::Get("Choice.On", "On") : HomeText::Get("Choice.Off", "Off"), 24,
                     UiKit::Ink, true);
    }

    window.AddButton(WindowKit::CaptionButton(card, "PlayBtn", {0, -300}, {380, 116}, "Green",
                                              HomeText::Get("Choice.Play", "Play"), [&window] {
                                                  // The window is told to hide before the game starts,
                                                  // and Setup runs at the tap, after the last choice.
                                                  window.FamilyHide(1);
                                                  UIManager::Instance()->startGame(
                                                      window.starPan->Setup(GameMode::TwoPlayers));
                                              }));
    root.setActive(false);
    return window;
}

// Init comes between setting the mode and reading the values, so the rows show what it leaves in
// the panel. The flip option is not marked here, as its markers belong to the panel.
void VsPlayerWindow::Show() {
    starPan->IsOnePlayer = false;
    starPan->Init();
    holder[0].Select(starPan->timer, green);
    holder[1].Select(starPan->addTime, green);
    Popup::Show();
}

// The row is marked even without a panel; only the storing is skipped then.
void VsPlayerWindow::setTimer(int Timer) {
    if (starPan) starPan->timer = Timer;
    holder[0].Select(Timer, green);
}

void VsPlayerWindow::setAddTime(int TimeNumb) {
    if (starPan) starPan->addTime = TimeNumb;
    holder[1].Select(TimeNumb, green);
}
