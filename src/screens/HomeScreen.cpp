/*
 * Builds the home screen: background, Menu and Puzzle pages, footer, and the screens and fade laid
 * over them. Build creates the UIManager first, and BuildPages and BuildFooter fill it with the
 * pages, buttons and images it works on; the buttons then call back into it or open windows
 * through PanelUIMng. Build looks up the StartPanel and NewGameWindow that BuildChoices makes, so
 * BuildChoices has to run earlier. The board and the panel manager must exist before either.
 */
#include "screens/HomeScreen.h"

#include <cmath>
#include <string>

#include "analysis/AnalysisScreen.h"
#include "board/BoardUIMng.h"
#include "history/GamesScreen.h"
#include "platform/base/PreferenceStore.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzlePage.h"
#include "rules/ChessMng.h"
#include "screens/GameMenuPanel.h"
#include "screens/HomeText.h"
#include "screens/Loading.h"
#include "screens/LoadingPanel.h"
#include "screens/NewGameWindow.h"
#include "screens/RulesWindow.h"
#include "screens/SettingsWindow.h"
#include "screens/StartPanel.h"
#include "screens/StatisticsWindow.h"
#include "screens/ThemeWindow.h"
#include "screens/UIManager.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "state/GameData.h"
#include "training/DailyCard.h"
#include "training/TrainingScreen.h"
#include "ui/Page.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

namespace {

constexpr float Width = 720;
constexpr float Height = 1280;
constexpr Color Shade{0.08f, 0.10f, 0.16f, 0.78f};
constexpr float SwipeDistance = 80;

// A horizontal swipe anywhere on the home screen turns to the page beside: to the left the
// next one, to the right the one before. Vertical drags stay with the map's scrolling.
class PageSwipe : public Component {
public:
    explicit PageSwipe(UIManager& ui) : ui_(ui) {}
    bool onBeginDrag(const PointerEvent& event) override {
        const Vec2 d = Moved(event);
        // Only a mostly horizontal drag is taken; an even one, such as 30 across and 30 down,
        // counts as vertical.
        return std::abs(d.x) > std::abs(d.y);
    }
    void onEndDrag(const PointerEvent& event) override {
        const float dx = Moved(event).x;
        // Only the distance from press to release counts: 100 to the left gives 1, 100 to the
        // right gives -1, and 60 either way does nothing.
        if (std::abs(dx) >= SwipeDistance) ui_.swipePage(dx < 0 ? 1 : -1);
    }

private:
    Vec2 Moved(const PointerEvent& event) const {
        // Both points are converted before subtracting, so the distance is in this node's units,
        // the same ones SwipeDistance is compared in.
        return node().worldToLocal(event.position) - node().worldToLocal(event.pressPosition);
    }
    UIManager& ui_;
};

// The home buttons' windows, opened by their class.
template <class Window>
void open() {
    // Does nothing when there is no panel manager.
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Open<Window>();
}

void openGames() {
    if (GamesScreen* screen = GamesScreen::Instance()) screen->Open();
}

// The analysis board on the start position (a FEN or PGN can be pasted there).
void openAnalysis() {
    if (AnalysisScreen* screen = AnalysisScreen::Instance())
        screen->Open(ChessMng::DefaultPos, {}, 0);
}

// A round button with a caption beneath, pressed by its page.
Node& roundButton(Node& parent, const std::string& name, Vec2 pos, std::string_view colour,
                  std::string_view icon, const std::string& caption, std::function<void()> click) {
    // The node is 106 high, so its lower edge is at -53 and the caption, centred at -78, lies
    // beneath it.
    Node& n = UiKit::Box(parent, name, pos, {100, 106});
    UiKit::Picture(n, UiKit::Widgets, "Button_Round_" + std::string(colour));
    WindowKit::Touchable(n, std::move(click));
    Node& glyph = UiKit::Box(n, "Icon", {0, 4}, {64, 64});
    UiKit::Picture(glyph, UiKit::Icons, icon);
    Node& text = UiKit::Box(n, "Caption", {0, -78}, {180, 34});
    // The home screen sets these buttons 136 apart, so a caption held to 130 does not run into its
    // neighbour, though its box is 180 wide.
    UiKit::FitFont(UiKit::Label(text, caption, 24, UiKit::Light, true), 130);
    return n;
}

}  // namespace

void HomeScreen::Build(Node& canvas) {
    auto& ui = canvas.addComponent<UIManager>();
    // Board and page are used without a check, so the board must be built first.
    BoardUIMng& board = *BoardUIMng::Instance();
    Node& boardPage = *board.Page();
    ui._GameCanvas = &boardPage;
    ui.MainBoardCanvas = &boardPage;
    // The board page stays off while the home screen is up; the UIManager keeps it under both
    // names above.
    boardPage.setActive(false);
    // The home screen shows the player's background before the board is ever built.
    board.setGameBg(PreferenceStore::instance().getInt("Bg", 0));

    Node& home = canvas.addChild("Home");
    // Placed directly after the board page among the canvas's children, so it lies over the board
    // but under the children that already followed it, such as panels.
    home.setSiblingIndex(boardPage.siblingIndex() + 1);
    home.setAnchors({0, 0}, {1, 1});
    home.sizeDelta = {0, 0};
    Node& bg = UiKit::Fill(home, "HomeBg");
    ui.gameBg = &bg.addComponent<Image>();
    ui.gameBg->raycastTarget = true;
    // Read after setGameBg above, so the home screen gets the sprite the player's setting chose.
    ui.gameBg->sprite = board.Background()->sprite;
    BuildPages(home, ui);
    BuildFooter(home, ui);
    // The swipe sits on the home node, the parent of pages and footer, so that a drag begun on
    // either can reach it.
    home.addComponent<PageSwipe>(ui);
    ui.loading = &Loading::Build(canvas, ui);
    GamesScreen::Build(canvas);
    TrainingScreen::Build(canvas);
    // Over the replay and the result panel, which open it.
    AnalysisScreen::Build(canvas);

    // The path is looked up without a check: the panels must be in the canvas by now.
    ui.starPanel = canvas.find("Panels/StartPanel")->getComponent<StartPanel>();
    ui.newGameWindow = PanelUIMng::Instance()->Find<NewGameWindow>();

    // Added last so that it covers everything built before it. It starts opaque black and takes
    // touches, so nothing beneath can be pressed while it is up.
    Node& fade = UiKit::Fill(canvas, "Fade");
    ui.Fade = &fade.addComponent<Image>();
    ui.Fade->color = Color::black();
    ui.Fade->raycastTarget = true;
}

void HomeScreen::BuildPages(Node& home, UIManager& ui) {
    Node& pages = UiKit::Fill(home, "Pages");

    Node& menu = UiKit::Fill(pages, "Menu");
    // The groups on the page and on its buttons are separate, because the UIManager gets them as
    // separate entries and can move and fade the buttons on their own.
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
    // The component gets a function and not a value, so a call sees CanRestore as it is then, not
    // as it was at build time.
    auto& page = buttons.addComponent<Menu>([] { return GameData::Instance().CanRestore; });
    // Wraps an action so that the page hears the button's index first and the action runs after
    // it. The page is held by reference, while index and action are copied.
    auto press = [&page](int i, void (*action)()) {
        return [&page, i, action] {
            page.Btn(i);
            action();
        };
    };
    using Entry = WindowKit::ButtonEntry<void (*)()>;
    // Lambdas without captures convert to plain function pointers, which lets them share the table
    // with open<...>. Resume must stay last here, since it is picked up by its place below.
    static const Entry wide[] = {
        {"PvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         &open<VsAiWindow>},
        {"PvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         &open<VsPlayerWindow>},
        {"PuzzleBtn", "Purple", "Icon_Puzzle", "Home.Puzzles", "Puzzles",
         [] { UIManager::Instance()->setPage("Puzzle"); }},
        {"ResumeBtn", "Orange", "Icon_Play", "Home.Resume", "Resume Game",
         [] { UIManager::Instance()->resumeBtn(); }},
    };
    float y = 130;
    for (const Entry& e : wide) {
        // The size before the push is the new button's own index. The round buttons go on counting
        // in the same list: from an empty one, the wide buttons get 0 to 3 and the round ones 4 to
        // 8.
        const int index = static_cast<int>(page.btn.size());
        page.btn.push_back(&WindowKit::WideButton(buttons, e.name, y, e.colour, e.icon,
                                                  HomeText::Get(e.key, e.fallback),
                                                  press(index, e.action)));
        y -= 130;
    }
    // back() is the Resume button only at this point, after the wide buttons and before the round
    // ones are added.
    page.ResumeBtn = page.btn.back();
    ui.ResumeBtn = page.ResumeBtn;
    static const Entry round[] = {
        {"SettingsBtn", "Blue", "Icon_Settings", "Home.Settings", "Settings",
         &open<SettingsWindow>},
        {"ThemesBtn", "Green", "Icon_Theme", "Home.Themes", "Themes", &open<ThemeWindow>},
        {"StatisticsBtn", "Orange", "Icon_Statistics", "Home.Statistics", "Statistics",
         &open<StatisticsWindow>},
        {"GamesBtn", "Purple", "Icon_Menu", "Home.Games", "Games", &openGames},
        {"AnalysisBtn", "Blue", "Icon_Hint", "Home.Analysis", "Analysis", &openAnalysis},
    };
    // Five buttons in steps of 136 stand at -272, -136, 0, 136 and 272, centred on the page. A
    // sixth would need a new start and step.
    float x = -272;
    for (const Entry& e : round) {
        const int index = static_cast<int>(page.btn.size());
        page.btn.push_back(&roundButton(buttons, e.name, {x, -400}, e.colour, e.icon,
                                        HomeText::Get(e.key, e.fallback), press(index, e.action)));
        x += 136;
    }

    Node& puzzle = UiKit::Fill(pages, "Puzzle");
    auto& puzzleGroup = puzzle.addComponent<CanvasGroup>();
    // Before the page's own windows, so the back key closes those first and then turns back
    // to the Menu page, as the footer's Home does.
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(puzzle, [&ui] { ui.setPage("Menu"); });
    PuzzlePage::Build(puzzle);
    DailyCard::AddTrainingButton(puzzle);
    DailyCard::Build(menu);

    // The last value of an entry is the same offset its node is moved to at the end of this
    // method, so change both together. The buttons are an entry of their own in gamePage, though
    // they lie inside the Menu page.
    ui.page = {{"Menu", &menuGroup, -Width}, {"Puzzle", &puzzleGroup, Width}};
    ui.gamePage = {{"Menu", &buttonsGroup, -Height / 4}};
    // Pointers are used so that the loop works on the entries themselves. All three start
    // transparent and inactive, and stay so until the UIManager shows them.
    for (UIManager::Page* entry : {&ui.page[0], &ui.page[1], &ui.gamePage[0]}) {
        entry->PageObj->alpha = 0;
        entry->PageObj->node().setActive(false);
    }
    // The Menu page waits 720 to the left, the Puzzle page 720 to the right, and the buttons 320
    // below their place.
    menu.anchoredPosition.x = -Width;
    puzzle.anchoredPosition.x = Width;
    buttons.anchoredPosition.y = -Height / 4;
}

void HomeScreen::BuildFooter(Node& home, UIManager& ui) {
    Node& bar = WindowKit::Rounded(home, "Footer", {0, 0}, {Width, 128}, Shade, 0);
    // Anchor and pivot at the bottom centre keep the bar on the lower edge of the screen whatever
    // its height.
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
    // The two buttons stand at -180 and 180; being 300 wide, they leave a gap of 60 between them.
    // A third entry would need another start and step.
    float x = -Width / 4;
    for (const Entry& e : entries) {
        const int index = static_cast<int>(page.btn.size());
        Node& button = UiKit::Box(bar, e.name, {x, 0}, {300, 120});
        // Copied into a string that the handler owns, so it does not depend on the loop's
        // variable.
        const std::string target = e.page;
        WindowKit::Touchable(button, [&page, index, target] {
            // The footer hears its index before the page turns, the same order as for the buttons
            // of the Menu page.
            page.Btn(index);
            UIManager::Instance()->setPage(target);
        });
        Node& icon = UiKit::Box(button, "Icon", {0, 18}, {60, 60});
        Image& image = UiKit::Picture(icon, UiKit::Icons, e.icon);
        Node& caption = UiKit::Box(button, "Caption", {0, -32}, {280, 34});
        Text& text = UiKit::FitFont(
            UiKit::Label(caption, HomeText::Get(e.key, e.fallback), 24, UiKit::Light, true), 280);
        page.btn.push_back(&button);
        // The names here have to match those given to ui.page in BuildPages, because setPage is
        // called with them. Icon and caption go along so the UIManager can reach both.
        ui.footerBtn.push_back({e.page, &image, &text});
        x += Width / 2;
    }
    ui.Footer = &bar;
    // The bar starts hidden, like the pages.
    bar.setActive(false);
}

void HomeScreen::BuildChoices(Node& panels) {
    PanelUIMng& manager = *PanelUIMng::Instance();
    // Built first, because both game windows take a reference to it.
    StartPanel& start = StartPanel::Build(panels);
    VsAiWindow::Build(panels, start);
    VsPlayerWindow::Build(panels, start);
    NewGameWindow::Build(panels);
    // RulesWindow must already be among the panels: it is looked up by name without a check, and
    // the game menu keeps a reference to it for its rules button.
    manager.RegisterPanel(
        PanelType::GameMenuPanel,
        GameMenuPanel::Build(panels, *panels.find("RulesWindow")->getComponent<RulesWindow>()));
    // Registered by type, like the game menu, so that it can be found without its class.
    manager.RegisterPanel(PanelType::LoadingPanel, LoadingPanel::Build(panels));
}
