#include "history/ReplayBoard.h"

#include <cmath>
#include <map>
#include <numbers>

#include "Util/UtilTool.h"
#include "board/BoardClocks.h"
#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

constexpr Color LastMoveTint{1.0f, 0.86f, 0.25f, 0.42f};
constexpr Color ArrowColour{0.20f, 0.75f, 0.35f, 0.85f};
constexpr char Kinds[5] = {'q', 'r', 'b', 'n', 'p'};

// 0x88 index -> the board picture's cell centre.
Vec2 CellCentre(int index) {
    return {((index & 15) - 3.5f) * ReplayBoard::Cell, ((index >> 4) - 3.5f) * ReplayBoard::Cell};
}

// Piece letters of the FEN's placement (upper case White) by 0x88 index.
std::array<char, 128> Placement(const std::string& fen) {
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
            squares[rank * 16 + file++] = c;
        }
    }
    return squares;
}

std::map<char, int> Count(const std::string& fen) {
    std::map<char, int> counts;
    for (char c : Placement(fen))
        if (c != 0) ++counts[c];
    return counts;
}

}  // namespace

Move ReplayBoard::Mark(int square) {
    if (square < 0) return Move::Empty;
    Move mark;
    mark.from = mark.to = square;
    return mark;
}

Node& ReplayBoard::Square(Node& parent, const std::string& name, int index) {
    Node& n = UiKit::Box(parent, name, CellCentre(index), {Cell, Cell});
    return n;
}

void ReplayBoard::Build(Node& parent, float y) {
    Node& root = UiKit::Box(parent, "ReplayBoard", {0, y}, {Cell * 8, Cell * 8});
    root_ = &root;
    board_ = &root.addComponent<Image>();
    board_->raycastTarget = true;  // swipes start on the board
    for (int k = 0; k < 2; ++k) {
        Node& tint = Square(root, k == 0 ? "LastFrom" : "LastTo", 0);
        tint_[k] = &tint.addComponent<Image>();
        tint_[k]->color = LastMoveTint;
        tint_[k]->raycastTarget = false;
        tint.setActive(false);
    }
    const Color onDark{1, 1, 1, 0.9f}, onLight{0.12f, 0.13f, 0.18f, 0.85f};
    for (int i = 0; i < 8; ++i) {
        Node& file = UiKit::Box(root, std::string("File") + char('a' + i),
                                {(i - 3.5f) * Cell + 28, -3.5f * Cell - 26}, {20, 24});
        UiKit::Label(file, std::string(1, char('a' + i)), 18, i % 2 == 0 ? onDark : onLight, true);
        Node& rank = UiKit::Box(root, std::string("Rank") + char('1' + i),
                                {-3.5f * Cell - 28, (i - 3.5f) * Cell + 24}, {20, 24});
        UiKit::Label(rank, std::string(1, char('1' + i)), 18, i % 2 == 0 ? onDark : onLight, true);
    }
    // Rank 8 first: a standing figure is drawn over the cell behind it.
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            const int index = rank * 16 + file;
            Node& cell = Square(root, std::string{char('a' + file), char('1' + rank)}, index);
            Node& figure = cell.addChild("Figure");
            pieces_[rank * 8 + file] = &figure.addComponent<Image>();
            pieces_[rank * 8 + file]->raycastTarget = false;
            cell.setActive(false);
        }
    }
    arrowShaft_ = &UiKit::Box(root, "ArrowShaft", {0, 0}, {10, 14});
    arrowShaft_->pivot = {0, 0.5f};
    arrowShaft_->addComponent<Image>().color = ArrowColour;
    arrowShaft_->getComponent<Image>()->raycastTarget = false;
    arrowHead_ = &UiKit::Box(root, "ArrowHead", {0, 0}, {30, 30});
    arrowHead_->addComponent<Image>().color = ArrowColour;
    arrowHead_->getComponent<Image>()->raycastTarget = false;
    arrowShaft_->setActive(false);
    arrowHead_->setActive(false);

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

void ReplayBoard::Show(const std::string& fen, const std::string& startFen, const Move& last,
                       const Move& better) {
    if (const BoardUIMng* game = BoardUIMng::Instance())
        if (const Image* picture = game->View().BoardPicture()) board_->sprite = picture->sprite;
    const bool tall = GameData::Instance().IsTheme3D();
    const std::array<char, 128> squares = Placement(fen);
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const char letter = squares[rank * 16 + file];
            Image& image = *pieces_[rank * 8 + file];
            image.node().parent()->setActive(letter != 0);
            if (letter == 0) continue;
            ShowFigure(image.node(), tall);
            const bool white = letter >= 'A' && letter <= 'Z';
            const char type = static_cast<char>(white ? letter - 'A' + 'a' : letter);
            image.setSprite(UtilTool::GetSprite(
                "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, type, white)));
        }
    }
    const bool moved = last != Move::Empty;
    for (int k = 0; k < 2; ++k) {
        tint_[k]->node().setActive(moved);
        if (moved) tint_[k]->node().anchoredPosition = CellCentre(k == 0 ? last.from : last.to);
    }
    const std::map<char, int> start = Count(startFen), now = Count(fen);
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 5; ++k) {
            const char letter = side == 1 ? static_cast<char>(Kinds[k] - 'a' + 'A') : Kinds[k];
            const auto before = start.find(letter), after = now.find(letter);
            const int taken = (before == start.end() ? 0 : before->second) -
                              (after == now.end() ? 0 : after->second);
            Node& picture = takenPicture_[side * 5 + k]->node();
            picture.parent()->setActive(taken > 0);
            // The bar by each side lists what that side took: the other side's pieces.
            BoardClocks::SetPieceIcon(&picture, Kinds[k], side == 1, {44, 44}, {24, 48});
            takenCount_[side * 5 + k]->setText(std::to_string(taken));
        }
    }
    ShowArrow(better);
}

void ReplayBoard::ShowFigure(Node& figure, bool tall) {
    if (tall) {
        PieceUI::Stand(figure, Cell);
        return;
    }
    figure.pivot = {0.5f, 0.5f};
    figure.anchoredPosition = {0, 0};
    figure.sizeDelta = {Cell, Cell};
}

void ReplayBoard::ShowArrow(const Move& better) {
    arrow_ = better;
    const bool shown = better != Move::Empty;
    arrowShaft_->setActive(shown);
    arrowHead_->setActive(shown);
    if (!shown) return;
    const Vec2 from = CellCentre(better.from), to = CellCentre(better.to);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    arrowShaft_->anchoredPosition = from;
    arrowShaft_->sizeDelta.x = std::max(0.0f, length - 16);
    arrowShaft_->localRotation = degrees;
    arrowHead_->anchoredPosition = {to.x - dx / length * 16, to.y - dy / length * 16};
    arrowHead_->localRotation = degrees + 45;
}
