/*
 * Draws what lies around and beneath the pieces: background and board pictures, edge labels,
 * header texts, cell highlights, last move and check marks, and the captured list. It decides
 * nothing about the game; callers hand in cells, counts and texts, and the methods write them to
 * the scene nodes held in nodes_. Two numberings meet here: CellOf() and the marks take the
 * engine's square index, while the target methods take a cell number, column * 8 + row. Picture
 * choices go to the preference store and the coordinates setting to the save package.
 */
#include "board/BoardView.h"

#include <algorithm>
#include <cctype>

#include "board/BoardClocks.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/Helper.h"
#include "state/Config.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

// A picture the player chose is on the disk at once: nothing else may save before the program
// is killed.
void StoreChoice(const char* key, int value) {
    PreferenceStore& store = PreferenceStore::instance();
    // The hasKey test matters for a first choice of 0, which could otherwise look the same as a
    // missing entry.
    if (store.hasKey(key) && store.getInt(key) == value) return;
    store.setInt(key, value);
    store.save();
}

}  // namespace

void BoardView::ShowStoredCoordinates() {
    // Shown when nothing has been stored yet.
    if (nodes_.Coordinates)
        nodes_.Coordinates->setActive(SavePackage::instance().load("Coordinates", true));
}

Node& BoardView::CellOf(int boardIndex) const {
    return *nodes_.ChessGridTrans[Helper::Index128ToUIBoard(boardIndex)];
}

// A number outside the file list falls back to 0, and that 0 is what gets stored, so a bad stored
// number does not come back at the next start. With four files, 4 is already out of range.
void BoardView::setGameBg(int bg) {
    const std::vector<std::string>& files = nodes_.bgSprite;
    if (bg < 0 || bg >= static_cast<int>(files.size())) {
        Log::warning("No background " + std::to_string(bg) + "; using 0");
        bg = 0;
    }
    if (nodes_.GameBg && !files.empty()) {
        if (const Sprite* s = App::instance().textures().loadFile(resourceRoot() / files[bg]))
            nodes_.GameBg->sprite = *s;
    }
    StoreChoice("Bg", bg);
}

const Image* BoardView::BoardPicture() const {
    return nodes_.Gameboard ? nodes_.Gameboard : nodes_.chessBoardUI;
}

void BoardView::setGameBoard(int board) {
    const std::vector<std::string>& files = nodes_.BoardSprite;
    if (board < 0 || board >= static_cast<int>(files.size())) {
        Log::warning("No board picture " + std::to_string(board) + "; using 0");
        board = 0;
    }
    Image* target = const_cast<Image*>(BoardPicture());
    if (target && !files.empty()) {
        if (const Sprite* s = App::instance().textures().loadFile(resourceRoot() / files[board]))
            target->sprite = *s;
    }
    StoreChoice("Board", board);
}

void BoardView::SetCoordinates(bool shown) {
    if (nodes_.Coordinates) nodes_.Coordinates->setActive(shown);
    SavePackage::instance().save("Coordinates", shown);
}

void BoardView::UpdateCapturedIcons() {
    for (int k = 0; k < 10; ++k) {
        const Captured& record = nodes_.CapturedUIArr[k];
        if (!record.Img) continue;
        // The letter's case is dropped because the next call passes the half of the list, k >= 5,
        // separately.
        const char letter = static_cast<char>(std::tolower(TypeIndex[k]));
        BoardClocks::SetPieceIcon(record.rect, letter, k >= 5, {48, 48}, {32, 64});
    }
}

// Can be called repeatedly with the same value: the columns are reversed only when the state
// really changes.
void BoardView::TurnBoard(bool isRotate) {
    const float angle = isRotate ? 180.0f : 0.0f;
    for (Node* n : {nodes_.BoardGroup, nodes_.TopCaptured, nodes_.BottomCaptured})
        if (n) n->localRotation = angle;
    if (isRotate != IsColumnRotated_) ChangeColumnOrder();
    IsColumnRotated_ = isRotate;
    // Must follow the rotation above, since the labels are chosen from BoardGroup's angle.
    PlaceCoordinates();
}

// Reverses the children of each column. The cell pointers in nodes_ keep their places, so looking
// up a cell by number still works afterwards.
void BoardView::ChangeColumnOrder() {
    IsColumnRotated_ = !IsColumnRotated_;
    for (Node* column : nodes_.BoardColumn) {
        if (!column) continue;
        std::array<Node*, 8> cells{};
        const int count = std::min(column->childCount(), 8);
        // The children are noted first because each setAsLastSibling() renumbers them. Sent to the
        // end from last to first, a b c becomes a c b and then c b a.
        for (int i = 0; i < count; ++i) cells[i] = &column->child(i);
        for (int i = count - 1; i >= 0; --i) cells[i]->setAsLastSibling();
    }
}

void BoardView::PlaceCoordinates() {
    // An exact comparison works because TurnBoard() assigns exactly 180 or 0. When turned, label 0
    // reads 'h' and '8' instead of 'a' and '1'.
    const bool turned = nodes_.BoardGroup && nodes_.BoardGroup->localRotation == 180.0f;
    for (int i = 0; i < 8; ++i) {
        const int n = turned ? 7 - i : i;
        if (Text* file = nodes_.FileLabels[i])
            file->setText(std::string(1, static_cast<char>('a' + n)));
        if (Text* rank = nodes_.RankLabels[i])
            rank->setText(std::string(1, static_cast<char>('1' + n)));
    }
}

// The person's name goes to Player1 when playing White, otherwise to Player2. The header lines are
// set back in case a puzzle was shown before.
void BoardView::ShowComputerGame(bool personWhite) {
    Text* person = personWhite ? nodes_.Player1 : nodes_.Player2;
    Text* computer = personWhite ? nodes_.Player2 : nodes_.Player1;
    if (person) person->setText(UiText::Get("Play.Player", "Player"));
    if (computer) computer->setText(UiText::Get("Play.COM", "Computer"));
    if (nodes_.PvETransform) nodes_.PvETransform->setActive(true);
    if (nodes_.PvPTransform) nodes_.PvPTransform->setActive(false);
    ShowHeaderLines(false);
}

// The title uses the same label as setComLevel(), so whichever of the two runs last is what is
// seen.
void BoardView::ShowPuzzle(const std::string& title) {
    ShowHeaderLines(true);
    if (nodes_.ComLevel) nodes_.ComLevel->setText(title);
}

void BoardView::ShowMovesLeft(const std::string& line) {
    if (nodes_.LevelWinRate) nodes_.LevelWinRate->setText(line);
}

void BoardView::ShowHeaderLines(bool puzzle) {
    // A puzzle has no computer level to name: its title moves up into the caption's place and
    // the moves left take the line beneath.
    if (nodes_.VsCaption) nodes_.VsCaption->setActive(!puzzle);
    if (nodes_.ComLevel) nodes_.ComLevel->node().anchoredPosition.y = puzzle ? 14.0f : -12.0f;
    if (nodes_.LevelWinRate) {
        // The moves-left line is visible only in a puzzle; text set by ShowMovesLeft() at other
        // times stays hidden.
        nodes_.LevelWinRate->node().setActive(puzzle);
        nodes_.LevelWinRate->node().anchoredPosition.y = puzzle ? -28.0f : -44.0f;
    }
}

void BoardView::ShowTwoPlayerGame() {
    const std::string player = UiText::Get("Play.Player", "Player");
    if (nodes_.Player1) nodes_.Player1->setText(player + " 1");
    if (nodes_.Player2) nodes_.Player2->setText(player + " 2");
    if (nodes_.PvETransform) nodes_.PvETransform->setActive(false);
    if (nodes_.PvPTransform) nodes_.PvPTransform->setActive(true);
}

void BoardView::setComLevel(int level) {
    // Levels run from 1 to LevelCount; any other number leaves the label as it was.
    if (level < 1 || level > Config::LevelCount || !nodes_.ComLevel) return;
    nodes_.ComLevel->setText(UiText::LevelName(level));
}

// Cells that are no target take touches too, so that a wrong tap is noticed and can be answered.
// Every tag is reset here, so MarkTarget() has to come afterwards.
void BoardView::OpenCells() {
    for (Node* cell : nodes_.ChessGridTrans) {
        cell->graphic()->raycastTarget = true;
        cell->tag = "BoardGrid_error";
    }
}

void BoardView::MarkTarget(int cell) {
    nodes_.ChessGridTrans[cell]->tag = "BoardGrid";
}

void BoardView::ShowTargetDot(int cell, bool capture) {
    Node* dot = nodes_.movingPoints[cell];
    if (!dot) return;
    dot->setActive(true);
    const Sprite* picture = capture ? nodes_.captureRing : nodes_.moveDot;
    if (auto* image = dot->getComponent<Image>(); image && picture) image->sprite = *picture;
    // The size is set each time because the same node serves as a small dot or as a wide ring
    // around a piece.
    dot->setSize(capture ? Vec2{76, 76} : Vec2{34, 34});
}

void BoardView::ShowSelect(int column, int row) {
    auto* image = static_cast<Image*>(nodes_.ChessGridTrans[column * 8 + row]->graphic());
    // ClearCells() leaves the cell fully transparent, so without this colour the picture would not
    // be seen.
    image->color = Color::white();
    if (nodes_.selectedChess) image->sprite = *nodes_.selectedChess;
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 1.6f;
}

// Takes the engine's square index, unlike ShowTargetDot(). With no sprite the cell is a plain area
// of SelectColor.
void BoardView::ShowHintFrom(int boardIndex) {
    auto* from = static_cast<Image*>(CellOf(boardIndex).graphic());
    from->sprite = {};
    from->type = Image::Type::Simple;
    from->color = SelectColor;
}

// Tags are left alone: with touches off they do not matter until OpenCells() sets them again. The
// last move and check marks are nodes of their own and survive this.
void BoardView::ClearCells() {
    for (Node* cell : nodes_.ChessGridTrans) {
        if (!cell) continue;
        auto* image = static_cast<Image*>(cell->graphic());
        image->sprite = {};
        image->type = Image::Type::Simple;
        image->raycastTarget = false;
        image->color = Color::clear();
    }
    for (Node* dot : nodes_.movingPoints)
        if (dot) dot->setActive(false);
}

void BoardView::MarkCell(Node* mark, int boardIndex) {
    if (!mark) return;
    mark->setActive(boardIndex >= 0);
    // A negative index means no square, and it must not reach CellOf(), which would use it to
    // index the cells.
    if (boardIndex < 0) return;
    const Node& cell = CellOf(boardIndex);
    // Place and size are copied once, so a mark does not follow if its cell is moved or resized
    // later.
    mark->anchoredPosition = cell.anchoredPosition;
    mark->sizeDelta = cell.sizeDelta;
}

void BoardView::ShowMarks(int lastFrom, int lastTo, int check) {
    MarkCell(nodes_.LastFrom, lastFrom);
    MarkCell(nodes_.LastTo, lastTo);
    MarkCell(nodes_.CheckGlow, check);
    MarkCell(nodes_.CheckRing, check);
}

// A type missing from the counts reads as 0 and is dimmed like one that was taken and came back.
void BoardView::ShowCaptured(const CapturedCounts& counts, int balance) {
    for (int k = 0; k < 10; ++k) {
        const Captured& record = nodes_.CapturedUIArr[k];
        auto found = counts.find(TypeIndex[k]);
        const int count = found == counts.end() ? 0 : found->second;
        if (record.Obj) record.Obj->alpha = count > 0 ? 1.0f : 0.3f;
        if (record.numbTxt) record.numbTxt->setText(std::to_string(count > 0 ? count : 0));
    }
    for (int side = 0; side < 2; ++side) {
        Text* label = nodes_.Advantage[side];
        if (!label) continue;
        // Each side sees its own lead: a balance of -2 hides the first label and shows "+2" on the
        // second, and 0 hides both.
        const int ahead = side == 0 ? balance : -balance;
        label->node().setActive(ahead > 0);
        if (ahead > 0) label->setText("+" + std::to_string(ahead));
    }
}
