// The home screen, the loading overlay and the new-game windows of "GameScene".
#include <array>
#include <string>

#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzlePage.h"
#include "screens/GameMenuPanel.h"
#include "screens/HomeText.h"
#include "screens/Loading.h"
#include "screens/LoadingPanel.h"
#include "screens/NewGameWindow.h"
#include "screens/RulesWindow.h"
#include "screens/StartPanel.h"
#include "screens/UIManager.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "ui/Page.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

// The layout is designed in these units. The home pages are parked a full Width to either side,
// and the menu's buttons a quarter of Height (320) below their place.
constexpr float Width = 720;
constexpr float Height = 1280;
// Partly transparent, so the home background still shows through the footer.
constexpr Color Shade{0.08f, 0.10f, 0.16f, 0.78f};
constexpr Color OptionFill{0.90f, 0.92f, 0.96f, 1};

// One row of a button list: its node name, look, caption and what it does.
template <class Action>
struct ButtonEntry {
    const char* name;
    const char* colour;
    const char* icon;
    // The caption is looked up with HomeText::Get(key, fallback) while the button is built, so
    // these tables hold no finished text.
    const char* key;
    const char* fallback;
    // A pointer to a member function, of UIManager or of GameMenuPanel depending on the table.
    // This is why the entry is a template, and why the tables can be static: the object is
    // supplied only at the click.
    Action action;
};

// A touchable surface whose handler does its own press feedback (pages and windows animate
// their buttons themselves).
Button& touchable(Node& node, std::function<void()> handler) {
    // A node can only be hit through a graphic, so a bare box, such as a footer button, gets an
    // invisible image. A node that already has a frame or picture keeps it, which means the look
    // has to be added before this call: afterwards the clear image would already be the node's
    // graphic.
    if (!node.graphic()) node.addComponent<Image>().color = Color::clear();
    node.graphic()->raycastTarget = true;
    auto& button = node.addComponent<Button>();
    button.addListener(std::move(handler));
    return button;
}

// Adds a plain rounded shape that ignores touches, so it suits decoration as it is. A caller that
// wants it pressed has to turn raycastTarget back on, as touchable() does.
Node& rounded(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
              float radius) {
    Node& n = UiKit::Box(parent, name, pos, size);
    auto& r = n.addComponent<RoundedRect>();
    r.setRadii(radius);
    r.color = color;
    r.raycastTarget = false;
    return n;
}

// A wide button with an icon at its left and a caption.
Node& wideButton(Node& parent, const std::string& name, float y, std::string_view colour,
                 std::string_view icon, const std::string& caption, std::function<void()> click) {
    // Positions are offsets from the button's centre. The icon spans -238 to -174 and the caption
    // box -166 to 234, inside the button's -270 to 270, which leaves 8 units between icon and
    // text. Long translations are shrunk to 390 so that they stay in that box.
    Node& n = UiKit::Box(parent, name, {0, y}, {540, 112});
    UiKit::Frame(n, "Button_" + std::string(colour), 48, 2);
    touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {-206, 4}, {64, 64});
    UiKit::Picture(glyph, UiKit::Icons, icon);
    Node& text = UiKit::Box(n, "Caption", {34, 4}, {400, 60});
    UiKit::FitFont(UiKit::Label(text, caption, 34, UiKit::Light, true), 390);
    return n;
}

// A round button with a caption beneath, pressed by its page.
Node& roundButton(Node& parent, const std::string& name, Vec2 pos, std::string_view colour,
                  std::string_view icon, const std::string& caption, std::function<void()> click) {
    // The caption is a child placed below the button's own box: the button ends at -53 and the
    // caption starts at -61. Neighbours placed 200 apart therefore keep their captions, fitted to
    // 190, from running into each other.
    Node& n = UiKit::Box(parent, name, pos, {100, 106});
    UiKit::Picture(n, UiKit::Widgets, "Button_Round_" + std::string(colour));
    touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {0, 4}, {64, 64});
    UiKit::Picture(glyph, UiKit::Icons, icon);
    Node& text = UiKit::Box(n, "Caption", {0, -78}, {180, 34});
    UiKit::FitFont(UiKit::Label(text, caption, 24, UiKit::Light, true), 190);
    return n;
}

// The caption follows the given size: its box is 24 narrower than the button and its text is
// fitted to 40 less. A 380 wide button gets a 356 box with text of at most 340.
Node& textButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                 std::string_view colour, const std::string& caption, std::function<void()> click) {
    Node& n = UiKit::Box(parent, name, pos, size);
    UiKit::Frame(n, "Button_" + std::string(colour), 48, 2);
    touchable(n, std::move(click));
    Node& text = UiKit::Box(n, "Caption", {0, 3}, {size.x - 24, size.y - 16});
    UiKit::FitFont(UiKit::Label(text, caption, 32, UiKit::Light, true), size.x - 40);
    return n;
}

// Returns the node so that windows can put it in their Btn list. The click handler is the caller's
// own, so any sound or animation has to come from there.
Node& closeButton(Node& card, Vec2 pos, std::function<void()> click) {
    Node& n = UiKit::Box(card, "CloseBtn", pos, {84, 90});
    UiKit::Picture(n, UiKit::Widgets, "Button_Round_Red");
    touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {0, 4}, {52, 52});
    UiKit::Picture(glyph, UiKit::Icons, "Icon_Close");
    return n;
}

// This form only adds the dimmed picture and registers no way to close it. The loading spinner
// uses it directly, so neither a tap nor the back key dismisses the spinner through this code.
Image& backdrop(Node& root) {
    Node& dim = UiKit::Fill(root, "Window");
    return UiKit::Picture(dim, UiKit::Widgets, "Dim", true);
}

// As the board's windows: the back key and a tap beside the content close it.
Image& backdrop(Node& root, std::function<void()> close) {
    // `close` is needed twice, so the listener takes a copy first and only the last use moves it.
    // Moving it at the first use would leave the second with an unspecified, possibly empty
    // function.
    Image& image = backdrop(root);
    image.node().addComponent<Button>().addListener(close);
    PanelUIMng::Instance()->AddDismissable(root, std::move(close));
    return image;
}

// A window's content: a light card with a title ribbon, starting below its place.
Node& windowCard(Node& root, Vec2 size, const std::string& title) {
    // The card is created 160 below centre and, further down, fully transparent, which is the
    // start of the window's opening animation. Callers fetch the CanvasGroup from the returned
    // node and store it as the window's Obj, so that component must stay on the card itself.
    Node& card = UiKit::Box(root, "Obj", {0, -160}, size);
    // Touchable, so only a tap beside the card reaches the backdrop.
    UiKit::Frame(card, "Panel_Light", 48, 1.5f).raycastTarget = true;
    card.addComponent<CanvasGroup>().alpha = 0;
    // The ribbon's centre lies 10 below the card's top edge, so it straddles that edge. On a 900
    // high card the edge is at 450 and the ribbon covers 396 to 484.
    Node& header = UiKit::Box(card, "Header", {0, size.y / 2 - 10}, {420, 88});
    UiKit::Frame(header, "Panel_Header", 48, 2);
    Node& text = UiKit::Box(header, "Title", {0, 4}, {400, 60});
    UiKit::FitFont(UiKit::Label(text, title, 34, UiKit::Light, true), 380);
    return card;
}

// The label box is 560 wide and centred, so left-aligned text starts at -280, close to the left
// end of the 580 wide option row beneath it.
Text& rowLabel(Node& card, const std::string& name, float y, const std::string& caption) {
    Node& n = UiKit::Box(card, name, {0, y}, {560, 40});
    Text& label = UiKit::FitFont(UiKit::Label(n, caption, 26, UiKit::Ink, true), 560);
    label.align = Text::Align::Left;
    return label;
}

// Five options in a row with the marker that slides under the chosen one.
Holder optionRow(Node& card, const std::string& row, const std::string& prefix, float y,
                 const std::array<std::string, 5>& captions, float fontSize,
                 const std::function<void(int)>& choose) {
    // Filled in below and returned by value. It holds only pointers to nodes and texts owned by
    // the tree, so it remains valid for as long as the row does.
    Holder holder;
    holder.holderName = row;
    Node& strip = UiKit::Box(card, row, {0, y}, {580, 76});
    // There are five captions, so Holder::Count must not exceed 5. Centres run -232, -116, 0, 116,
    // 232, and with options 108 wide that leaves gaps of 8.
    for (int i = 0; i < Holder::Count; ++i) {
        Node& option = rounded(strip, prefix + std::to_string(i + 1), {-232.0f + i * 116.0f, 0},
                               {108, 72}, OptionFill, 18);
        option.getComponent<RoundedRect>()->raycastTarget = true;
        // Choices are numbered from 1, matching the node names: the first option is prefix + "1"
        // and passes 1 to `choose`.
        const int n = i + 1;
        // `option` is a reference to a node in the tree, so capturing it by reference outlives the
        // loop. `choose` is copied because the caller's function object is a temporary that is
        // gone by the time of a click.
        touchable(option, [&option, choose, n] {
            UiKit::Press(option);
            choose(n);
        });
        Node& text = UiKit::Box(option, "Text", {0, 0}, {104, 60});
        holder.DiffTxt[i] =
            &UiKit::FitFont(UiKit::Label(text, captions[i], fontSize, UiKit::Ink, true), 98);
        holder.Diff[i] = &option;
    }
    // The marker starts as a child of the first option and is 8 larger each way than its 108 by
    // 72, so a rim of 4 shows all round.
    Node& marker = UiKit::Box(*holder.Diff[0], "Marker", {0, 0}, {116, 80});
    UiKit::Frame(marker, "Option_Marker", 40, 2);
    // The option's text was added earlier, so without this the marker would be drawn over the
    // caption.
    marker.setAsFirstSibling();
    holder.star = &marker;
    return holder;
}

// The order is a contract with the window: only the position is reported, not the minutes. Tapping
// "15 min", the third caption, calls the setter with 3. Reordering or changing these captions
// means changing what the windows make of each number.
std::array<std::string, 5> timerCaptions() {
    auto minutes = [](int n) {
        return HomeText::Get("Choice.Minutes", "{0} min", {std::to_string(n)});
    };
    return {HomeText::Get("Choice.Off", "Off"), minutes(5), minutes(15), minutes(30), minutes(60)};
}

// Parallel to the timer captions, with "Off" again as choice 1, so "+30s" is reported as 4 and not
// as 30.
std::array<std::string, 5> addTimeCaptions() {
    auto seconds = [](int n) {
        return HomeText::Get("Choice.Seconds", "+{0}s", {std::to_string(n)});
    };
    return {HomeText::Get("Choice.Off", "Off"), seconds(5), seconds(15), seconds(30), seconds(60)};
}

// Keys and fallbacks are paired by index, and the index plus one is the number handed to setDiff.
// All three have to change together.
std::array<std::string, 5> levelCaptions() {
    static const char* keys[] = {"Level.Easy", "Level.Middle", "Level.Hard", "Level.Advanced",
                                 "Level.Expert"};
    static const char* fallbacks[] = {"Easy", "Middle", "Hard", "Advenced", "Expert"};
    std::array<std::string, 5> out;
    for (int i = 0; i < 5; ++i) out[i] = HomeText::Get(keys[i], fallbacks[i]);
    return out;
}

}  // namespace

// Needs the board, the canvas's "Panels" with its StartPanel, and the NewGameWindow to exist
// already, since they are looked up here and the first two are used without a check. It fills in
// UIManager's pointers as it goes, so the helpers called below receive that same object.
void GameScene::BuildHome(Node& canvas) {
    auto& ui = canvas.addComponent<UIManager>();
    BoardUIMng& board = *BoardUIMng::Instance();
    Node& boardPage = *board.Page();
    ui._GameCanvas = &boardPage;
    ui.MainBoardCanvas = &boardPage;
    // The board page is built but kept hidden while the home screen is in front.
    boardPage.setActive(false);
    // The home screen shows the player's background before the board is ever built.
    board.setGameBg(PreferenceStore::instance().getInt("Bg", 0));

    Node& home = canvas.addChild("Home");
    // Placed directly after the board page among the canvas's children, so it covers the board but
    // stays beneath the panels that follow.
    home.setSiblingIndex(boardPage.siblingIndex() + 1);
    home.setAnchors({0, 0}, {1, 1});
    home.sizeDelta = {0, 0};
    Node& bg = UiKit::Fill(home, "HomeBg");
    ui.gameBg = &bg.addComponent<Image>();
    ui.gameBg->raycastTarget = true;
    // Copied from the board, so this has to come after setGameBg has applied the stored
    // preference. Otherwise the home screen would take over whatever picture the board had before.
    ui.gameBg->sprite = board.Background()->sprite;
    BuildHomePages(home, ui);
    BuildFooter(home, ui);
    BuildLoading(canvas, ui);

    // The path must match the names given in BuildChoices and the "Panels" overlay; renaming
    // either node would make this lookup fail.
    ui.starPanel = canvas.find("Panels/StartPanel")->getComponent<StartPanel>();
    ui.newGameWindow = NewGameWindow::Instance();

    // Added last, so it lies over all the other canvas children, the loading overlay included. It
    // starts opaque black and takes touches, so nothing beneath can be seen or pressed until it is
    // faded out or hidden.
    Node& fade = UiKit::Fill(canvas, "Fade");
    ui.Fade = &fade.addComponent<Image>();
    ui.Fade->color = Color::black();
    ui.Fade->raycastTarget = true;
}

void GameScene::BuildHomePages(Node& home, UIManager& ui) {
    Node& pages = UiKit::Fill(home, "Pages");

    Node& menu = UiKit::Fill(pages, "Menu");
    auto& menuGroup = menu.addComponent<CanvasGroup>();
    Node& logo = UiKit::Box(menu, "Logo", {0, 444}, {210, 210});
    UiKit::Picture(logo, UiKit::Badges, "Logo");
    Node& title = UiKit::Box(menu, "Title", {0, 292}, {640, 90});
    UiKit::Label(title, HomeText::Get("Home.Title", "Chess"), 76, UiKit::Gold, true);
    Node& tagline = UiKit::Box(menu, "Tagline", {0, 232}, {640, 40});
    UiKit::Label(tagline, HomeText::Get("Home.Tagline", "Play, practise and solve"), 26,
                 UiKit::Muted);

    Node& buttons = UiKit::Fill(menu, "Menu");
    auto& buttonsGroup = buttons.addComponent<CanvasGroup>();
    auto& page = buttons.addComponent<Menu>();
    // Makes one click handler per button: first the page's own feedback for that index, then the
    // UIManager action. The inner closure copies `i` and `open` and refers to the Menu component
    // itself, so nothing in it depends on this function's locals.
    auto press = [&page](int i, void (UIManager::*open)()) {
        return [&page, i, open] {
            page.Btn(i);
            (UIManager::Instance()->*open)();
        };
    };
    using Entry = ButtonEntry<void (UIManager::*)()>;
    static const Entry wide[] = {
        {"PvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         &UIManager::openVsComputer},
        {"PvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         &UIManager::openTwoPlayers},
        {"PuzzleBtn", "Purple", "Icon_Puzzle", "Home.Puzzles", "Puzzles", &UIManager::openPuzzles},
        {"ResumeBtn", "Orange", "Icon_Play", "Home.Resume", "Resume Game", &UIManager::resumeBtn},
    };
    float y = 130;
    for (const Entry& e : wide) {
        // Taken before the push, so it equals the position the button is about to get. The wide
        // buttons become 0 to 3 and the round ones continue as 4 to 6, which is what page.Btn(i)
        // relies on.
        const int index = static_cast<int>(page.btn.size());
        page.btn.push_back(&wideButton(buttons, e.name, y, e.colour, e.icon,
                                       HomeText::Get(e.key, e.fallback), press(index, e.action)));
        y -= 130;
    }
    // back() is the resume button only because it is the last wide entry and the round buttons are
    // not added yet. Adding a wide entry after it, or moving this line below the next loop, would
    // point it at another button.
    page.ResumeBtn = page.btn.back();
    ui.ResumeBtn = page.ResumeBtn;
    static const Entry round[] = {
        {"SettingsBtn", "Blue", "Icon_Settings", "Home.Settings", "Settings",
         &UIManager::openSettings},
        {"ThemesBtn", "Green", "Icon_Theme", "Home.Themes", "Themes", &UIManager::openThemes},
        {"StatisticsBtn", "Orange", "Icon_Statistics", "Home.Statistics", "Statistics",
         &UIManager::openStatistics},
    };
    float x = -200;
    for (const Entry& e : round) {
        const int index = static_cast<int>(page.btn.size());
        page.btn.push_back(&roundButton(buttons, e.name, {x, -400}, e.colour, e.icon,
                                        HomeText::Get(e.key, e.fallback), press(index, e.action)));
        x += 200;
    }

    Node& puzzle = UiKit::Fill(pages, "Puzzle");
    auto& puzzleGroup = puzzle.addComponent<CanvasGroup>();
    PuzzlePage::Build(puzzle);

    // Each entry is a name, the group to fade and the offset it is parked at. The menu waits one
    // width to the left (-720) and the puzzles one width to the right (720). The names are the
    // ones the footer passes to setPage.
    ui.page = {{"Menu", &menuGroup, -Width}, {"Puzzle", &puzzleGroup, Width}};
    // The menu's buttons form a second, nested page that moves on its own, from 320 below, while
    // the logo and titles move with the outer page.
    ui.gamePage = {{"Menu", &buttonsGroup, -Height / 4}};
    // All three start transparent and inactive, so no page shows until one is opened.
    for (UIManager::Page* entry : {&ui.page[0], &ui.page[1], &ui.gamePage[0]}) {
        entry->PageObj->alpha = 0;
        entry->PageObj->node().setActive(false);
    }
    // These starting positions repeat the offsets stored in the entries above. Keep both in step,
    // or the first slide would start from somewhere else than the later ones.
    menu.anchoredPosition.x = -Width;
    puzzle.anchoredPosition.x = Width;
    buttons.anchoredPosition.y = -Height / 4;
}

void GameScene::BuildFooter(Node& home, UIManager& ui) {
    Node& bar = rounded(home, "Footer", {0, 0}, {Width, 128}, Shade, 0);
    // Anchors and pivot are both at the bottom centre, so position {0, 0} rests the bar on the
    // screen's lower edge whatever the canvas height.
    bar.anchorMin = bar.anchorMax = {0.5f, 0};
    bar.pivot = {0.5f, 0};
    auto& page = bar.addComponent<Game>();
    struct Entry {
        const char* name;
        const char* page;
        const char* icon;
        const char* key;
        const char* fallback;
    };
    static const Entry entries[] = {
        {"FooterMenu", "Menu", "Icon_Home", "Footer.Home", "Home"},
        {"FooterPuzzle", "Puzzle", "Icon_Puzzle", "Footer.Puzzles", "Puzzles"},
    };
    // The two buttons share the bar evenly: centres at -180 and 180, each 300 wide, leaving 60
    // between them.
    float x = -Width / 4;
    for (const Entry& e : entries) {
        const int index = static_cast<int>(page.btn.size());
        Node& button = UiKit::Box(bar, e.name, {x, 0}, {300, 120});
        // An owned copy for the closure, which runs long after this function has returned.
        const std::string target = e.page;
        touchable(button, [&page, index, target] {
            page.Btn(index);
            UIManager::Instance()->setPage(target);
        });
        Node& icon = UiKit::Box(button, "Icon", {0, 18}, {60, 60});
        Image& image = UiKit::Picture(icon, UiKit::Icons, e.icon);
        Node& caption = UiKit::Box(button, "Caption", {0, -32}, {280, 34});
        Text& text = UiKit::FitFont(
            UiKit::Label(caption, HomeText::Get(e.key, e.fallback), 24, UiKit::Light, true), 280);
        page.btn.push_back(&button);
        // The page name is stored with the icon and caption so that UIManager can tell which
        // footer entry belongs to the current page.
        ui.footerBtn.push_back({e.page, &image, &text});
        x += Width / 2;
    }
    ui.Footer = &bar;
    // Hidden at first, like the pages above it.
    bar.setActive(false);
}

void GameScene::BuildLoading(Node& canvas, UIManager& ui) {
    Node& overlay = UiKit::Fill(canvas, "Loading");
    auto& loading = overlay.addComponent<Loading>();
    loading.loading = &overlay.addComponent<CanvasGroup>();
    loading.loading->alpha = 0;
    // The two objects refer to each other: Loading reaches the manager through this pointer, and
    // the manager reaches the overlay through ui.loading.
    loading.uiManager = &ui;
    ui.loading = &loading;
    Node& cover = UiKit::Fill(overlay, "Cover");
    auto& coverImage = UiKit::Picture(cover, "Textures/Backgrounds", "Background_0", true);
    coverImage.color = Color{0.55f, 0.58f, 0.68f, 1};
    Node& logo = UiKit::Box(overlay, "Logo", {0, 140}, {260, 260});
    UiKit::Picture(logo, UiKit::Badges, "Logo");
    Node& caption = UiKit::Box(overlay, "Caption", {0, -60}, {600, 50});
    UiKit::Label(caption, HomeText::Get("Home.Loading", "Loading") + "...", 32, UiKit::Light, true);
    Node& back = UiKit::Box(overlay, "Bar", {0, -140}, {460, 36});
    UiKit::Frame(back, "Progress_Back", 20, 2);
    // 24 narrower and 16 lower than the track, so a border of 12 at the sides and 8 above and
    // below stays visible around the fill.
    Node& fill = UiKit::Box(back, "Filled", {0, 0}, {436, 20});
    // A plain fill: the bar's picture would stretch its rounded ends across the width.
    Image& bar = fill.addComponent<Image>();
    bar.color = ui.Green;
    bar.raycastTarget = false;
    // The node keeps its full 436 width and only fillAmount, from 0 to 1, decides how much is
    // drawn. At 0.5 that is 218 units.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    loading.Filled = &bar;
    overlay.setActive(false);
}

void GameScene::BuildChoices(Node& panels) {
    PanelUIMng& manager = *PanelUIMng::Instance();
    // Comes first because both game windows keep a pointer to this component and the two-player
    // window adds its flip markers to it. It has no visuals of its own here.
    Node& startRoot = panels.addChild("StartPanel");
    auto& start = startRoot.addComponent<StartPanel>();
    startRoot.setActive(false);
    BuildVsAiWindow(panels, start);
    BuildVsPlayerWindow(panels, start);
    BuildNewGameWindow(panels);
    BuildGameMenu(panels);

    Node& spinnerRoot = UiKit::Fill(panels, "LoadingPanel");
    auto& spinnerPanel = spinnerRoot.addComponent<LoadingPanel>();
    backdrop(spinnerRoot);
    Node& icon = UiKit::Box(spinnerRoot, "LoadingIcon", {0, 0}, {120, 120});
    UiKit::Picture(icon, UiKit::Widgets, "Spinner");
    spinnerPanel.LoadingIcon = &icon;
    manager.loadingPanel = &spinnerPanel;
    spinnerRoot.setActive(false);
}

void GameScene::BuildVsAiWindow(Node& panels, StartPanel& start) {
    Node& root = UiKit::Fill(panels, "VsAiWindow");
    auto& window = root.addComponent<VsAiWindow>();
    window.starPan = &start;
    // The argument of hide() is the index of the pressed button in window.Btn. A tap on the
    // backdrop passes 0, so it counts as the close button, which is therefore pushed first.
    window.Window = &backdrop(root, [&window] { window.hide(0); });
    Node& card =
        windowCard(root, {640, 900}, HomeText::Get("Window.VsComputer", "Play vs Computer"));
    window.Obj = card.getComponent<CanvasGroup>();

    window.Btn.push_back(&closeButton(card, {262, 404}, [&window] { window.hide(0); }));
    // Side 0 is the player on the left and side 1 the computer on the right. Only the picture
    // slots are made here and stored in Pieces, by that same index.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -180.0f : 180.0f;
        Node& well = rounded(card, side == 0 ? "PlayerSide" : "ComputerSide", {x, 256}, {170, 190},
                             OptionFill, 24);
        Node& picture = UiKit::Box(well, "Piece", {0, 14}, {120, 120});
        window.Pieces[side] = &UiKit::Picture(picture, "", "");
        Node& caption = UiKit::Box(well, "Caption", {0, -76}, {170, 34});
        UiKit::FitFont(UiKit::Label(caption,
                                    side == 0 ? HomeText::Get("Choice.You", "You")
                                              : HomeText::Get("Choice.Computer", "Computer"),
                                    24, UiKit::Ink, true),
                       160);
    }
    Node& colour = UiKit::Box(card, "ColorBtn", {0, 266}, {100, 106});
    UiKit::Picture(colour, UiKit::Widgets, "Button_Round_Blue");
    // Unlike the option rows, this button plays its sound here before the press animation and the
    // colour change.
    touchable(colour, [&window, &colour] {
        SoundManager::Instance().playSfx(0);
        UiKit::Press(colour);
        window.setColor();
    });
    Node& swap = UiKit::Box(colour, "Icon", {0, 4}, {62, 62});
    UiKit::Picture(swap, UiKit::Icons, "Icon_Flip");

    // Label and row come in pairs: a row lies 52 below its label, and the next label 136 below the
    // last (112, -24, -160). Keep both steps when adding a row.
    rowLabel(card, "TimeLabel", 112, HomeText::Get("Choice.Time", "Time per player"));
    window.holder[0] = optionRow(card, "TimeRow", "Timer", 60, timerCaptions(), 22,
                                 [&window](int n) { window.setTimePerMin(n); });
    rowLabel(card, "AddTimeLabel", -24, HomeText::Get("Choice.AddTime", "Added per move"));
    window.holder[1] = optionRow(card, "AddTimeRow", "AddTime", -76, addTimeCaptions(), 22,
                                 [&window](int n) { window.setTimePerSec(n); });
    rowLabel(card, "LevelLabel", -160, HomeText::Get("Choice.Level", "Computer level"));
    window.holder[2] = optionRow(card, "LevelRow", "Level", -212, levelCaptions(), 18,
                                 [&window](int n) { window.setDiff(n); });

    // Second in Btn, hence hide(1). The window is told to hide before the game starts, and
    // startGame(0) selects the game against the computer.
    window.Btn.push_back(&textButton(card, "PlayBtn", {0, -352}, {380, 116}, "Green",
                                     HomeText::Get("Choice.Play", "Play"), [&window] {
                                         window.hide(1);
                                         UIManager::Instance()->startGame(0);
                                     }));
    root.setActive(false);
}

void GameScene::BuildVsPlayerWindow(Node& panels, StartPanel& start) {
    Node& root = UiKit::Fill(panels, "VsPlayerWindow");
    auto& window = root.addComponent<VsPlayerWindow>();
    window.starPan = &start;
    window.Window = &backdrop(root, [&window] { window.hide(0); });
    Node& card = windowCard(root, {640, 900}, HomeText::Get("Window.TwoPlayers", "Two Players"));
    window.Obj = card.getComponent<CanvasGroup>();
    // Must stay the first entry in Btn, for the same index rule as in the computer window.
    window.Btn.push_back(&closeButton(card, {262, 400}, [&window] { window.hide(0); }));

    Node& picture = UiKit::Box(card, "Players", {0, 290}, {120, 120});
    UiKit::Picture(picture, UiKit::Icons, "Icon_TwoPlayers").color = UiKit::Ink;

    rowLabel(card, "TimeLabel", 190, HomeText::Get("Choice.Time", "Time per player"));
    window.holder[0] = optionRow(card, "TimeRow", "Timer", 138, timerCaptions(), 22,
                                 [&window](int n) { window.setTimer(n); });
    rowLabel(card, "AddTimeLabel", 54, HomeText::Get("Choice.AddTime", "Added per move"));
    window.holder[1] = optionRow(card, "AddTimeRow", "AddTime", 2, addTimeCaptions(), 22,
                                 [&window](int n) { window.setAddTime(n); });

    rowLabel(card, "FlipLabel", -82, HomeText::Get("Choice.Flip", "Turn the board to each player"));
    Node& flips = UiKit::Box(card, "FlipRow", {0, -134}, {580, 76});
    for (int i = 0; i < 2; ++i) {
        // The first option is "on", at the left; the second is "off".
        const bool on = i == 0;
        Node& option = rounded(flips, on ? "FlipOn" : "FlipOff", {on ? -116.0f : 116.0f, 0},
                               {216, 72}, OptionFill, 18);
        option.getComponent<RoundedRect>()->raycastTarget = true;
        Node& marker = UiKit::Box(option, "Marker", {0, 0}, {224, 80});
        UiKit::Frame(marker, "Option_Marker", 40, 2);
        // The markers are stored, not the options, in the order on, off. Each option has its own
        // marker, so the choice is shown by switching between two instead of sliding one. Every
        // call adds two more entries, so this window is to be built once per StartPanel.
        start.IsFlipBtns.push_back(&marker);
        touchable(option, [&start, &option, on] {
            SoundManager::Instance().playSfx(0);
            UiKit::Press(option);
            start.SetFlip(on);
        });
        Node& text = UiKit::Box(option, "Text", {0, 0}, {200, 60});
        UiKit::Label(text,
                     on ? HomeText::Get("Choice.On", "On") : HomeText::Get("Choice.Off", "Off"), 24,
                     UiKit::Ink, true);
    }

    // The same sequence as in the computer window, but startGame(1) selects the two-player game.
    window.Btn.push_back(&textButton(card, "PlayBtn", {0, -300}, {380, 116}, "Green",
                                     HomeText::Get("Choice.Play", "Play"), [&window] {
                                         window.hide(1);
                                         UIManager::Instance()->startGame(1);
                                     }));
    root.setActive(false);
}

void GameScene::BuildNewGameWindow(Node& panels) {
    Node& root = UiKit::Fill(panels, "NewGameWindow");
    auto& window = root.addComponent<NewGameWindow>();
    window.Window = &backdrop(root, [&window] { window.hide(0); });
    Node& card = windowCard(root, {600, 560}, HomeText::Get("Window.NewGame", "New Game"));
    window.Obj = card.getComponent<CanvasGroup>();
    window.Btn.push_back(&closeButton(card, {240, 232}, [&window] { window.hide(0); }));
    using Entry = ButtonEntry<void (UIManager::*)()>;
    static const Entry entries[] = {
        {"NewGamePvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         &UIManager::openVsComputer},
        {"NewGamePvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         &UIManager::openTwoPlayers},
        {"NewGameHomeBtn", "Orange", "Icon_Home", "Footer.Home", "Home", &UIManager::backToMenu},
    };
    float y = 110;
    for (const Entry& e : entries) {
        // The close button already holds index 0, so these entries become 1 to 3 and each passes
        // its own index to hide().
        const int index = static_cast<int>(window.Btn.size());
        window.Btn.push_back(&wideButton(card, e.name, y, e.colour, e.icon,
                                         HomeText::Get(e.key, e.fallback),
                                         [&window, index, open = e.action] {
                                             window.hide(index);
                                             (UIManager::Instance()->*open)();
                                         }));
        // Centres at 110, -30 and -170. With buttons 112 high, that leaves gaps of 28.
        y -= 140;
    }
    root.setActive(false);
}

void GameScene::BuildGameMenu(Node& panels) {
    Node& root = UiKit::Fill(panels, "GameMenuPanel");
    auto& panel = root.addComponent<GameMenuPanel>();
    // The returned image is not kept, as this panel has no Window field set here. The backdrop,
    // the close button and the lower three buttons each play the click sound themselves before
    // hiding the panel.
    backdrop(root, [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Hide();
    });
    // Built by hand instead of with windowCard, so it sits at its final place and is opaque from
    // the start. The header at 440 matches what windowCard gives a 900 high card.
    Node& card = UiKit::Box(root, "Content", {0, 0}, {600, 900});
    UiKit::Frame(card, "Panel_Light", 48, 1.5f).raycastTarget = true;
    Node& header = UiKit::Box(card, "Header", {0, 440}, {420, 88});
    UiKit::Frame(header, "Panel_Header", 48, 2);
    Node& title = UiKit::Box(header, "Title", {0, 4}, {400, 60});
    UiKit::FitFont(
        UiKit::Label(title, HomeText::Get("Window.GameMenu", "Game Menu"), 34, UiKit::Light, true),
        380);
    closeButton(card, {240, 440}, [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Hide();
    });
    using Entry = ButtonEntry<void (GameMenuPanel::*)()>;
    static const Entry entries[] = {
        {"MenuPvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         &GameMenuPanel::Click1playerGame},
        {"MenuPvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         &GameMenuPanel::Click2playerGame},
        {"MenuPuzzleBtn", "Purple", "Icon_Puzzle", "Home.Puzzles", "Puzzles",
         &GameMenuPanel::ClickChallenge},
        {"MenuHomeBtn", "Orange", "Icon_Home", "Footer.Home", "Home",
         &GameMenuPanel::ClickBacktoHomePanel},
    };
    float y = 300;
    for (const Entry& e : entries) {
        // Only forwards to the panel's own method. Sound and hiding are not done here, unlike in
        // the buttons added below the loop.
        wideButton(card, e.name, y, e.colour, e.icon, HomeText::Get(e.key, e.fallback),
                   [&panel, click = e.action] { (panel.*click)(); });
        y -= 130;
    }
    // The rules stay one touch away from the board, as they were before this menu.
    auto* rules = panels.find("RulesWindow")->getComponent<RulesWindow>();
    wideButton(card, "MenuRulesBtn", y, "Grey", "Icon_Hint", UiText::Caption("More.Rules", "Rules"),
               [&panel, rules] {
                   SoundManager::Instance().playSfx(0);
                   panel.Hide();
                   rules->Show();
               });
    y -= 130;
    // Only one of the two fits the game at a time, so they share a place.
    panel.ResignBtn = &wideButton(card, "ResignBtn", y, "Red", "Icon_Close",
                                  HomeText::Get("Menu.Resign", "Resign"), [&panel] {
                                      SoundManager::Instance().playSfx(0);
                                      panel.Hide();
                                      GamePageMng::Instance()->ClickResign();
                                  });
    panel.ResultBtn = &wideButton(card, "ResultBtn", y, "Blue", "Icon_Statistics",
                                  HomeText::Get("Menu.Result", "Result"), [&panel] {
                                      SoundManager::Instance().playSfx(0);
                                      panel.Hide();
                                      GamePageMng::Instance()->ClickResult();
                                  });
    // Registered with the manager so that other code can open the menu while its node is inactive.
    PanelUIMng::Instance()->gameMenuPanel = &panel;
    root.setActive(false);
}
