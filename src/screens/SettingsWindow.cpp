/*
 * Shows the switches for sound, move tips and coordinates, the choice between two piece styles,
 * and the close and home buttons. Build makes the whole tree once and leaves it inactive; Show
 * then fits the card to the screen below and loadData refreshes the window's copies and pictures.
 * A click on a switch flips the copy, swaps the picture and passes the new value on, to Settings
 * or, for the coordinates, to the board. The piece style has no copy here: the mark's parent shows
 * it.
 */
#include "screens/SettingsWindow.h"

#include "board/BoardUIMng.h"
#include "board/ScreenSeams.h"
#include "platform/app/App.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/Settings.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

constexpr float CardWidth = 600;
// The two heights differ by 260, the height of the Theme box, so hiding that box and shortening
// the card closes exactly the space it took.
constexpr float TallCard = 860;
constexpr float ShortCard = 600;
constexpr Color Tile{0.90f, 0.92f, 0.96f, 1};

// One switch row: a round badge with the icon, the caption, and the switch itself (the button).
Image& toggleRow(Node& card, const std::string& name, float y, std::string_view colour,
                 std::string_view icon, const std::string& caption, std::function<void()> handler) {
    // The name must differ from row to row only to tell the nodes apart; the window reaches the
    // switch through the returned Image, whose sprite showToggle swaps.
    Node& row = UiKit::Box(card, name + "Row", {0, y}, {520, 90});
    Node& badge = UiKit::Box(row, "Badge", {-220, 0}, {72, 76});
    UiKit::Picture(badge, UiKit::Widgets, "Button_Round_" + std::string(colour));
    Node& glyph = UiKit::Box(badge, "Icon", {0, 3}, {46, 46});
    // No icon says "files and ranks" as well as a square's name does.
    if (icon.starts_with("Icon_"))
        UiKit::Picture(glyph, UiKit::Icons, icon);
    else
        UiKit::Label(glyph, std::string(icon), 28, UiKit::Light, true);
    Node& label = UiKit::Box(row, "Caption", {-10, 0}, {300, 50});
    // Clear of the switch: a long translation gets a smaller font.
    UiKit::FitFont(UiKit::Label(label, caption, 30, UiKit::Ink, true), 290).align =
        Text::Align::Left;
    Node& toggle = UiKit::Box(row, name + "Toggle", {200, 0}, {120, 66});
    // On is only the starting picture; loadData puts in the right one at each showing.
    Image& picture = UiKit::Picture(toggle, UiKit::Widgets, "Toggle_On", true);
    // The click comes after the change, so switching the sound on is heard.
    UiKit::MakeButton(toggle, [handler = std::move(handler)] {
        handler();
        SoundManager::Instance().playSfx(0);
    });
    return picture;
}

// Two numbers travel here: theme picks the picture and the node name, while piece is the option's
// position in window.Piece and is what a click passes to setPiece. The standing style has theme 4
// but piece 1.
Node& pieceOption(Node& row, int theme, float x, const std::string& caption, SettingsWindow& window,
                  int piece) {
    Node& option = UiKit::Box(row, "Piece" + std::to_string(theme), {x, -10}, {170, 170});
    auto& tile = option.addComponent<RoundedRect>();
    tile.setRadii(24);
    tile.color = Tile;
    UiKit::MakeButton(option, [&window, piece] {
        SoundManager::Instance().playSfx(0);
        window.setPiece(piece);
    });
    Node& picture = UiKit::Box(option, "Picture", {0, 6}, {140, 140});
    UiKit::Picture(picture, "Textures/Game", "Theme_s_" + std::to_string(theme) + "@2x");
    Node& label = UiKit::Box(option, "Caption", {0, -106}, {190, 34});
    UiKit::Label(label, caption, 24, UiKit::Ink);
    return option;
}

}  // namespace

SettingsWindow& SettingsWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "SettingsWindow");
    auto& window = root.addComponent<SettingsWindow>();
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card = UiKit::LightCard(root, "Obj", {0, -60}, {CardWidth, TallCard});
    window.Attach(&backdrop, card.addComponent<CanvasGroup>(), WindowTimings::Settings);
    window.card_ = &card;
    // The rows hang from the card's top, the buttons stand on its bottom: the card can shrink
    // when the piece style is not offered.
    Node& top = UiKit::Box(card, "Top", {0, 0}, {CardWidth, 0});
    // With both anchors on the card's top edge and a height of 0, the y of each child is its
    // distance from that edge: -150 is 150 below it, whatever the card's height. The bottom box
    // does the same from the lower edge, so its buttons stay 100 above it.
    top.anchorMin = top.anchorMax = {0.5f, 1};
    Node& bottom = UiKit::Box(card, "Bottom", {0, 0}, {CardWidth, 0});
    bottom.anchorMin = bottom.anchorMax = {0.5f, 0};
    UiKit::Ribbon(top, SettingsText::Get("Settings.Title", "Settings"), -30);
    Textures& textures = App::instance().textures();
    // Both sprites are fetched once and kept, since showToggle only switches between these two
    // pointers.
    window.toggleOn = textures.get(UiKit::Widgets, "Toggle_On");
    window.toggleOff = textures.get(UiKit::Widgets, "Toggle_Off");

    window.soundToggle =
        &toggleRow(top, "Sound", -150, "Blue", "Icon_SoundOn",
                   SettingsText::Get("Settings.Sound", "Sound"), [&window] { window.setSound(); });
    window.moveTipsToggle = &toggleRow(top, "MoveTips", -250, "Green", "Icon_Hint",
                                       SettingsText::Get("Settings.MoveTips", "Move Tips"),
                                       [&window] { window.setMoveTips(); });
    window.coordinatesToggle = &toggleRow(top, "Coordinates", -350, "Purple", "a1",
                                          SettingsText::Get("Settings.Coordinates", "Coordinates"),
                                          [&window] { window.setCoordinates(); });

    Node& theme = UiKit::Box(top, "Theme", {0, -530}, {520, 260});
    Node& title = UiKit::Box(theme, "Caption", {0, 110}, {520, 40});
    UiKit::Label(title, SettingsText::Get("Settings.PieceStyle", "Piece Style"), 28, UiKit::Ink,
                 true);
    // The order matters: setPiece and loadData take position 0 for theme 1 and position 1 for
    // theme 4.
    window.Piece.push_back(
        &pieceOption(theme, 1, -110, SettingsText::Get("Settings.PieceFlat", "Flat"), window, 0));
    window.Piece.push_back(&pieceOption(
        theme, 4, 110, SettingsText::Get("Settings.PieceStanding", "Standing"), window, 1));
    // The mark is 186 square around an option of 170, so it reaches 8 past each side. It starts on
    // the first option and is moved to another by changing its parent.
    window.Selected = &WindowKit::PictureMark(*window.Piece[0], {186, 186});
    window.Theme = &theme;

    Node& close = UiKit::TextButton(bottom, "CloseBtn", {140, 100}, {240, 92}, "Blue",
                                    SettingsText::Get("Settings.Close", "Close"),
                                    [&window] { window.Close(); });
    Node& home = UiKit::TextButton(bottom, "HomeBtn", {-140, 100}, {240, 92}, "Orange",
                                   SettingsText::Get("Settings.Home", "Home"),
                                   [&window] { window.backHome(); });
    window.AddButton(close);
    window.AddButton(home);
    window.closeBtn_ = &close;
    window._HomeBtn = &home;
    root.setActive(false);
    return window;
}

// Two separate tests are made: the board's Page() node decides on the piece style and the card
// height, the board's own node on the home button. Without a board both are false, which gives the
// short card with the close button alone in the middle.
void SettingsWindow::Show() {
    BoardUIMng* board = BoardUIMng::Instance();
    const bool boardShown = board && board->Page() && board->Page()->activeInHierarchy();
    if (Theme) Theme->setActive(boardShown);
    // The height is set before Popup::Show, so the window opens with the card already at its final
    // size.
    if (card_) card_->sizeDelta.y = boardShown ? TallCard : ShortCard;
    Popup::Show();
    // A game is on screen while the board page itself is shown.
    const bool inGame = board && board->node().activeInHierarchy();
    if (_HomeBtn) _HomeBtn->setActive(inGame);
    // Alone, the close button takes the middle.
    closeBtn_->anchoredPosition.x = inGame ? 140.0f : 0.0f;
    loadData();
}

void SettingsWindow::backHome() {
    // The window is told to hide before the home screen is asked for.
    FamilyHide(1);
    ScreenSeams::home();
}

void SettingsWindow::showToggle(Image* toggle, bool on) const {
    if (toggle) toggle->setSprite(on ? toggleOn : toggleOff);
}

void SettingsWindow::loadData() {
    SavePackage& save = SavePackage::instance();
    // The second argument is the value used when nothing is saved under the key: move tips and
    // sound then follow GameData, and coordinates are on.
    moveTipsOn = save.load("MoveTips", GameData::Instance().MoveTips);
    soundOn = save.load("Sound", GameData::Instance().SoundOn);
    coordinatesOn = save.load("Coordinates", true);
    showToggle(soundToggle, soundOn);
    showToggle(moveTipsToggle, moveTipsOn);
    showToggle(coordinatesToggle, coordinatesOn);
    if (Selected && Piece.size() == 2) {
        // Only theme 1 marks the first option; any other theme, 2 and 3 included, marks the
        // second. The position is then zeroed so that the mark is centred on its new parent.
        Selected->setParent(*Piece[GameData::Instance().Theme == 1 ? 0 : 1]);
        Selected->setLocalPosition({0, 0});
    }
}

// The new value comes from flipping the window's copy, not from reading the setting again, so the
// copy must be current; loadData sees to that at each showing. The other two switches work the
// same way.
void SettingsWindow::setSound() {
    soundOn = !soundOn;
    showToggle(soundToggle, soundOn);
    Settings::SetSound(soundOn);
}

void SettingsWindow::setMoveTips() {
    moveTipsOn = !moveTipsOn;
    showToggle(moveTipsToggle, moveTipsOn);
    Settings::SetMoveTips(moveTipsOn);
}

void SettingsWindow::setCoordinates() {
    coordinatesOn = !coordinatesOn;
    showToggle(coordinatesToggle, coordinatesOn);
    // The board stores the choice.
    if (BoardUIMng* board = BoardUIMng::Instance()) board->SetCoordinates(coordinatesOn);
}

void SettingsWindow::setPiece(int piece) {
    // Checked before anything changes, so a position without an option alters neither the mark nor
    // the theme.
    if (piece < 0 || piece >= static_cast<int>(Piece.size())) return;
    if (Selected) {
        Selected->setParent(*Piece[piece]);
        Selected->setLocalPosition({0, 0});
    }
    // Turns the position back into a theme number: 0 gives theme 1, and 1 gives theme 4.
    Settings::SetTheme(piece == 0 ? 1 : 4);
}
