// Move input: selecting a piece, its targets, touched cells, the bounce-back and the hint mark.

#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/ScreenAngle.h"
#include "platform/device/Device.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

using namespace platform;

// The selection picture comes last because ShowRangeInBoard() clears every cell's image first.
void BoardUIMng::ShowMove(PieceUI& piece) {
    SelectPiece = BoardPiece[piece.Column() * 8 + piece.Row()];
    ShowRangeInBoard(chessMng->GetMove(true, piece.Index));
    ShowSelect(piece.Column(), piece.Row());
}

// Leaves the board waiting for a target: every cell takes touches, but only those in MoveDic play
// a move. With tips off the targets work the same and merely have no dot.
void BoardUIMng::ShowRangeInBoard(const std::vector<Move>& targets) {
    ClearRange();
    view_.OpenCells();
    // With more contrast asked for, the targets are marked whatever the setting.
    const bool tips = GameData::Instance().MoveTips || platform::Device::prefersMoreContrast();
    for (const Move& move : targets) {
        const int key = Helper::Index128ToUIBoard(move.to);
        // Promotions to one square differ only in the piece chosen, so the first stands for them
        // all; ClickMovableGrid() settles the piece.
        if (MoveDic.count(key)) continue;
        MoveDic.emplace(key, move);
        view_.MarkTarget(key);
        if (tips) view_.ShowTargetDot(key, Takes(move));
    }
}

// Only shows the hint. MoveDic stays empty and the cells take no touches, so tapping the marked
// square does not play the move.
void BoardUIMng::ShowRangeInBoard(const Move& move) {
    ClearRange();
    view_.ShowHintFrom(move.from);
    view_.ShowTargetDot(Helper::Index128ToUIBoard(move.to), Takes(move));
}

void BoardUIMng::ClearRange() {
    view_.ClearCells();
    MoveDic.clear();
}

void BoardUIMng::ToSelectStorage(PieceUI& piece) {
    ScreenAngle::Reparent(piece.node(), *view_.nodes().SelectTransform);
}

// A cell in MoveDic plays its move; any other sends the selected piece there and back again.
void BoardUIMng::ClickMovableGrid(Node& btn, int index) {
    auto found = MoveDic.find(index);
    if (found != MoveDic.end()) {
        // A copy, because playing the move clears MoveDic and the found entry with it.
        Move move = found->second;
        if (Helper::CheckMoveType(move, MoveType::Promotion)) {
            if (GameData::Instance().CheckPromotion) {
                if (PanelUIMng* panels = PanelUIMng::Instance())
                    panels->Show<PromotionPanel>(PanelType::PromotionPanel, move);
                // Nothing is played yet, and the targets stay in place while the panel is open.
                return;
            }
            move.promotion = 'q';
        }
        PlayChosenMove(move);
        return;
    }
    if (!SelectPiece) return;
    PieceUI& piece = *SelectPiece;
    Node& home = CellOf(piece.Index);
    tween::kill(piece.node(), true);
    ToSelectStorage(piece);
    const Vec2 touched = btn.position();
    // Half of MoveTime out, 0.15 s by default, then half of ReleaseTime home. The sound marks the
    // turning point.
    tween::move(piece.node(), touched, MoveTime * 0.5f).onComplete([&piece, &home] {
        tween::move(piece.node(), home.position(), piece.ReleaseTime * 0.5f)
            .onComplete([&piece, &home] {
                ScreenAngle::Reparent(piece.node(), home);
                piece.node().anchoredPosition = {0, 0};
            });
        SoundManager::Instance().playSfx(6);
    });
}

// OpenCells() tags cells that are no target "BoardGrid_error", so a drop there is refused here.
// The node does not know its own number, hence the search.
bool BoardUIMng::DropOn(Node& target) {
    if (target.tag != "BoardGrid") return false;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (view_.nodes().ChessGridTrans[cell] != &target) continue;
        ClickMovableGrid(target, cell);
        return true;
    }
    return false;
}

void BoardUIMng::PlayChosenMove(const Move& move) {
    ShowMove(move);
    ClearRange();
}

// The selection is dropped even when the square turns out to be empty.
void BoardUIMng::PutBack(int boardIndex) {
    ClearRange();
    SelectPiece = nullptr;
    PieceUI* view = ViewAt(boardIndex);
    if (!view) return;
    Node& home = CellOf(boardIndex);
    tween::kill(view->node(), false);
    tween::move(view->node(), home.position(), view->ReleaseTime)
        .setEase(Ease::OutQuad)
        .onComplete([view, &home] {
            ScreenAngle::Reparent(view->node(), home);
            view->node().anchoredPosition = {0, 0};
        });
}
