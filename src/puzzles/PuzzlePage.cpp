#include "puzzles/PuzzlePage.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/app/App.h"
#include "platform/base/ResourceLoader.h"
#include "platform/render/Textures.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "puzzles/ChallengePanel.h"
#include "puzzles/PlayWindow.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

constexpr std::string_view kMap = "Textures/UI/Map";
constexpr float kEntrySize = 132;
constexpr Color kSolvedGreen{0.45f, 0.92f, 0.45f, 1};

// Where level `i` (from 0, fractions between levels) lies on the winding path, from the
// content's bottom centre.
Vec2 PathPoint(float i) {
    return {210 * std::sin(i * 0.78f), PuzzlePage::Bottom + i * PuzzlePage::Spacing};
}

const Sprite* MapPicture(std::string_view name) {
    return App::instance().textures().get(kMap, name);
}

Node& Backdrop(Node& parent) {
    Node& dim = UiKit::Fill(parent, "Window");
    UiKit::Picture(dim, UiKit::Widgets, "Dim", true);
    return dim;
}

Node& Card(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node& n = UiKit::Box(parent, name, pos, size);
    UiKit::Frame(n, "Panel_Light", 48, 1.5f);
    return n;
}

Text& Ribbon(Node& card, const std::string& caption, float y) {
    Node& header = UiKit::Box(card, "Header", {0, y}, {400, 84});
    UiKit::Frame(header, "Panel_Header", 48, 2);
    Node& text = UiKit::Box(header, "Title", {0, 4}, {380, 60});
    return UiKit::Label(text, caption, 34, UiKit::Light, true);
}

Node& TopAnchored(Node& parent, const std::string& name, float y, Vec2 size) {
    Node& n = UiKit::Box(parent, name, {0, y}, size);
    n.anchorMin = n.anchorMax = {0.5f, 1};
    n.pivot = {0.5f, 1};
    return n;
}

}  // namespace

void PuzzlePage::Build(Node& page) {
    PuzzleGame::puzzleModeReachedLevel() = PuzzleGame::StoredReachedLevel();
    Node& bg = UiKit::Fill(page, "MapBg");
    UiKit::Picture(bg, "Textures/Backgrounds", "Background_3");
    BuildMap(page);
    BuildHeader(page);
    BuildPlayWindow(page);
    BuildChallengePanel(page);
    // The page itself fades away as a level starts.
    PlayWindow::Instance()->Menu = page.getComponent<CanvasGroup>();
}

void PuzzlePage::BuildMap(Node& page) {
    Node& view = UiKit::Fill(page, "Map");
    view.sizeDelta = {0, -130};
    view.anchoredPosition = {0, -65};
    view.addComponent<Image>().color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, Bottom + (Levels - 1) * Spacing + Top};
    scroll.content = &content;

    auto& map = page.addComponent<PuzzleMode>();
    map.Mp = &scroll;
    if (const Sprite* open = MapPicture("Level_Open")) map.opnedLevel = *open;
    if (const Sprite* locked = MapPicture("Level_Locked")) map.lockedLevel = *locked;
    if (const Sprite* star = App::instance().textures().get(UiKit::Badges, "Star_Filled"))
        map.starFilled = *star;
    BuildPath(content);
    BuildSigns(content);
    for (int i = 0; i < Levels; ++i) BuildEntry(content, i);
    // The list starts at the bottom, where level 1 is.
    scroll.setVerticalNormalizedPosition(0);
}

void PuzzlePage::BuildPath(Node& content) {
    Node& path = UiKit::Fill(content, "Path");
    constexpr int kDots = 6;
    for (int i = 0; i + 1 < Levels; ++i) {
        for (int d = 1; d < kDots; ++d) {
            const Vec2 at = PathPoint(i + d / float(kDots));
            Node& dot = UiKit::Box(path, "Dot", at, {22, 22});
            dot.anchorMin = dot.anchorMax = {0.5f, 0};
            UiKit::Picture(dot, kMap, "Path_Dot").color = Color{1, 1, 1, 0.75f};
        }
    }
}

void PuzzlePage::BuildSigns(Node& content) {
    int previous = 0;
    for (int i = 0; i < Levels; ++i) {
        const std::optional<std::string> fen =
            ResourceLoader().loadText("PuzzleLevels/" + std::to_string(i));
        const int moves = fen ? PuzzleGame::MovesOf(*fen, i) : previous;
        if (moves == previous) continue;
        previous = moves;
        // Beside the first level of each length, on the side the path leaves free.
        const Vec2 at = PathPoint(i);
        Node& sign = UiKit::Box(content, "Sign" + std::to_string(moves),
                                {at.x > 0 ? at.x - 230 : at.x + 230, at.y + 10}, {250, 70});
        sign.anchorMin = sign.anchorMax = {0.5f, 0};
        UiKit::Frame(sign, "Panel_Header", 48, 2);
        Node& text = UiKit::Box(sign, "Text", {0, 3}, {230, 50});
        UiKit::Label(text, PuzzleGame::KindText(moves), 26, UiKit::Light, true);
    }
}

void PuzzlePage::BuildEntry(Node& content, int index) {
    PuzzleMode& map = *PuzzleMode::Instance();
    Node& entry = UiKit::Box(content, "MapLevel" + std::to_string(index + 1), PathPoint(index),
                             {kEntrySize, kEntrySize});
    entry.anchorMin = entry.anchorMax = {0.5f, 0};
    PuzzleMode::Level level;
    level.entry = &entry;
    Node& picture = UiKit::Box(entry, "Picture", {0, 0}, {kEntrySize, kEntrySize});
    level.lvlImg = &UiKit::Picture(picture, kMap, "Level_Locked", true);
    map.btn.push_back(&picture);
    level.lvlButton = &entry.addComponent<Button>();
    level.lvlButton->interactable = false;
    Node& number = UiKit::Box(picture, "Number", {0, 4}, {110, 60});
    level.lvlTxt = &UiKit::Label(number, "", 44, UiKit::Light, true);
    number.setActive(false);
    Node& stars = UiKit::Box(entry, "Stars", {0, -kEntrySize / 2 - 4}, {120, 36});
    for (int s = 0; s < 3; ++s) {
        Node& star = UiKit::Box(stars, "Star" + std::to_string(s),
                                {(s - 1) * 38.0f, s == 1 ? 4.0f : 0}, {34, 34});
        level.Star.push_back(&UiKit::Picture(star, UiKit::Badges, "Star_Empty"));
    }
    level.starContainer = &stars;
    stars.setActive(false);
    map.level.push_back(level);
}

void PuzzlePage::BuildHeader(Node& page) {
    Node& header = TopAnchored(page, "PuzzleHeader", 0, {720, 130});
    auto& band = header.addComponent<Image>();
    band.color = Color{0.08f, 0.10f, 0.18f, 0.85f};
    Node& title = UiKit::Box(header, "Title", {-40, -4}, {420, 60});
    UiKit::Label(title, PuzzleGame::Text("Puzzle.Title", "Puzzles"), 44, UiKit::Gold, true);
    UiKit::IconButton(header, "ChallengeBtn", {262, 12}, "Orange", "Icon_Puzzle",
                      PuzzleGame::Text("Puzzle.Challenges", "Challenges"), [] {
                          SoundManager::Instance().playSfx(0);
                          if (ChallengePanel* panel = ChallengePanel::Instance()) panel->Show();
                      });
}

void PuzzlePage::BuildPlayWindow(Node& page) {
    // Over the screen's other windows, so its backdrop also covers the home footer.
    Node* overlay = nullptr;
    for (Node* n = &page; n && !overlay; n = n->parent()) overlay = n->find("Panels");
    Node& root = UiKit::Fill(overlay ? *overlay : page, "PlayWindow");
    auto& window = root.addComponent<PlayWindow>();
    window.Window = Backdrop(root).getComponent<Image>();
    Node& card = Card(root, "Obj", {0, -80}, {560, 560});
    window.Obj = &card.addComponent<CanvasGroup>();
    window.LvlTxt = &Ribbon(card, "", 260);
    Node& medal = UiKit::Box(card, "Medal", {0, 90}, {170, 170});
    UiKit::Picture(medal, kMap, "Level_Current");
    Node& medalText = UiKit::Box(medal, "Icon", {0, 6}, {120, 120});
    UiKit::Picture(medalText, UiKit::Icons, "Icon_Puzzle");
    Node& kind = UiKit::Box(card, "Kind", {0, -50}, {480, 80});
    window.KindTxt = &UiKit::Label(kind, "", 30, UiKit::Ink, true);
    window.KindTxt->setWrap(true);
    Node& close = UiKit::IconButton(card, "PuzzleCloseBtn", {236, 250}, "Red", "Icon_Close", "",
                                    [&window] { window.BtnClick(0); });
    Node& play = UiKit::TextButton(card, "PuzzlePlayBtn", {0, -180}, {300, 104}, "Green",
                                   PuzzleGame::Text("Puzzle.Play", "Play"),
                                   [&window] { window.BtnClick(1); });
    window.Btn = {&close, &play};
    PuzzleMode::Instance()->playWindow = &window;
    root.setActive(false);
}

void PuzzlePage::BuildChallengePanel(Node& page) {
    Node& root = UiKit::Fill(page, "ChallengePanel");
    auto& panel = root.addComponent<ChallengePanel>();
    Backdrop(root);
    Node& card = Card(root, "Content", {0, -20}, {660, 1000});
    Ribbon(card, PuzzleGame::Text("Puzzle.Challenges", "Challenges"), 470);
    UiKit::IconButton(card, "ChallengeCloseBtn", {282, 470}, "Red", "Icon_Close", "", [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Hide();
    });
    if (const Sprite* normal = App::instance().textures().get(UiKit::Badges, "Solved"))
        panel.badgeNormal = *normal;
    if (const Sprite* selected = App::instance().textures().get(UiKit::Badges, "Solved_Selected"))
        panel.badgeSelected = *selected;
    struct Section {
        const char* prefix;
        int firstId;
        int firstNumber;
        int moves;
        float y;
        std::array<ChallengePanel::Item, 10>* items;
    };
    const Section sections[] = {{"OneMove", 100, 1, 1, 360, &panel.Challenge1MoveBtn},
                                {"TwoMove", 200, 11, 2, -20, &panel.Challenge2MoveBtn}};
    for (const Section& section : sections) {
        Node& label =
            UiKit::Box(card, std::string(section.prefix) + "Title", {0, section.y}, {560, 44});
        UiKit::Label(label, PuzzleGame::KindText(section.moves), 32, UiKit::Ink, true);
        for (int i = 0; i < 10; ++i) {
            const Vec2 at{(i % 5 - 2) * 118.0f, section.y - 100 - (i / 5) * 128.0f};
            Node& item = UiKit::Box(card, section.prefix + std::to_string(i), at, {104, 104});
            ChallengePanel::Item& view = (*section.items)[i];
            view.root = &item;
            UiKit::Picture(item, kMap, "Level_Open");
            const int id = section.firstId + i;
            UiKit::MakeButton(item, [&panel, &view, id] {
                const bool locked = view.lock && view.lock->activeSelf();
                SoundManager::Instance().playSfx(locked ? 6 : 0);
                if (!locked) panel.ClickItem(id);
            });
            Node& number = UiKit::Box(item, "Number", {0, 3}, {90, 50});
            UiKit::Label(number, std::to_string(section.firstNumber + i), 36, UiKit::Light, true);
            Node& frame = UiKit::Box(item, "Frame", {0, 0}, {124, 124});
            view.frame = &frame;
            Node& open = UiKit::Fill(frame, "Open");
            UiKit::Picture(open, UiKit::Widgets, "Item_Frame");
            view.frameOpen = &open;
            Node& solved = UiKit::Fill(frame, "Solved");
            UiKit::Picture(solved, UiKit::Widgets, "Item_Frame").color = kSolvedGreen;
            view.frameSolved = &solved;
            Node& badge = UiKit::Box(item, "Badge", {38, 38}, {46, 46});
            view.badge = &UiKit::Picture(badge, UiKit::Badges, "Solved");
            // Designed as unsolved and not selected.
            frame.setActive(false);
            solved.setActive(false);
            badge.setActive(false);
            Node& lock = UiKit::Box(item, "Lock", {0, 0}, {108, 108});
            UiKit::Picture(lock, UiKit::Badges, "Lock_Cover", true);
            view.lock = &lock;
        }
    }
    UiKit::TextButton(card, "ChallengeStartBtn", {0, -420}, {320, 104}, "Green",
                      PuzzleGame::Text("Puzzle.Start", "Start"), [&panel] {
                          SoundManager::Instance().playSfx(0);
                          panel.ClickStartChallenge();
                      });
    root.setActive(false);
}
