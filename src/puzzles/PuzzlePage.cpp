/*
 * Lays out the node tree of the puzzle page and hands its parts to a PuzzleMode component, which
 * keeps pointers to them. Build copies the stored progress first, then BuildMap adds the
 * PuzzleMode that BuildEntry and the play window's hook-up reach through PuzzleMode::Instance(),
 * so the map has to come before both. Dots, signs and level entries all take their places from
 * PathPoint, so a change to that curve moves them together. Entries are made in their closed look,
 * and opening them is left to PuzzleMode.
 */
#include "puzzles/PuzzlePage.h"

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
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

constexpr std::string_view kMap = PuzzlePage::MapPictures;
constexpr float kEntrySize = 132;

// Where level `i` (from 0, fractions between levels) lies on the winding path, from the
// content's bottom centre.
Vec2 PathPoint(float i) {
    // The sine swings up to 210 to either side and repeats about every 8 levels (2 pi / 0.78).
    // Index 2, which is level 3, gives sin(1.56), nearly 1, so it lies near x = 210 at y = 230 + 2
    // * 168 = 566.
    return {210 * std::sin(i * 0.78f), PuzzlePage::Bottom + i * PuzzlePage::Spacing};
}

const Sprite* MapPicture(std::string_view name) {
    return App::instance().textures().get(kMap, name);
}

// Pinned by its top edge to the middle of the parent's top edge, so `y` is counted from there and
// a negative value moves the box down.
Node& TopAnchored(Node& parent, const std::string& name, float y, Vec2 size) {
    Node& n = UiKit::Box(parent, name, {0, y}, size);
    n.anchorMin = n.anchorMax = {0.5f, 1};
    n.pivot = {0.5f, 1};
    return n;
}

}  // namespace

void PuzzlePage::Build(Node& page) {
    // Copied before the map component is added, so whatever runs on its creation already finds the
    // stored progress.
    PuzzleGame::puzzleModeReachedLevel() = PuzzleGame::StoredReachedLevel();
    Node& bg = UiKit::Fill(page, "MapBg");
    UiKit::Picture(bg, "Textures/Backgrounds", "Background_3");
    BuildMap(page);
    BuildHeader(page);
    PlayWindow& window = PlayWindow::Build(page);
    // Instance() is used without a null check, which holds only because BuildMap has already added
    // the component.
    PuzzleMode::Instance()->playWindow = &window;
    ChallengePanel::Build(page);
    // The page itself fades away as a level starts.
    window.Menu = page.getComponent<CanvasGroup>();
}

void PuzzlePage::BuildMap(Node& page) {
    Node& view = UiKit::Fill(page, "Map");
    // The view gives up 130 of its height and moves down by half of that, so its bottom edge stays
    // put and its top edge leaves exactly the header's 130. Change these numbers together with the
    // header's height.
    view.sizeDelta = {0, -130};
    view.anchoredPosition = {0, -65};
    view.addComponent<Image>().color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    // 60 levels have 59 gaps between them: 230 + 59 * 168 + 260 = 10402. PathPoint counts from the
    // content's bottom, so the last level ends up `Top` below the upper edge.
    content.sizeDelta = {0, Bottom + (Levels - 1) * Spacing + Top};
    scroll.content = &content;

    auto& map = page.addComponent<PuzzleMode>();
    map.Mp = &scroll;
    // The sprites are copied into the component. A picture that can't be found leaves its field at
    // the default sprite.
    if (const Sprite* open = MapPicture("Level_Open")) map.opnedLevel = *open;
    if (const Sprite* locked = MapPicture("Level_Locked")) map.lockedLevel = *locked;
    if (const Sprite* star = App::instance().textures().get(UiKit::Badges, "Star_Filled"))
        map.starFilled = *star;
    if (const Sprite* star = App::instance().textures().get(UiKit::Badges, "Star_Empty"))
        map.starEmpty = *star;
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
        // Runs from 1 to 5, the sixths strictly between two levels; 0 and 6 would put a dot under
        // the level pictures themselves.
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
        // A level without text counts as having the previous length, so it gets no sign and
        // doesn't make the next level look like a change. Only neighbours are compared: lengths 2,
        // 2, 3, 2 would give three signs.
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

// Must be called with rising indices, because the entry's place in `level` and `btn` is its index.
// Names count from 1, so index 0 becomes "MapLevel1". The button starts disabled, with the number
// and stars hidden.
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
        // Offsets are -38, 0 and 38, with the middle star raised by 4 to form a slight arch.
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
    // Between the round buttons at either side.
    Node& title = UiKit::Box(header, "Title", {0, -4}, {320, 60});
    UiKit::FitFont(
        UiKit::Label(title, PuzzleGame::Text("Puzzle.Title", "Puzzles"), 44, UiKit::Gold, true),
        320);
    UiKit::IconButton(header, "ChallengeBtn", {262, 12}, "Orange", "Icon_Puzzle",
                      PuzzleGame::Text("Puzzle.Challenges", "Challenges"), [] {
                          SoundManager::Instance().playSfx(0);
                          // The panel manager is looked up at the click, not while building, so
                          // the header doesn't need it to exist yet; without one the click only
                          // makes its sound.
                          if (PanelUIMng* panels = PanelUIMng::Instance())
                              panels->Open<ChallengePanel>();
                      });
}
