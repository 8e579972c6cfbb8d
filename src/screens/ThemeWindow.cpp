/*
 * Builds a hidden popup of three tabs with picture choices, and passes a press on a choice to the
 * board screen or to the settings. Each row of choices has one mark, which is moved from option to
 * option by changing its parent. Show sets the marks from the stored values at once, while the
 * setters slide them. Option pictures are decoded by a sequence started at the first opening. The
 * preview below the piece choices is redrawn from the theme in GameData, so the theme has to be
 * stored before the redraw.
 */
#include "screens/ThemeWindow.h"

#include <string>

#include "Util/UtilTool.h"
#include "board/BoardUIMng.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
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

constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr Color BarColour{0.86f, 0.89f, 0.95f, 1};
constexpr Color HighlightColour{0.22f, 0.46f, 0.86f, 1};
constexpr float TabTime = 0.3f;
constexpr float DimTime = 0.25f;
constexpr int OptionCount = 6;
constexpr std::string_view PreviewTypes = "kqrbnp";

// The corners run clockwise from the top left, so {0, 0, 0, 30} for the first tab rounds only the
// bottom-left corner, by the same 30 as the bar behind it.
constexpr Vec4 radiiFor(int tab) {
    return tab == 0 ? Vec4{0, 0, 0, 30} : Vec4{0, 0, 30, 0};
}

// The order x, y, z, w has to match both radiiFor and the start value of the tween in setTab, or
// the rounding would travel to the wrong corner.
void setRadii(RoundedRect& r, Vec4 v) {
    r.topLeft = v.x, r.topRight = v.y, r.bottomRight = v.z, r.bottomLeft = v.w;
}

// Shows one of a row of contents: the chosen caption turns white and its content takes input.
void choose(int chosen, Text* const* captions, CanvasGroup* const* contents, int count,
            float seconds) {
    for (int i = 0; i < count; ++i) {
        const bool on = i == chosen;
        if (captions[i]) tween::color(*captions[i], on ? Color::white() : Grey, seconds);
        if (!contents[i]) continue;
        tween::fade(*contents[i], on ? 1.0f : 0.0f, seconds);
        // Input switches at once although the fade takes its time, so a content that is fading out
        // no longer catches presses meant for the new one.
        contents[i]->interactable = on;
        contents[i]->blocksRaycasts = on;
    }
}

// The caption's Text comes back through the reference, because choose needs it later to tint the
// chosen tab.
Node& tabSlot(Node& bar, const std::string& name, float x, Vec2 size, const std::string& caption,
              Text*& text, std::function<void()> handler) {
    Node& slot = UiKit::Box(bar, name, {x, 0}, size);
    UiKit::MakeButton(slot, [handler = std::move(handler)] {
        SoundManager::Instance().playSfx(0);
        handler();
    });
    Node& label = UiKit::Box(slot, "Caption", {0, 0}, {size.x - 12, size.y - 16});
    text = &UiKit::Label(label, caption, 28, Grey, true);
    return slot;
}

// Hidden until its tab is chosen.
CanvasGroup& tabContent(Node& card, const std::string& name, float y, Vec2 size) {
    Node& content = UiKit::Box(card, name, {0, y}, size);
    auto& group = content.addComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    return group;
}

// A choice with a picture and, under it, a caption.
Node& option(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 pictureSize,
             std::function<void()> handler) {
    Node& n = UiKit::Box(parent, name, pos, size);
    auto& tile = n.addComponent<RoundedRect>();
    tile.setRadii(20);
    tile.color = BarColour;
    UiKit::MakeButton(n, [handler = std::move(handler)] {
        SoundManager::Instance().playSfx(0);
        handler();
    });
    // The child's name is a key: Build and loadPictures look the node up as "Picture" to set its
    // sprite.
    Node& picture = UiKit::Box(n, "Picture", {0, 0}, pictureSize);
    // The picture covers most of the tile, so it lets presses through to the button on the tile.
    picture.addComponent<Image>().raycastTarget = false;
    return n;
}

Node& highlight(Node& parent, const std::string& name, Vec2 size) {
    Node& n = UiKit::Box(parent, name, {0, 0}, size);
    auto& r = n.addComponent<RoundedRect>();
    r.color = HighlightColour;
    // The mark lies inside a slot that is itself a button and must not swallow its presses.
    r.raycastTarget = false;
    return n;
}

// Three columns centred on zero: option 0 gives -190, option 1 gives 0, and option 5 gives (2 - 1)
// * 190 = 190.
float column(int i) {
    return (i % 3 - 1) * 190.0f;
}

}  // namespace

ThemeWindow& ThemeWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "ThemeWindow");
    auto& w = root.addComponent<ThemeWindow>();
    Image& backdrop = UiKit::Backdrop(root, root, [&w] { w.Close(); });
    Node& card = UiKit::LightCard(root, "Obj", {0, -60}, {640, 1040});
    w.Attach(&backdrop, card.addComponent<CanvasGroup>(), WindowTimings::Theme);
    UiKit::Ribbon(card, SettingsText::Get("Theme.Title", "Themes"), 490);

    Node& bar = UiKit::Box(card, "TabBar", {0, 390}, {600, 80});
    auto& barFill = bar.addComponent<RoundedRect>();
    barFill.color = BarColour;
    barFill.topLeft = barFill.topRight = 0;
    barFill.bottomLeft = barFill.bottomRight = 30;
    barFill.raycastTarget = false;
    const char* tabNames[] = {"TabBackground", "TabTable", "TabPieces"};
    const std::string tabCaptions[] = {SettingsText::Get("Theme.Background", "Background"),
                                       SettingsText::Get("Theme.Table", "Table"),
                                       SettingsText::Get("Theme.Pieces", "Pieces")};
    // The slots stand at x = -200, 0 and 200, in the order of Tabs, tabTxt and TabCont; all of
    // them share the index i. It is captured by value since the loop variable is gone when a press
    // comes.
    for (int i = 0; i < 3; ++i)
        w.BarTransf[i] = &tabSlot(bar, tabNames[i], (i - 1) * 200.0f, {200, 80}, tabCaptions[i],
                                  w.tabTxt[i], [&w, i] { w.setTab(Tabs[i]); });
    Node& selected = highlight(*w.BarTransf[0], "Selected", {200, 80});
    w.Selected = selected.getComponent<RoundedRect>();

    for (int i = 0; i < 3; ++i)
        w.TabCont[i] =
            &tabContent(card, std::string("Tab") + char('0' + i) + "Content", -30, {600, 780});
    Node& bgTab = w.TabCont[0]->node();
    Node& boardTab = w.TabCont[1]->node();
    // Two rows of three: options 0 to 2 take the upper y and 3 to 5 the lower. Background 4, for
    // example, stands at (0, -150).
    for (int i = 0; i < OptionCount; ++i) {
        w.Bg.push_back(&option(bgTab, "Bg" + std::to_string(i),
                               {column(i), i < 3 ? 190.0f : -150.0f}, {170, 300}, {150, 267},
                               [&w, i] { w.setGameBg(i); }));
        w.Board.push_back(&option(boardTab, "Board" + std::to_string(i),
                                  {column(i), i < 3 ? 160.0f : -50.0f}, {180, 180}, {160, 160},
                                  [&w, i] { w.setGameBoard(i); }));
    }
    // The marks need a parent from the start and take option 0; Show moves them to the stored
    // choice.
    w.SelectedBg = &WindowKit::PictureMark(*w.Bg[0], {190, 320});
    w.SelectedBoard = &WindowKit::PictureMark(*w.Board[0], {200, 200});

    Node& piecesTab = w.TabCont[2]->node();
    Node& dimBar = UiKit::Box(piecesTab, "DimBar", {0, 320}, {400, 64});
    auto& dimFill = dimBar.addComponent<RoundedRect>();
    dimFill.setRadii(32);
    dimFill.color = BarColour;
    dimFill.raycastTarget = false;
    const char* dimNames[] = {"DimFlat", "DimStanding"};
    const std::string dimCaptions[] = {SettingsText::Get("Theme.Flat", "Flat"),
                                       SettingsText::Get("Theme.Standing", "Standing")};
    for (int i = 0; i < 2; ++i)
        w.dimTransf[i] = &tabSlot(dimBar, dimNames[i], i == 0 ? -100.0f : 100.0f, {200, 64},
                                  dimCaptions[i], w.dimTxt[i], [&w, i] { w.SetPieces(i); });
    Node& dimMark = highlight(*w.dimTransf[0], "SelectedDim", {200, 64});
    dimMark.getComponent<RoundedRect>()->setRadii(32);
    w.SelectedDim = &dimMark;
    for (int i = 0; i < 2; ++i)
        w.dimCont[i] =
            &tabContent(piecesTab, std::string("Dim") + char('0' + i) + "Content", 0, {600, 560});
    const std::string themeNames[] = {
        SettingsText::Get("Theme.Classic", "Classic"), SettingsText::Get("Theme.Wood", "Wood"),
        SettingsText::Get("Theme.Neon", "Neon"), SettingsText::Get("Theme.Standing", "Standing")};
    // Themes count from 1 but lie in Pieces from 0. Themes 1 to 3 fill the columns of the flat
    // sub-tab, so theme 3 stands at x = 190; theme 4 stands alone in the middle of the other
    // sub-tab.
    for (int theme = 1; theme <= 4; ++theme) {
        Node& parent = w.dimCont[theme == 4 ? 1 : 0]->node();
        const float x = theme == 4 ? 0.0f : column(theme - 1);
        Node& choice = option(parent, "Pieces" + std::to_string(theme), {x, 110}, {180, 180},
                              {160, 160}, [&w, theme] { w.setPieceTheme(theme); });
        choice.find("Picture")->getComponent<Image>()->setSprite(
            "Textures/Game", "Theme_s_" + std::to_string(theme) + "@2x");
        Node& caption = UiKit::Box(choice, "Caption", {0, -118}, {190, 36});
        UiKit::Label(caption, themeNames[theme - 1], 26, UiKit::Ink, true);
        w.Pieces.push_back(&choice);
    }
    w.SelectedPieces = &WindowKit::PictureMark(*w.Pieces[0], {200, 200});
    Node& preview = UiKit::Box(piecesTab, "Preview", {0, -215}, {560, 280});
    auto& previewTile = preview.addComponent<RoundedRect>();
    previewTile.setRadii(24);
    previewTile.color = BarColour;
    previewTile.raycastTarget = false;
    const int types = static_cast<int>(PreviewTypes.size());
    // Black behind, White in front: each figure stands on its row's line.
    for (int k = 0; k < 2 * types; ++k) {
        // The first six places are Black's, the next six White's. For k = 8 the piece is white,
        // its type is PreviewTypes[2], 'r', and its x is -225 + 2 * 90 = -45.
        const bool white = k >= types;
        Node& piece = UiKit::Box(
            preview, std::string(white ? "PreviewW" : "PreviewB") + PreviewTypes[k % types],
            {-225.0f + (k % types) * 90.0f, white ? -122.0f : 14.0f}, {84, 84});
        // With the pivot at the bottom edge a piece grows upwards when showPreview doubles its
        // height, and its foot stays on the line.
        piece.pivot = {0.5f, 0};
        auto& image = piece.addComponent<Image>();
        image.raycastTarget = false;
        w.Preview.push_back(&image);
    }

    Node& close =
        UiKit::TextButton(card, "CloseBtn", {0, -450}, {260, 92}, "Blue",
                          SettingsText::Get("Settings.Close", "Close"), [&w] { w.Close(); });
    w.AddButton(close);
    root.setActive(false);
    return w;
}

// One picture a frame: decoding them all at once would stall the opening for a tenth of a second.
Sequence ThemeWindow::loadPictures() {
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board) co_return;
    // The queue belongs to the coroutine and holds its own copies of the file names, so it stays
    // valid across the waits between pictures.
    std::vector<std::pair<Node*, std::string>> queue;
    const std::vector<std::string>& backgrounds = board->BackgroundFiles();
    const std::vector<std::string>& boards = board->BoardFiles();
    // The shorter of the two lists sets the end: an option without a file gets no picture, and a
    // file without an option is not read.
    for (size_t i = 0; i < Bg.size() && i < backgrounds.size(); ++i)
        queue.emplace_back(Bg[i], backgrounds[i]);
    for (size_t i = 0; i < Board.size() && i < boards.size(); ++i)
        queue.emplace_back(Board[i], boards[i]);
    for (const auto& [option, file] : queue) {
        const Sprite* picture = App::instance().textures().loadFile(resourceRoot() / file);
        option->find("Picture")->getComponent<Image>()->setSprite(picture);
        co_await nextFrame();
    }
}

// Puts a mark on its option without a slide, for the opening, where the stored choice should
// already be marked.
void ThemeWindow::place(Node& marker, Node& option) {
    marker.setParent(option);
    marker.setLocalPosition({0, 0});
}

void ThemeWindow::Show() {
    if (!picturesStarted_) {
        // Set before the sequence starts, so that later openings do not decode the pictures again.
        picturesStarted_ = true;
        startSequence(loadPictures());
    }
    Popup::Show();
    setTab("Background");
    PreferenceStore& prefs = PreferenceStore::instance();
    const int bg = prefs.getInt("Bg", 0), board = prefs.getInt("Board", 0);
    // A stored number outside the options leaves the mark where it was; a missing one counts as 0,
    // the first option.
    if (bg >= 0 && bg < static_cast<int>(Bg.size())) place(*SelectedBg, *Bg[bg]);
    if (board >= 0 && board < static_cast<int>(Board.size())) place(*SelectedBoard, *Board[board]);
    const int theme = GameData::Instance().Theme;
    if (theme >= 1 && theme <= static_cast<int>(Pieces.size()))
        place(*SelectedPieces, *Pieces[theme - 1]);
    // Opens the sub-tab that holds the current theme, as its mark would otherwise sit in a hidden
    // content.
    SetPieces(theme == 4 ? 1 : 0);
    showPreview();
}

void ThemeWindow::showPreview() {
    const bool tall = GameData::Instance().IsTheme3D();
    for (size_t k = 0; k < Preview.size(); ++k) {
        // The same split as in Build: indexes 0 to 5 are black, the rest white, with the types in
        // the order of PreviewTypes.
        const bool white = k >= PreviewTypes.size();
        const char type = PreviewTypes[k % PreviewTypes.size()];
        Preview[k]->setSprite(UtilTool::GetSprite(
            "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, type, white)));
        // The standing figures are twice as tall as wide; they stand on the same line.
        Preview[k]->node().sizeDelta = {84, tall ? 168.0f : 84.0f};
    }
}

// Turns the name into its place in Tabs. An unknown name keeps -1, and the chosen tab stays as it
// is.
void ThemeWindow::setTab(std::string_view tab) {
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (Tabs[i] == tab) index = i;
    if (!Selected) return;
    Node& mark = Selected->node();
    if (index >= 0) {
        // The mark keeps its place on screen while it changes parent, so the slide starts where it
        // was seen. From the first tab to the third its local x starts at -400 and runs to 0.
        mark.setParent(*BarTransf[index], true);
        // Old tweens have to stop before the new ones start; after them, this call would end the
        // new slide as well.
        tween::kill(mark);
        tween::localMoveX(mark, 0, TabTime);
        choose(index, tabTxt.data(), TabCont.data(), 3, TabTime);
        RoundedRect& r = *Selected;
        // Starts from the present radii instead of the old tab's, so a quick second press does not
        // make the corners jump.
        tween::value(
            {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft}, radiiFor(index), TabTime,
            [&r](Vec4 v) { setRadii(r, v); }, &mark)
            .setEase(Ease::Linear);
    }
    // As first child the mark is drawn before the caption and so lies behind it.
    mark.setAsFirstSibling();
}

// Changes only which choices are shown, flat (0) or standing (1). The theme in use stays until one
// of the choices is pressed and setPieceTheme runs.
void ThemeWindow::SetPieces(int dim) {
    if (dim < 0 || dim > 1 || !SelectedDim) return;
    SelectedDim->setParent(*dimTransf[dim], true);
    tween::kill(*SelectedDim);
    tween::localMoveX(*SelectedDim, 0, DimTime);
    choose(dim, dimTxt.data(), dimCont.data(), 2, DimTime);
    SelectedDim->setAsFirstSibling();
}

// The mark follows the press even when there is no board screen to take the picture. Moved from
// background 0 to 4, it starts at the offset (-190, 340) and slides to the middle of its new
// option.
void ThemeWindow::setGameBg(int bg) {
    if (bg < 0 || bg >= static_cast<int>(Bg.size())) return;
    if (BoardUIMng* board = BoardUIMng::Instance()) board->setGameBg(bg);
    SelectedBg->setParent(*Bg[bg], true);
    tween::localMove(*SelectedBg, {0, 0}, 0.3f);
}

// Works like setGameBg, on the other row of options; Show reads the stored number back under
// "Board".
void ThemeWindow::setGameBoard(int board) {
    if (board < 0 || board >= static_cast<int>(Board.size())) return;
    if (BoardUIMng* screen = BoardUIMng::Instance()) screen->setGameBoard(board);
    SelectedBoard->setParent(*Board[board], true);
    tween::localMove(*SelectedBoard, {0, 0}, 0.3f);
}

// Takes the theme's own number, from 1, and subtracts one for the place in Pieces: theme 4 marks
// Pieces[3]. Other numbers change nothing.
void ThemeWindow::setPieceTheme(int theme) {
    if (theme < 1 || theme > static_cast<int>(Pieces.size())) return;
    // Has to come before showPreview, which takes no theme but reads the one in GameData.
    Settings::SetTheme(theme);
    showPreview();
    SelectedPieces->setParent(*Pieces[theme - 1], true);
    tween::localMove(*SelectedPieces, {0, 0}, 0.3f);
}
