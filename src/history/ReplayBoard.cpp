/*
 * Draws one chess position at a time from a FEN string, on nodes that are made once and then
 * reused. Build has to run first, since Show, SetFlipped and Animate use the stored pointers
 * unchecked. Squares come in as 0x88 indices (rank * 16 + file), while cells_ and pieces_ are
 * stored by rank * 8 + file. CentreOf turns an index into a place on the board, so flipped_
 * reaches pieces, tints, arrow and slides alike. Animate moves a whole cell and puts it back; the
 * new position appears only with the next Show.
 */
#include "history/ReplayBoard.h"

#include <cmath>
#include <map>
#include <numbers>

#include "Util/UtilTool.h"
#include "board/BoardClocks.h"
#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr Color LastMoveTint{1.0f, 0.86f, 0.25f, 0.42f};
constexpr Color ArrowColour{0.20f, 0.75f, 0.35f, 0.85f};
// The order fixes the slots: kind k of a side sits at side * 5 + k in takenPicture_ and
// takenCount_. The king is left out, as it is never captured.
constexpr char Kinds[5] = {'q', 'r', 'b', 'n', 'p'};
// Coordinates on a dark and on a light cell.
constexpr Color OnDark{1, 1, 1, 0.9f};
constexpr Color OnLight{0.12f, 0.13f, 0.18f, 0.85f};

std::map<char, int> Count(const std::string& fen) {
    std::map<char, int> counts;
    for (char c : ReplayBoard::Placement(fen))
        if (c != 0) ++counts[c];
    return counts;
}

}  // namespace

// A FEN lists rank 8 first, so rank starts at 7 and falls with each slash. Empty squares stay 0.
// In the usual start position the first 'r' lands at 7 * 16 + 0 = 112. Reading stops at the first
// space, before the side to move.
std::array<char, 128> ReplayBoard::Placement(const std::string& fen) {
    std::array<char, 128> squares{};
    int rank = 7, file = 0;
    for (char c : fen) {
        if (c == ' ') break;
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (rank >= 0 && file < 8) {
            // The guard above drops letters beyond the eighth file or below rank 1, so the highest
            // index written is 7 * 16 + 7 = 119.
            squares[rank * 16 + file++] = c;
        }
    }
    return squares;
}

// The low four bits hold the file and the rest the rank; XOR with 0x77 turns each into 7 minus
// itself. For e4, 0x34, the centre is (40, -40); turned, the index becomes 0x43 and the centre
// (-40, 40).
Vec2 ReplayBoard::CentreOf(int index) const {
    // Turned, the board is seen from Black's side: a1 top right.
    if (flipped_) index ^= 0x77;
    return {((index & 15) - 3.5f) * Cell, ((index >> 4) - 3.5f) * Cell};
}

// A negative square means nothing is picked and gives Move::Empty, which hides the tints.
// Otherwise both tints lie on the same cell.
Move ReplayBoard::Mark(int square) {
    if (square < 0) return Move::Empty;
    Move mark;
    mark.from = mark.to = square;
    return mark;
}

Node& ReplayBoard::Square(Node& parent, const std::string& name, int index) {
    Node& n = UiKit::Box(parent, name, CentreOf(index), {Cell, Cell});
    return n;
}

// flipped_ is set first because CentreOf and StackCells read it. Tints and arrow are placed by
// Show, so a turn needs a Show after it.
void ReplayBoard::SetFlipped(bool flipped) {
    flipped_ = flipped;
    for (int i = 0; i < 8; ++i) {
        // File a stands at x = -252 normally and, turned, at column 7, x = 308.
        const int at = flipped ? 7 - i : i;
        files_[i]->anchoredPosition.x = (at - 3.5f) * Cell + 28;
        ranks_[i]->anchoredPosition.y = (at - 3.5f) * Cell + 24;
        // The edge cells under them change colour with the turn.
        const Color colour = (i % 2 == 0) != flipped ? OnDark : OnLight;
        // a1 is dark, so unturned the even labels use OnDark. Turned, the a label lies on a8, a
        // light cell, and the choice swaps.
        files_[i]->getComponent<Text>()->color = colour;
        ranks_[i]->getComponent<Text>()->color = colour;
    }
    // Converts the dense index to 0x88: square 28 (e4) becomes 3 * 16 + 4 = 52.
    for (int square = 0; square < 64; ++square)
        cells_[square]->anchoredPosition = CentreOf((square / 8) * 16 + square % 8);
    StackCells();
}

// Later siblings are drawn on top. Moving each cell to the end in turn rebuilds the whole order,
// and the arrow goes last to stay above the figures. Tints and coordinates are not moved and so
// remain beneath.
void ReplayBoard::StackCells() {
    // The row highest on the screen first: a standing figure is drawn over the cell behind it.
    for (int row = 0; row < 8; ++row) {
        const int rank = flipped_ ? row : 7 - row;
        for (int file = 0; file < 8; ++file) cells_[rank * 8 + file]->setAsLastSibling();
    }
    arrowShaft_->setAsLastSibling();
    arrowHead_->setAsLastSibling();
}

// Needs a real move, as its from square picks the cell. The cell is raised first so that it passes
// over the others.
void ReplayBoard::Animate(const Move& move, float seconds, std::function<void()> done) {
    Node& cell = *cells_[(move.from >> 4) * 8 + (move.from & 7)];
    cell.setAsLastSibling();
    tween::anchorPos(cell, CentreOf(move.to), seconds)
        .setEase(Ease::OutQuad)
        .onComplete([this, &cell, from = move.from, done = std::move(done)] {
            // Cells belong to squares, so this one returns home before done runs; otherwise Show
            // would draw the from square's content in the wrong place. The centre is worked out
            // now, so a turn during the slide is respected.
            cell.anchoredPosition = CentreOf(from);
            StackCells();
            if (done) done();
        });
}

void ReplayBoard::Build(Node& parent, float y) {
    Node& root = UiKit::Box(parent, "ReplayBoard", {0, y}, {Cell * 8, Cell * 8});
    root_ = &root;
    board_ = &root.addComponent<Image>();
    board_->raycastTarget = true;  // swipes start on the board
    // Made before the cells, so the tints lie under the figures. Square 0 is just a starting
    // place; Show moves them.
    for (int k = 0; k < 2; ++k) {
        Node& tint = Square(root, k == 0 ? "LastFrom" : "LastTo", 0);
        tint_[k] = &tint.addComponent<Image>();
        tint_[k]->color = LastMoveTint;
        tint_[k]->raycastTarget = false;
        tint.setActive(false);
    }
    for (int i = 0; i < 8; ++i) {
        Node& file = UiKit::Box(root, std::string("File") + char('a' + i),
                                {(i - 3.5f) * Cell + 28, -3.5f * Cell - 26}, {20, 24});
        UiKit::Label(file, std::string(1, char('a' + i)), 18, i % 2 == 0 ? OnDark : OnLight, true);
        files_[i] = &file;
        Node& rank = UiKit::Box(root, std::string("Rank") + char('1' + i),
                                {-3.5f * Cell - 28, (i - 3.5f) * Cell + 24}, {20, 24});
        UiKit::Label(rank, std::string(1, char('1' + i)), 18, i % 2 == 0 ? OnDark : OnLight, true);
        ranks_[i] = &rank;
    }
    // Rank 8 first: a standing figure is drawn over the cell behind it.
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            const int index = rank * 16 + file;
            Node& cell = Square(root, std::string{char('a' + file), char('1' + rank)}, index);
            cells_[rank * 8 + file] = &cell;
            // The picture sits on a child, so ShowFigure can stand or resize it while Animate
            // moves the cell around it.
            Node& figure = cell.addChild("Figure");
            pieces_[rank * 8 + file] = &figure.addComponent<Image>();
            pieces_[rank * 8 + file]->raycastTarget = false;
            cell.setActive(false);
        }
    }
    arrowShaft_ = &UiKit::Box(root, "ArrowShaft", {0, 0}, {10, 14});
    // With the pivot at the middle of its left end, the shaft grows and turns from the square
    // where the move starts.
    arrowShaft_->pivot = {0, 0.5f};
    arrowShaft_->addComponent<Image>().color = ArrowColour;
    arrowShaft_->getComponent<Image>()->raycastTarget = false;
    arrowHead_ = &UiKit::Box(root, "ArrowHead", {0, 0}, {30, 30});
    arrowHead_->addComponent<Image>().color = ArrowColour;
    arrowHead_->getComponent<Image>()->raycastTarget = false;
    arrowShaft_->setActive(false);
    arrowHead_->setActive(false);

    // The bars are 48 high and centred at -350 and 366, which leaves gaps of 6 below and 22 above
    // the board, whose edges are at -320 and 320.
    for (int side = 0; side < 2; ++side) {
        // The upper bar clears the height a standing figure on the back rank reaches above it.
        const float y = side == 0 ? -(Cell * 4 + 30) : Cell * 4 + 46;
        Node& bar =
            UiKit::Box(root, side == 0 ? "BottomCaptured" : "TopCaptured", {0, y}, {Cell * 8, 48});
        auto& fill = bar.addComponent<RoundedRect>();
        fill.setRadii(16);
        fill.color = side == 0 ? Color{0.86f, 0.88f, 0.93f, 1} : Color{0.10f, 0.12f, 0.19f, 1};
        fill.raycastTarget = false;
        for (int k = 0; k < 5; ++k) {
            Node& slot = UiKit::Box(bar, std::string("Taken_") + Kinds[k],
                                    {-256.0f + k * 128.0f, 0}, {120, 48});
            Node& pic = UiKit::Box(slot, "Img", {-20, 0}, {44, 44});
            Image& image = pic.addComponent<Image>();
            image.raycastTarget = false;
            Node& count = UiKit::Box(slot, "Count", {32, 0}, {50, 40});
            Text& text = UiKit::Label(count, "0", 24, side == 0 ? UiKit::Ink : UiKit::Light, true);
            text.align = Text::Align::Left;
            takenPicture_[side * 5 + k] = &image;
            takenCount_[side * 5 + k] = &text;
            slot.setActive(false);
        }
    }
}

// Everything is set anew on each call, so positions can be shown in any order. The pictures are
// fetched again too, which lets a changed theme or board take effect.
void ReplayBoard::Show(const std::string& fen, const std::string& startFen, const Move& last,
                       const Move& better) {
    if (BoardUIMng* game = BoardUIMng::Instance()) {
        // Before the first game the board screen has not loaded its picture yet.
        const Image* picture = game->View().BoardPicture();
        if (picture && !picture->sprite.valid())
            game->setGameBoard(PreferenceStore::instance().getInt("Board", 0));
        if (picture) board_->sprite = picture->sprite;
    }
    const bool tall = GameData::Instance().IsTheme3D();
    const std::array<char, 128> squares = Placement(fen);
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const char letter = squares[rank * 16 + file];
            Image& image = *pieces_[rank * 8 + file];
            // The parent is the cell. An empty square hides it and keeps its old sprite, which the
            // next piece there replaces.
            image.node().parent()->setActive(letter != 0);
            if (letter == 0) continue;
            ShowFigure(image.node(), tall);
            const bool white = letter >= 'A' && letter <= 'Z';
            // The case carries the colour, but the picture lookup takes kind and colour apart: 'N'
            // becomes 'n' with white true.
            const char type = static_cast<char>(white ? letter - 'A' + 'a' : letter);
            image.setSprite(UtilTool::GetSprite(
                "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, type, white)));
        }
    }
    const bool moved = last != Move::Empty;
    for (int k = 0; k < 2; ++k) {
        tint_[k]->node().setActive(moved);
        if (moved) tint_[k]->node().anchoredPosition = CentreOf(k == 0 ? last.from : last.to);
    }
    // Captures are a difference of counts, so a game from a set-up position is measured against
    // its own start.
    const std::map<char, int> start = Count(startFen), now = Count(fen);
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 5; ++k) {
            // Side 0, the lower bar, counts the lower-case black pieces and side 1 the white ones.
            const char letter = side == 1 ? static_cast<char>(Kinds[k] - 'a' + 'A') : Kinds[k];
            const auto before = start.find(letter), after = now.find(letter);
            const int taken = (before == start.end() ? 0 : before->second) -
                              (after == now.end() ? 0 : after->second);
            Node& picture = takenPicture_[side * 5 + k]->node();
            // The difference can be negative: after a promotion there may be two queens against
            // one at the start, 1 - 2 = -1, and the slot stays hidden.
            picture.parent()->setActive(taken > 0);
            // The bar by each side lists what that side took: the other side's pieces.
            BoardClocks::SetPieceIcon(&picture, Kinds[k], side == 1, {44, 44}, {24, 48});
            takenCount_[side * 5 + k]->setText(std::to_string(taken));
        }
    }
    ShowArrow(better);
}

// The flat case resets pivot, position and size, so a figure left standing by an earlier theme
// fills its cell again.
void ReplayBoard::ShowFigure(Node& figure, bool tall) {
    if (tall) {
        PieceUI::Stand(figure, Cell);
        return;
    }
    figure.pivot = {0.5f, 0.5f};
    figure.anchoredPosition = {0, 0};
    figure.sizeDelta = {Cell, Cell};
}

// The two squares must differ, because the head's place is divided by the length. For e2-e4
// unturned, from is (40, -200) and to is (40, -40): length 160, angle 90, shaft 144 long, head
// centred at (40, -56).
void ReplayBoard::ShowArrow(const Move& better) {
    arrow_ = better;
    const bool shown = better != Move::Empty;
    arrowShaft_->setActive(shown);
    arrowHead_->setActive(shown);
    if (!shown) return;
    const Vec2 from = CentreOf(better.from), to = CentreOf(better.to);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    arrowShaft_->anchoredPosition = from;
    arrowShaft_->sizeDelta.x = std::max(0.0f, length - 16);
    arrowShaft_->localRotation = degrees;
    arrowHead_->anchoredPosition = {to.x - dx / length * 16, to.y - dy / length * 16};
    // The head is a plain square; the extra 45 degrees makes one corner point along the arrow.
    arrowHead_->localRotation = degrees + 45;
}
