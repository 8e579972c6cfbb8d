/*
 * Lists the stored games, opens one in the replay screen, copies its text, or deletes it after a
 * question. Build creates the nodes once: a fixed pool of rows, the hidden question and the
 * replay. Open then reads the folder into entries_, and Bind turns the scroll offset into the
 * range of entries the pool has to show. Rows and the pending question refer to games by index
 * into entries_, so removing one shifts the later indices and the rows must be bound afresh.
 */
#include "history/GamesScreen.h"

#include <algorithm>
#include <cmath>

#include "history/GamesText.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/CopyFeedback.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr Vec2 ListSize{680, 1000};
constexpr Color RowFill{0.14f, 0.16f, 0.24f, 1};

// The computer mode breaks out of the switch to the longer text below. With the fallback texts, a
// level shown as Hard and the player on White give "Computer (Hard), as White".
std::string ModeText(const GameArchive::Entry& e) {
    switch (e.mode) {
        case PgnRecord::Mode::Puzzle:
            return GamesText::Get("Games.Puzzle", "Puzzle");
        case PgnRecord::Mode::TwoPlayers:
            return GamesText::Get("Games.TwoPlayers", "Two Players");
        case PgnRecord::Mode::Computer:
            break;
    }
    return GamesText::Get("Games.Computer", "Computer") + " (" + GamesText::Level(e.level) + "), " +
           (e.playerWhite ? GamesText::Get("Games.AsWhite", "as White")
                          : GamesText::Get("Games.AsBlack", "as Black"));
}

// The result as the player sees it against the computer or in a puzzle; the score otherwise.
std::string ResultText(const GameArchive::Entry& e) {
    const bool drawn = e.result == "1/2-1/2";
    const bool whiteWon = e.result == "1-0";
    // A result that is neither a draw nor a win for a side, such as "*", stays undecided and reads
    // as unfinished outside two-player games.
    const bool decided = whiteWon || e.result == "0-1";
    std::string outcome = e.result;
    if (e.mode != PgnRecord::Mode::TwoPlayers) {
        if (drawn)
            outcome = GamesText::Get("Games.Draw", "Draw");
        else if (!decided)
            outcome = GamesText::Get("Games.Unfinished", "Unfinished");
        else if (whiteWon == e.playerWhite)
            outcome = GamesText::Get("Games.Won", "Won");
        else
            outcome = GamesText::Get("Games.Lost", "Lost");
    }
    // The singular is used for exactly 1, so a game without moves reads "0 moves".
    const std::string moves = e.moves == 1 ? GamesText::Get("Games.Move", "move")
                                           : GamesText::Get("Games.Moves", "moves");
    return outcome + "  " + std::to_string(e.moves) + " " + moves;
}

// The label starts empty; BuildRow keeps its address in the Row so that BindRow can set the text
// later.
Text& RowLabel(Node& row, const std::string& name, Vec2 pos, Vec2 size, float font, Color c) {
    Node& n = UiKit::Box(row, name, pos, size);
    Text& text = UiKit::Label(n, "", font, c, true);
    text.align = Text::Align::Left;
    text.shrinkToFit = true;
    return text;
}

}  // namespace

GamesScreen::GamesScreen() {
    instance = this;
}

// Clears the shared pointer only if it still points here: a newer screen may have registered
// itself before this one is destroyed.
GamesScreen::~GamesScreen() {
    if (instance == this) instance = nullptr;
}

GamesScreen& GamesScreen::Build(Node& parent) {
    Node& root = UiKit::Screen(parent, "GamesScreen");
    auto& screen = root.addComponent<GamesScreen>();
    // The callbacks hold a reference to the component, so they must not be called once root has
    // destroyed it.
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->AddDismissable(root, [&screen] { screen.Close(); });
    Node& top = UiKit::Box(root, "Header", {0, 570}, {700, 96});
    UiKit::IconButton(top, "BackBtn", {-302, 0}, "Red", "Icon_Close", "",
                      [&screen] { screen.Close(); });
    Node& title = UiKit::Box(top, "Title", {0, 0}, {400, 60});
    UiKit::Label(title, GamesText::Get("Games.Title", "Games"), 40, UiKit::Gold, true);

    Node& view = UiKit::Box(root, "List", {0, -40}, ListSize);
    view.addComponent<Image>().color = Color::clear();
    screen.scroll_ = &view.addComponent<ScrollView>();
    Node& content = view.addChild("Content");
    // Anchored and pivoted at its top edge, the content has a vertical position that is 0 at the
    // start of the list and grows while scrolling down. Bind relies on this to find the first row
    // in view.
    content.anchorMin = content.anchorMax = {0.5f, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = ListSize;
    screen.scroll_->content = &content;
    screen.content_ = &content;
    for (int k = 0; k < PooledRows; ++k) screen.BuildRow(content, k);
    Node& empty = UiKit::Box(root, "Empty", {0, 200}, {600, 60});
    screen.empty_ = &UiKit::Label(empty, GamesText::Get("Games.None", "No finished games yet"), 28,
                                  UiKit::Muted);

    Node& ask = UiKit::Fill(root, "AskDelete");
    auto& dim = ask.addComponent<Image>();
    dim.color = Color{0, 0, 0, 0.6f};
    // The dim layer fills the screen and takes the touches beside the card, keeping them from the
    // rows while the question is up.
    dim.raycastTarget = true;
    Node& card = UiKit::Box(ask, "Card", {0, 0}, {600, 300});
    auto& fill = card.addComponent<RoundedRect>();
    fill.setRadii(24);
    fill.color = Color{0.92f, 0.93f, 0.96f, 1};
    fill.raycastTarget = true;
    Node& question = UiKit::Box(card, "Question", {0, 60}, {560, 100});
    screen.askText_ = &UiKit::Label(question, "", 28, UiKit::Ink, true);
    screen.askText_->setWrap(true);
    UiKit::TextButton(card, "YesBtn", {-140, -80}, {240, 90}, "Red",
                      GamesText::Get("Games.Delete", "Delete"),
                      [&screen] { screen.Confirm(true); });
    UiKit::TextButton(card, "NoBtn", {140, -80}, {240, 90}, "Blue",
                      GamesText::Get("Games.Keep", "Keep"), [&screen] { screen.Confirm(false); });
    ask.setActive(false);
    screen.ask_ = &ask;

    // The replay is a child of this screen's root, so hiding the root hides it too.
    screen.replay_ = &ReplayScreen::Build(root);
    root.setActive(false);
    return screen;
}

void GamesScreen::BuildRow(Node& content, int k) {
    Row& row = rows_[k];
    Node& n = UiKit::Box(content, "Row" + std::to_string(k), {0, 0}, {ListSize.x, RowHeight - 8});
    // Measured from the top of the content, which is what the negative offsets set in BindRow
    // expect.
    n.anchorMin = n.anchorMax = {0.5f, 1};
    auto& fill = n.addComponent<RoundedRect>();
    fill.setRadii(18);
    fill.color = RowFill;
    fill.raycastTarget = true;
    // The entry is read when the tap comes, not when the button is made, because the same row
    // stands for different games as the list scrolls.
    UiKit::MakeButton(n, [this, k] { OpenGame(rows_[k].entry); });
    row.node = &n;
    row.date = &RowLabel(n, "Date", {-110, 30}, {420, 34}, 24, UiKit::Gold);
    row.mode = &RowLabel(n, "Mode", {-110, -2}, {420, 32}, 22, UiKit::Light);
    row.result = &RowLabel(n, "Result", {-110, -34}, {420, 32}, 22, UiKit::Muted);
    Node& copy =
        UiKit::TextButton(n, "CopyBtn", {200, 0}, {120, 76}, "Blue",
                          GamesText::Get("Games.Copy", "Copy"), [this, k] { CopyGame(k); });
    copy.find("Caption")->getComponent<Text>()->shrinkToFit = true;  // long in some languages
    UiKit::TextButton(n, "DeleteBtn", {300, 0}, {76, 76}, "Red", "X",
                      [this, k] { AskDelete(rows_[k].entry); });
    n.setActive(false);
}

void GamesScreen::Open(const std::filesystem::path& folder) {
    folder_ = folder.empty() ? GameArchive::Folder() : folder;
    // If the default folder is empty as well, the list is simply empty and no folder is read.
    entries_ = folder_.empty() ? std::vector<GameArchive::Entry>{} : GameArchive::List(folder_);
    // The content is never shorter than the view: 8 games need 928 and get 1000, while 9 games get
    // 1044 and can scroll.
    content_->sizeDelta.y = std::max(ListSize.y, RowHeight * entries_.size());
    scroll_->setVerticalNormalizedPosition(1);
    empty_->node().setActive(entries_.empty());
    node().setActive(true);
    boundAt_ = -1;
    Bind();
}

void GamesScreen::Close() {
    replay_->Close();
    node().setActive(false);
}

// A hidden row keeps its last texts, so RowEntry has to be checked for -1 before these mean
// anything.
std::string GamesScreen::RowText(int k) const {
    const Row& row = rows_[k];
    return row.date->text() + " | " + row.mode->text() + " | " + row.result->text();
}

// Called on each update, so it returns at once while the scroll offset is unchanged.
void GamesScreen::Bind() {
    const float top = content_->anchoredPosition.y;
    if (top == boundAt_) return;
    boundAt_ = top;
    // Starts one row above the view. At offset 250 the first visible entry is 2, so entries 1 to
    // 11 are bound. At most ten rows touch a view 1000 high, hence a pool of 11; a taller view or
    // lower rows would need more. An offset pulled below zero is clamped to entry 0.
    const int first = std::max(0, static_cast<int>(std::floor(top / RowHeight)) - 1);
    // Each entry keeps the row of its index modulo the pool: a step of one row rebinds one row,
    // and only its texts are laid out again.
    for (int entry = first; entry < first + PooledRows; ++entry)
        BindRow(rows_[entry % PooledRows], entry);
}

void GamesScreen::BindRow(Row& row, int entry) {
    const bool shown = entry < static_cast<int>(entries_.size());
    row.node->setActive(shown);
    if (!shown) {
        // With -1 the row's buttons do nothing, and its texts are set again when it next shows an
        // entry.
        row.entry = -1;
        return;
    }
    // Half a row is added to reach the row's middle: entry 0 sits at -58, entry 2 at -290.
    row.node->anchoredPosition.y = -RowHeight * (entry + 0.5f);
    // The same index is taken to mean the same game, so whoever shifts entries_ has to reset
    // row.entry first, as Confirm does.
    if (row.entry == entry) return;
    row.entry = entry;
    const GameArchive::Entry& e = entries_[entry];
    // A game without a date is identified by its file name.
    row.date->setText(e.date.empty() ? e.file.filename().string() : e.date);
    if (!e.readable) {
        row.mode->setText(
            e.tooLong ? GamesText::Get("Games.TooLong", "Game too long to show; it is kept")
                      : GamesText::Get("Games.Unreadable", "This file cannot be read; it is kept"));
        row.result->setText(e.file.filename().string());
        return;
    }
    row.mode->setText(ModeText(e));
    row.result->setText(ResultText(e));
}

void GamesScreen::OpenGame(int entry) {
    // Rows that show nothing pass -1 here.
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    // An unreadable entry is not handed to the replay at all; both that and a replay that fails to
    // open end in the warning.
    if (!entries_[entry].readable || !replay_->Open(entries_[entry].file))
        Log::warning("GamesScreen: game " + entries_[entry].file.string() + " cannot be shown");
}

// Takes the index of a pool row, unlike OpenGame and AskDelete, which take an index into entries_:
// the caption of that row's own button has to change.
void GamesScreen::CopyGame(int row) {
    const int entry = rows_[row].entry;
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    Node& button = *rows_[row].node->find("CopyBtn");
    // A file gone or unreadable since the list was made copies nothing, and says so.
    CopyFeedback::Copy(button, GameArchive::Text(entries_[entry].file),
                       GamesText::Get("Games.Copy", "Copy"), [&button](const std::string& caption) {
                           button.find("Caption")->getComponent<Text>()->setText(caption);
                       });
}

void GamesScreen::AskDelete(int entry) {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    // Remembered until Confirm, which is the only place that acts on it.
    asked_ = entry;
    askText_->setText(
        GamesText::Get("Games.AskDelete", "Delete the game of {0}?", {entries_[entry].date}));
    ask_->setActive(true);
}

void GamesScreen::Confirm(bool yes) {
    ask_->setActive(false);
    const int entry = asked_;
    // Cleared before anything is deleted, so a second Confirm without a new question does nothing.
    asked_ = -1;
    if (!yes || entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    // If the file could not be deleted, its entry stays in the list.
    if (!GameArchive::Delete(entries_[entry].file)) return;
    entries_.erase(entries_.begin() + entry);
    content_->sizeDelta.y = std::max(ListSize.y, RowHeight * entries_.size());
    empty_->node().setActive(entries_.empty());
    // After the erase, index 5 may be the game that was 6, and the offset may not have moved.
    // Without both resets Bind or BindRow would return early and leave the old texts.
    for (Row& row : rows_) row.entry = -1;
    boundAt_ = -1;
    Bind();
}

void GamesScreen::onUpdate(float) {
    Bind();
}
