/*
 * Builds a scrolling list of game statistics: a total, one foldable section per level, two-player
 * games and puzzles. Build places the sections from the top down with the levels unfolded, then
 * Init folds them and InitStatistics fills in the figures. ClickLevel keeps the layout right by
 * moving the sections below the clicked one and adjusting the content's height, so positions are
 * changed step by step and not computed anew. Show and Hide also drive the statistics window found
 * through the panel manager.
 */
#include "screens/Setting_StatisticPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleGame.h"
#include "screens/StatisticsWindow.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/ConfirmPanel.h"
#include "ui/PanelUIMng.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

// The challenge list's puzzles solved: ten of one move from FirstListId, ten of two from 200. The
// map's levels are solved on the map and are not counted here.
int solvedListPuzzles(const PlayerData& p) {
    int solved = 0;
    for (int i = 0; i < 10; ++i) {
        // One pass covers both groups: for i = 3 it asks for FirstListId + 3 and 203.
        solved += p.ChallengeData.Solved(PuzzleGame::FirstListId + i);
        solved += p.ChallengeData.Solved(200 + i);
    }
    return solved;
}

constexpr float Width = 580;
constexpr float RowHeight = 50;
constexpr float TitleHeight = 60;
// Space under each tile. It is part of the height passed to section, not an addition to it.
constexpr float Gap = 10;
constexpr Color TileColour{0.88f, 0.91f, 0.96f, 1};
constexpr Color HeadColour{0.22f, 0.46f, 0.86f, 1};

// A section of the list: a tile hanging from `top` (measured down from the content's top).
Node& section(Node& content, const std::string& name, float top, float height) {
    // Anchor and pivot are at the top, so a change of height moves only the lower edge; ClickLevel
    // depends on this when it resizes a tile. The tile is drawn shorter than its slot: a slot of
    // 350 gives a tile of 340, and the next section starts at 350.
    Node& n = content.addChild(name);
    n.anchorMin = n.anchorMax = {0.5f, 1};
    n.pivot = {0.5f, 1};
    n.anchoredPosition = {0, -top};
    n.sizeDelta = {Width, height - Gap};
    auto& tile = n.addComponent<RoundedRect>();
    tile.setRadii(18);
    tile.color = TileColour;
    return n;
}

// A strip across the whole width of its parent: the anchors span both sides, so a width of 0 in
// sizeDelta means no difference from the parent. Like section, it takes `top` as a distance
// downwards and negates it for y.
Node& topChild(Node& parent, const std::string& name, float top, float height) {
    Node& n = parent.addChild(name);
    n.anchorMin = {0, 1};
    n.anchorMax = {1, 1};
    n.pivot = {0.5f, 1};
    n.anchoredPosition = {0, -top};
    n.sizeDelta = {0, height};
    return n;
}

Text& title(Node& parent, const std::string& caption) {
    Node& head = topChild(parent, "Title", 0, TitleHeight);
    auto& strip = head.addComponent<RoundedRect>();
    // The upper corners use the tile's radius of 18 so the strip fits its outline; the lower ones
    // stay square where the rows begin.
    strip.topLeft = strip.topRight = 18;
    strip.bottomLeft = strip.bottomRight = 0;
    strip.color = HeadColour;
    strip.raycastTarget = false;
    Node& text = UiKit::Box(head, "Caption", {-20, 0}, {Width - 80, TitleHeight - 10});
    Text& label = UiKit::Label(text, caption, 28, UiKit::Light, true);
    label.align = Text::Align::Left;
    return label;
}

// One figure: its caption at the left, the value (a node named after the field) at the right.
Text& row(Node& parent, float top, const std::string& caption, const std::string& valueName) {
    Node& line = topChild(parent, "Row" + valueName, top, RowHeight);
    // The caption spans -270 to 50 and the value 70 to 270, so a long caption has its own space
    // and both stay within the width of 580.
    Node& left = UiKit::Box(line, "Caption", {-110, 0}, {320, RowHeight - 6});
    UiKit::Label(left, caption, 26, UiKit::Ink).align = Text::Align::Left;
    Node& right = UiKit::Box(line, valueName, {170, 0}, {200, RowHeight - 6});
    // A placeholder until InitStatistics writes the figure.
    Text& value = UiKit::Label(right, "0", 26, UiKit::Ink, true);
    value.align = Text::Align::Right;
    return value;
}

// Each caption is looked up once when the struct is created, then shared by the total and the
// level sections.
struct Captions {
    std::string games = SettingsText::Get("Statistics.Games", "Games");
    std::string won = SettingsText::Get("Statistics.Won", "Won");
    std::string drawn = SettingsText::Get("Statistics.Drawn", "Drawn");
    std::string lost = SettingsText::Get("Statistics.Lost", "Lost");
    std::string streak = SettingsText::Get("Statistics.Streak", "Winning Streak");
};

// The three shares of one line of figures; "0" everywhere when nothing was counted.
void showShares(Text& won, Text& drawn, Text& lost, int total, int wins, int draws, int losses,
                int shown) {
    if (total == 0) {
        won.setText("0"), drawn.setText("0"), lost.setText("0");
        return;
    }
    won.setText(Setting_StatisticPanel::RatioText(wins, total));
    drawn.setText(Setting_StatisticPanel::RatioText(draws, total));
    lost.setText(Setting_StatisticPanel::RatioText(losses, shown));
}

}  // namespace

// Gives the count with its rounded share: 1 of 8 is 12.5 percent and reads "1 (13%)". A zero or
// negative count or total gives a plain "0", which also rules out a division by zero. Each share
// is rounded by itself, so three of them need not add up to 100: 1 of 3 three times makes 99.
std::string Setting_StatisticPanel::RatioText(int count, int total) {
    if (count <= 0 || total <= 0) return "0";
    const float share = static_cast<float>(count) / static_cast<float>(total);
    const long percent = std::lround(share * 100.0f);
    return std::to_string(count) + " (" + std::to_string(percent) + "%)";
}

Setting_StatisticPanel& Setting_StatisticPanel::Build(Node& parent) {
    Node& view = UiKit::Box(parent, "StatisticView", {0, 20}, {Width + 20, 820});
    view.addComponent<Image>().color = Color::clear();
    auto& scroll = view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    scroll.content = &content;
    auto& panel = view.addComponent<Setting_StatisticPanel>();
    panel.ContentRect = &content;
    const Captions c;

    // Title, five rows and 40 of spare space: 60 + 250 + 40 = 350.
    const float totalHeight = TitleHeight + 5 * RowHeight + 40;
    Node& total = section(content, "TotalItem", 0, totalHeight);
    title(total, SettingsText::Get("Statistics.AllLevels", "All Levels"));
    // The order fixes the meaning of the indices in P1TotalData, which InitStatistics uses: 0
    // games, 1 won, 2 drawn, 3 lost, 4 streak.
    const std::string totalCaptions[] = {c.games, c.won, c.drawn, c.lost, c.streak};
    for (int k = 0; k < 5; ++k)
        panel.P1TotalData[k] = &row(total, TitleHeight + 10 + k * RowHeight, totalCaptions[k],
                                    "P1TotalData" + std::to_string(k));

    // Levels are laid out at their unfolded height; Init folds them once the whole list stands.
    const float levelHeight = HeaderHeight + itemHeight;
    for (int i = 0; i < Levels; ++i) {
        const std::string n = std::to_string(i);
        Node& item = section(content, "LevelItem" + n, totalHeight + i * levelHeight, levelHeight);
        // The whole tile is the button, so a click on the open figures folds the level as well.
        // The index is copied, so each tile keeps its own.
        UiKit::MakeButton(item, [&panel, i] {
            SoundManager::Instance().playSfx(0);
            panel.ClickLevel(i);
        });
        // The gap is taken off the header, so header and body together fill the tile exactly, as
        // the tile is shorter than its slot by the same amount.
        Node& head = topChild(item, "Header", 0, HeaderHeight - Gap);
        Node& text = UiKit::Box(head, "DifficulText" + n, {-30, 0}, {Width - 120, 50});
        panel.DifficulText[i] = &UiKit::Label(text, "", 30, UiKit::Ink, true);
        panel.DifficulText[i]->align = Text::Align::Left;
        // Both marks share one place; ClickLevel shows the one that fits the state.
        for (bool open : {true, false}) {
            Node& mark = UiKit::Box(head, open ? "OpenMark" : "FoldedMark", {250, 0}, {44, 44});
            UiKit::Picture(mark, UiKit::Icons, open ? "Icon_ArrowOpen" : "Icon_ArrowFolded").color =
                UiKit::Ink;
            (open ? panel.OpenMark : panel.FoldedMark)[i] = &mark;
        }
        Node& body = topChild(item, "Body", HeaderHeight - Gap, itemHeight);
        panel.LevelBody[i] = &body;
        panel.P1LvTotalGame[i] = &row(body, 0, c.games, "P1LvTotalGame" + n);
        panel.P1LvWin[i] = &row(body, RowHeight, c.won, "P1LvWin" + n);
        panel.P1LvDrawn[i] = &row(body, 2 * RowHeight, c.drawn, "P1LvDrawn" + n);
        panel.P1LvLost[i] = &row(body, 3 * RowHeight, c.lost, "P1LvLost" + n);
        panel.P1LvWinStreak[i] = &row(body, 4 * RowHeight, c.streak, "P1LvWinStreak" + n);
        panel.LevelItem[i] = &item;
    }

    // Counts the levels as unfolded, as they are at this point; folding later pulls this section
    // and the next one up.
    const float twoTop = totalHeight + Levels * levelHeight;
    const float twoHeight = TitleHeight + RowHeight + 40;
    Node& two = section(content, "TwoPlayerItem", twoTop, twoHeight);
    title(two, SettingsText::Get("Statistics.TwoPlayers", "Two Players"));
    panel.P2TotalGames = &row(two, TitleHeight + 10, c.games, "P2TotalGames");
    panel.TwoPlayerItem = &two;

    const float puzzlesHeight = TitleHeight + 2 * RowHeight + 90;
    Node& puzzles = section(content, "ChallengeItem", twoTop + twoHeight, puzzlesHeight);
    // The height of the list with the levels unfolded. ClickLevel adds to or takes from this
    // value, so it must be right before Init runs.
    panel.CurHeight = twoTop + twoHeight + puzzlesHeight;
    content.sizeDelta = {Width, panel.CurHeight};
    title(puzzles, SettingsText::Get("Statistics.Puzzles", "Puzzles"));
    panel.ChallengeTotalGames = &row(puzzles, TitleHeight + 10, c.games, "ChallengeTotalGames");
    panel.ChallengeFinished =
        &row(puzzles, TitleHeight + 10 + RowHeight,
             SettingsText::Get("Statistics.Solved", "Solved"), "ChallengeFinished");
    panel.ChallengeItem = &puzzles;

    // Must be set before InitStatistics, which returns at once without it.
    panel.playerData = &PlayerData::Instance();
    // Comes after all sections exist, because folding moves them and changes CurHeight.
    panel.Init();
    panel.InitStatistics();
    if (PanelUIMng* manager = PanelUIMng::Instance())
        manager->RegisterPanel(PanelType::StatisticPanel, panel);
    return panel;
}

namespace {

// Returns null when there is no manager or the manager finds no such window; callers must check.
StatisticsWindow* Around() {
    PanelUIMng* panels = PanelUIMng::Instance();
    return panels ? panels->Find<StatisticsWindow>() : nullptr;
}

}  // namespace

void Setting_StatisticPanel::Show() {
    BasePanel::Show();
    StatisticsWindow* window = Around();
    // A window already active is not opened again; then only the figures are refreshed.
    if (window && !window->node().activeSelf()) window->Open();
    InitStatistics();
}

// Closing is passed on to the window. Without one nothing happens, and the base class's Hide is
// not called here.
void Setting_StatisticPanel::Hide() {
    if (StatisticsWindow* window = Around()) window->Close();
}

void Setting_StatisticPanel::Init() {
    // Marks the levels as open, which is how Build lays them out, so that the ClickLevel calls
    // below fold each one and shift the rest to match. The list must really be unfolded when this
    // runs, or the tiles would shrink a second time.
    IsLevelOpen.fill(true);
    for (int i = 0; i < Levels; ++i) ClickLevel(i);
    InitUiText();
}

// Folds or unfolds one level. An index outside the range is ignored, and so are nodes that are not
// set.
void Setting_StatisticPanel::ClickLevel(int index) {
    if (index < 0 || index >= Levels) return;
    const bool open = IsLevelOpen[index] = !IsLevelOpen[index];
    if (OpenMark[index]) OpenMark[index]->setActive(open);
    if (FoldedMark[index]) FoldedMark[index]->setActive(!open);
    if (LevelBody[index]) LevelBody[index]->setActive(open);
    // y grows upwards, so unfolding shifts by a negative amount. If itemHeight were 250, opening
    // gives -250: the tile grows by 250, as the shift is subtracted from its height, and a section
    // below at -600 goes to -850. Folding reverses both.
    const float shift = open ? -itemHeight : itemHeight;
    if (Node* item = LevelItem[index]) item->sizeDelta.y -= shift;
    auto move = [shift](Node* below) {
        if (!below) return;
        below->anchoredPosition = {0, below->anchoredPosition.y + shift};
    };
    // Sections above the clicked one keep their place; the two fixed sections come after the
    // levels and so move each time.
    for (int i = index + 1; i < Levels; ++i) move(LevelItem[i]);
    move(TwoPlayerItem);
    move(ChallengeItem);
    // Changes by the same amount as the sections move, so the content still ends at the last
    // section.
    CurHeight += open ? itemHeight : -itemHeight;
    if (ContentRect) ContentRect->sizeDelta.y = CurHeight;
    // A shorter list scrolled to its end would leave a gap under its last section.
    if (ScrollView* scroll = node().scrollView())
        scroll->setVerticalNormalizedPosition(scroll->verticalNormalizedPosition());
}

// The arrays count levels from 0 but the level names start at 1, hence i + 1.
void Setting_StatisticPanel::InitUiText() {
    // Each section by the name its level has everywhere else, not by its number.
    for (int i = 0; i < Levels; ++i)
        if (DifficulText[i]) DifficulText[i]->setText(UiText::LevelName(i + 1));
}

// Writes the figures from the player's record and changes nothing in it. It can be called again at
// any time after Build, and is on each Show.
void Setting_StatisticPanel::InitStatistics() {
    if (!playerData) return;
    const PlayerData& p = *playerData;
    const GameData& data = GameData::Instance();
    // A puzzle counts in none of these figures, so one in play changes none of them.
    const bool playing = data.GameState == GameState::Playing && !data.IsChallenge;
    // Single-player and two-player games are counted separately, so a running game corrects only
    // the figures of its own kind.
    const bool running = playing && data.IsOnePlayer;
    const int level = data.Difficulty();

    // The game in progress was counted when it started: it is left out of what is shown.
    const int total = p.Player1TotalGame();
    const int shown = running ? total - 1 : total;
    // A stored count of 0 with a game running would come out as -1, so it is held at 0.
    P1TotalData[0]->setText(std::to_string(std::max(shown, 0)));
    const int won = p.Player1GameWon(), drawn = p.Player1GameDrawn();
    // Losses are worked out from the other counts, and an unfinished game must not pass for one.
    // With 10 games counted, 4 won, 2 drawn and one running, 9 are shown and 10 - 4 - 2 - 1 = 3
    // are lost.
    const int lost = total - won - drawn - (running ? 1 : 0);
    showShares(*P1TotalData[1], *P1TotalData[2], *P1TotalData[3], total, won, drawn, lost, shown);
    P1TotalData[4]->setText(std::to_string(p.Player1WinningStreak()));

    for (int i = 0; i < Levels; ++i) {
        // Only the level being played leaves a game out; the others show their stored counts.
        // Difficulty is compared with i + 1 because it counts from 1.
        const bool here = running && i + 1 == level;
        const int stored = p.P1LvTotalGame[i];
        const int shownHere = here ? stored - 1 : stored;
        P1LvTotalGame[i]->setText(std::to_string(std::max(shownHere, 0)));
        // Worked out as in the total, with this level's own counts.
        const int lostHere = stored - p.P1LvGameWon[i] - p.P1LvGameDrawn[i] - (here ? 1 : 0);
        showShares(*P1LvWin[i], *P1LvDrawn[i], *P1LvLost[i], stored, p.P1LvGameWon[i],
                   p.P1LvGameDrawn[i], lostHere, shownHere);
        P1LvWinStreak[i]->setText(std::to_string(p.P1LvWinStreak[i]));
    }

    // Two-player games have only a count, so leaving out the running one is the whole correction.
    const bool twoPlayerRunning = playing && !data.IsOnePlayer;
    P2TotalGames->setText(
        std::to_string(std::max(p.Player2TotalGame - (twoPlayerRunning ? 1 : 0), 0)));
    ChallengeTotalGames->setText(std::to_string(p.ChallengeTotalGame));
    ChallengeFinished->setText(
        SettingsText::Get("Statistics.SolvedCount", "{0} / {1}",
                          {std::to_string(solvedListPuzzles(p)), std::to_string(PuzzleCount)}));
}

// Only puts the question; the record is cleared by the action handed over with it. Without a
// manager there is no way to ask, so nothing is reset.
void Setting_StatisticPanel::ResetData() {
    PanelUIMng* manager = PanelUIMng::Instance();
    if (!manager) return;
    // The action captures nothing and fetches the record when it runs, so it does not depend on
    // this panel.
    const ConfirmPanel::Question question{UiText::Caption("Confirm.Text", "Reset all statistics?"),
                                          [] {
                                              PlayerData& record = PlayerData::Instance();
                                              record.ResetData();
                                              // Written at once: a reset must not come back after a
                                              // crash.
                                              record.Save();
                                              platform::PreferenceStore::instance().save();
                                          }};
    manager->Show<ConfirmPanel>(PanelType::ConfirmPanel, question);
}
