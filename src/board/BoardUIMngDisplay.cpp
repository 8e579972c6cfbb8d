// Move display: playing a move on the board, taking it back, captured pieces, check wiggle.
#include <cctype>

#include "ai/ChessAIMng.h"
#include "board/BoardSpeech.h"
#include "board/BoardUIMng.h"
#include "board/PieceUI.h"
#include "board/ScreenAngle.h"
#include "platform/access/Access.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// The colour lives in the letter's case: a white knight counts under 'N', a black one under 'n'.
// The cast to unsigned char is needed because toupper is undefined for negative values.
char keyOf(const PieceUI& view) {
    return view.IsWhite
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(view.pieceType)))
               : view.pieceType;
}

}  // namespace

// Expects a move that has not been executed yet. The engine plays it first, so everything below
// sees the position after the move, with chessMng->Turn already the opponent. The views are booked
// onto their new squares at once, while the tweens only catch the picture up later.
void BoardUIMng::ShowMove(const Move& move) {
    chessMng->ExecuteMove(move, false);
    lastSaid_ = BoardSpeech::MoveSaid(move, *chessMng);
    platform::Access::instance().announce(lastSaid_);
    StopShakeAll(true, false);
    Node& target = CellOf(move.to);
    // Looked up before CheckChessEat and UpdatePiece change the cells.
    PieceUI* moving = ViewAt(move.from);
    if (Helper::CheckMoveType(move, MoveType::Capture))
        CheckChessEat(Helper::Index128ToUIBoard(move.to));
    // The pawn taken en passant is not on the target square but one rank behind it, and a rank is
    // 16 steps in this numbering. For White moving to 83 it stands on 67.
    if (Helper::CheckMoveType(move, MoveType::EnPassant))
        CheckChessEat(Helper::Index128ToUIBoard(move.color ? move.to - 16 : move.to + 16));
    UpdateBoardMarks();
    if (moving) {
        const bool promotion = Helper::CheckMoveType(move, MoveType::Promotion);
        // Set now rather than when the tween ends, because MaterialBalance() reads pieceType
        // further down: a pawn that becomes a queen is worth 9 instead of 1 straight away. Only
        // the picture waits for the arrival.
        if (promotion) moving->pieceType = move.promotion;
        // Drawn over the other pieces while it travels.
        if (moving->node().parent() != view_.nodes().SelectTransform) ToSelectStorage(*moving);
        // Copied because the tween ends after this call has returned, when the caller's move may
        // be gone.
        const char promoted = move.promotion;
        tween::move(moving->node(), target.position(), MoveTime)
            .setEase(Ease::OutCirc)
            .onComplete([moving, &target, promotion, promoted] {
                ScreenAngle::Reparent(moving->node(), target);
                moving->node().anchoredPosition = {0, 0};
                if (promotion) moving->UpdateUI(promoted);
            });
        UpdatePiece(*moving, move.to);
    }
    const bool king = Helper::CheckMoveType(move, MoveType::KSideCastle);
    const bool queen = Helper::CheckMoveType(move, MoveType::QSideCastle);
    if (king || queen) {
        // The rook's squares are counted from the king's start. With the king on 4, the king's
        // side takes the rook from 7 to 5 and the queen's side from 0 to 3.
        const int rookFrom = king ? move.from + 3 : move.from - 4;
        const int rookTo = king ? move.from + 1 : move.from - 1;
        if (PieceUI* rook = ViewAt(rookFrom)) {
            Node& cell = CellOf(rookTo);
            // A tween of no length behind a delay of MoveTime: the rook jumps once the king has
            // finished its walk.
            tween::move(rook->node(), cell.position(), 0)
                .setDelay(MoveTime)
                .onComplete([rook, &cell] {
                    ScreenAngle::Reparent(rook->node(), cell);
                    rook->node().anchoredPosition = {0, 0};
                });
            UpdatePiece(*rook, rookTo);
        }
    }
    PlayMoveSound(move);
    ShowGameLog(move);
    ClearRange();
    // Counted before the end: a mating capture is still a capture.
    UpdateCapturedLog();
    // A finished game is still saved, but the turn is not passed on and neither the clock nor the
    // check wiggle is started.
    if (CheckGameEnd()) {
        PiecesInactive();
        SaveAfterMove();
        return;
    }
    ChangePlayer();
    AdjustTimer(true);
    // Turn is the side that has to answer the move. The handle is kept so that StopShakeAll() can
    // end a wiggle still waiting to start.
    if (chessMng->CheckKingAttacked(chessMng->Turn))
        shakes_.push_back(startSequence(ShowShake(chessMng->Turn, true)));
    SaveAfterMove();
}

// Changes only the display: the engine must have taken the move back already, since StopShakeAll()
// and ResumeEatenPiece() both read chessMng->Turn as the side that made it.
void BoardUIMng::UndoShowMove(const Move& move) {
    lastSaid_.clear();
    StopShakeAll(true, true);
    // Fetched before the eaten piece returns, because after a capture both belong to this same
    // square.
    PieceUI* moved = ViewAt(move.to);
    if (Helper::CheckMoveType(move, MoveType::Capture))
        ResumeEatenPiece(move.to, move.CapturePiece);
    if (Helper::CheckMoveType(move, MoveType::EnPassant))
        ResumeEatenPiece(move.color ? move.to - 16 : move.to + 16, move.CapturePiece);
    if (moved) {
        ScreenAngle::Reparent(moved->node(), CellOf(move.from));
        moved->node().anchoredPosition = {0, 0};
        if (Helper::CheckMoveType(move, MoveType::Promotion)) moved->UpdateUI('p');
        UpdatePiece(*moved, move.from);
    }
    const bool king = Helper::CheckMoveType(move, MoveType::KSideCastle);
    const bool queen = Helper::CheckMoveType(move, MoveType::QSideCastle);
    if (king || queen) {
        // Here the squares are counted from where the king landed. A king back from 6 sends the
        // rook from 5 to 7; a king back from 2 sends it from 3 to 0.
        const int rookAt = king ? move.to - 1 : move.to + 1;
        const int rookHome = king ? move.to + 1 : move.to - 2;
        if (PieceUI* rook = ViewAt(rookAt)) {
            ScreenAngle::Reparent(rook->node(), CellOf(rookHome));
            rook->node().anchoredPosition = {0, 0};
            UpdatePiece(*rook, rookHome);
        }
    }
    if (moveLog_.dropLast) moveLog_.dropLast();
    if (chessMng->CheckKingAttacked(chessMng->Turn))
        shakes_.push_back(startSequence(ShowShake(chessMng->Turn, true)));
    AdjustTimer(false);
}

// Takes a cell number of the view, not the engine's square index that ResumeEatenPiece() takes.
// The view goes on the stack for reuse by an undo, and an empty cell changes nothing.
void BoardUIMng::CheckChessEat(int cell) {
    PieceUI* view = BoardPiece[cell];
    if (!view) return;
    CapturedPieceStack.push_back(view);
    ++CapturedPieceDict[keyOf(*view)];
    tween::kill(view->node(), false);
    view->TakeOut();
    BoardPiece[cell] = nullptr;
}

// Undoes CheckChessEat(). Moves are taken back newest first, so the top of the stack is the piece
// this move took. Its colour is the opposite of the side to move again.
void BoardUIMng::ResumeEatenPiece(int index, char pieceType) {
    if (CapturedPieceStack.empty()) return;
    PieceUI* view = CapturedPieceStack.back();
    CapturedPieceStack.pop_back();
    view->Init(pieceType, index, !chessMng->Turn);
    // Faces the same way as the pieces that stayed on the board.
    if (Kings[0] && Kings[0] != view) view->node().localRotation = Kings[0]->node().localRotation;
    // The key is read after Init() has given the view its type and colour back.
    auto count = CapturedPieceDict.find(keyOf(*view));
    if (count != CapturedPieceDict.end()) --count->second;
}

// The cell the piece came from keeps its pointer, so an entry in BoardPiece alone does not prove
// that a piece stands there.
void BoardUIMng::UpdatePiece(PieceUI& piece, int index) {
    piece.Index = index;
    BoardPiece[Helper::Index128ToUIBoard(index)] = &piece;
}

// Promotion is tested first, so a pawn that captures and promotes gets the promotion sound.
void BoardUIMng::PlayMoveSound(const Move& move) {
    int sound = 4;
    if (Helper::CheckMoveType(move, MoveType::Promotion))
        sound = 7;
    else if (Helper::CheckMoveType(move, MoveType::Capture))
        sound = 5;
    SoundManager::Instance().playSfx(sound);
}

void BoardUIMng::ShowGameLog(const Move& move) {
    // The engine has already passed the turn, so Turn is false after White's move: White's entry
    // carries the round number and Black's stays blank.
    ShowGameLog(move, chessMng->Turn ? std::string() : std::to_string(chessMng->Round));
}

void BoardUIMng::ShowGameLog(const Move& move, const std::string& moveIndex) {
    if (!moveLog_.add) return;
    moveLog_.add({move.color, moveIndex, move.Piece, LogsCapture(move) ? move.CapturePiece : '\0',
                  chessMng->MoveToSan(move)});
}

bool BoardUIMng::Takes(const Move& move) {
    return Helper::CheckMoveType(move, MoveType::Capture | MoveType::EnPassant);
}

bool BoardUIMng::LogsCapture(const Move& move) {
    return Helper::CheckMoveType(move, MoveType::Capture);
}

void BoardUIMng::UpdateCapturedLog() {
    view_.ShowCaptured(CapturedPieceDict, MaterialBalance());
}

// Kings count as 0. With White short of a knight and Black short of a rook the result is 5 - 3 =
// 2.
int BoardUIMng::MaterialBalance() const {
    static constexpr auto worth = [](char type) {
        switch (type) {
            case 'p':
                return 1;
            case 'n':
            case 'b':
                return 3;
            case 'r':
                return 5;
            case 'q':
                return 9;
            default:
                return 0;
        }
    };
    int balance = 0;
    // The pool, not the cells: a cell left by a move still names the piece that left it.
    for (const PieceUI* view : PieceArr)
        if (view && view->InGame)
            balance += view->IsWhite ? worth(view->pieceType) : -worth(view->pieceType);
    return balance;
}

// Marks the king of the side to move. That king did not take part in the last move, so its Index
// is right even before ShowMove() books the moved piece. An index of -1 hides a mark.
void BoardUIMng::UpdateBoardMarks() {
    const auto& history = chessMng->History;
    const Move* last = history.empty() ? nullptr : &history.back().move;
    const PieceUI* king = Kings[chessMng->Turn ? 0 : 1];
    const bool check = king && king->InGame && chessMng->CheckKingAttacked(chessMng->Turn);
    view_.ShowMarks(last ? last->from : -1, last ? last->to : -1, check ? king->Index : -1);
}

void BoardUIMng::UpdateLogUIRes() {
    clocks_.UpdateTurnIcons();
    view_.UpdateCapturedIcons();
    if (moveLog_.refresh) moveLog_.refresh();
}

// Waits until the move has arrived, 0.35 s with the default MoveTime, then checks again that the
// king is still attacked, as the position may have changed meanwhile.
Sequence BoardUIMng::ShowShake(bool isWhite, bool) {
    PieceUI* king = Kings[isWhite ? 0 : 1];
    co_await platform::wait(MoveTime + 0.05f);
    if (!king) co_return;
    // While a search runs the board belongs to the worker; the position is still the one the
    // check was seen in.
    const bool searching = ChessAIMng::Instance().thinking.load(std::memory_order_acquire);
    if (!searching && (chessMng->Turn != isWhite || !chessMng->CheckKingAttacked(isWhite)))
        co_return;
    Node& view = king->node();
    const float a = view.localRotation;
    view.anchoredPosition = {0, 0};
    // Swings 3 degrees to either side of the present angle, so 177 to 183 for a king turned to
    // 180. The tween repeats without end and outlives this sequence, which is why stopping the
    // handle alone is not enough.
    view.localRotation = a - 3;
    tween::rotate(view, a + 3, 0.05f, RotateMode::Beyond360)
        .setLoops(-1, LoopType::Yoyo)
        .setEase(Ease::Linear);
}

void BoardUIMng::StopShakeAll(bool checkFlip, bool isUndo) {
    // Sequences go first, so that none still waiting can start a new tween after the tweens are
    // killed.
    for (SequenceHandle& shake : shakes_) shake.stop();
    shakes_.clear();
    for (PieceUI* view : PieceArr)
        if (view) tween::kill(view->node(), true);
    if (!checkFlip) return;
    const GameData& data = GameData::Instance();
    // The side that made the move just played is the one not to move now; after an undo it is
    // the one to move again.
    const bool moverWhite = isUndo ? chessMng->Turn : !chessMng->Turn;
    // Only a two-player game with flipping on turns the pieces, and then to face the side that
    // moved: 180 for Black, 0 for White. Setting the angle also removes the tilt a stopped wiggle
    // leaves.
    const bool flip = !data.IsOnePlayer && data.IsFlip && !moverWhite;
    for (PieceUI* view : PieceArr)
        if (view) SetScreenAngle(*view, flip ? 180.0f : 0.0f);
}
