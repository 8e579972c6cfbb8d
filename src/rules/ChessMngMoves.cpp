// Move generation, the attack test, and making and unmaking moves: the hot path of the search.
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

// Valid for the small overshoots of an on-board square plus an offset (-128..255).
bool OnBoard(int32_t index) {
    // Bit 8 catches a step off the side and bit 128 a step off the top or bottom: 7 + 1 = 8 and 0
    // - 16 = -16 both fail.
    return (index & 0x88) == 0;
}
// 0 to 127 with (index AND 0x88) = 0: no bit set outside 0x77, the sign bit included.
bool OnBoardAny(int32_t index) {
    // The wider test for numbers that may come from outside: 256 has neither bit of 0x88 set and
    // would pass OnBoard, but fails here.
    return (index & ~0x77) == 0;
}

bool IsPromotionRow(int32_t index) {
    // No colour is needed, because a pawn moves forwards and can reach just one of the two rows.
    const int32_t row = Helper::Row(index);
    return row == 7 || row == 0;
}

char Upper(char letter) {
    // Clears the ASCII case bit, so it is meant for letters: 'n' (0x6E) becomes 'N' (0x4E), and a
    // capital stays as it is.
    return static_cast<char>(letter & ~0x20);
}

// All bits set for true, none for false.
int64_t All(bool condition) {
    // Turns a condition into a mask: negating 1 gives -1, which has every bit set, and 0 stays 0.
    return -static_cast<int64_t>(condition);
}

// One pawn step to the last row becomes four moves, generated in this order.
constexpr char kPromotions[] = {ChessMng::Queen, ChessMng::Rook, ChessMng::Knight,
                                ChessMng::Bishop};

// Moves whose make and undo do more than move one piece and drop what it takes.
constexpr int32_t kSpecialMoves =
    MoveType::EnPassant | MoveType::Promotion | MoveType::KSideCastle | MoveType::QSideCastle;

}  // namespace

std::vector<Move> ChessMng::GetMove(bool isLegal, int boardIndex) {
    MoveList pseudo;
    // A boardIndex of -1 stands for the whole board; another value limits the list to the piece on
    // that square, and gives an empty list when no piece of the side to move is there.
    GenerateMoves(pseudo, boardIndex);
    return ToList(pseudo, isLegal);
}

std::vector<Move> ChessMng::GetAttackMove(bool isLegal) {
    MoveList pseudo;
    GenerateAttackMoves(pseudo);
    return ToList(pseudo, isLegal);
}

std::vector<Move> ChessMng::ToList(const MoveList& pseudo, bool isLegal) {
    std::vector<Move> moves;
    if (isLegal) {
        FilterLegal(pseudo, moves);
    } else {
        moves.assign(pseudo.begin(), pseudo.end());
    }
    return moves;
}

// Plays each move on this very position and takes it back, so every make must be paired with its
// undo before the next one. The king is looked up by move.color because Turn has already passed to
// the other side.
void ChessMng::FilterLegal(const MoveList& pseudo, std::vector<Move>& legal) {
    for (const Move& move : pseudo) {
        ExecuteMove(move, false);
        if (!CheckKingAttacked(move.color)) legal.push_back(move);
        UndoMove();
    }
}

bool ChessMng::HasLegalMove() {
    MoveList pseudo;
    GenerateMoves(pseudo);
    for (const Move& move : pseudo) {
        // With the check test switched on, ExecuteMove leaves the position as it was when it
        // returns false, so an undo is due only after a success.
        if (ExecuteMove(move, true)) {
            UndoMove();
            return true;
        }
    }
    return false;
}

// Room a single piece can need: a queen's 27 moves, with margin.
constexpr int kRoomPerPiece = 32;

void ChessMng::GenerateMoves(MoveList& out, int boardIndex) {
    Move* cursor = out.moves;
    // The last slot from which a whole piece still fits. Testing the cursor once per piece against
    // it replaces a bounds test on each written move.
    Move* const full = out.moves + MoveList::Capacity - kRoomPerPiece;
    if (boardIndex == -1) {
        // Own pieces in ascending square order, the order of a scan of the board.
        for (uint64_t own = shadow_.colour(Turn); own != 0 && cursor <= full; own &= own - 1) {
            cursor = GeneratePieceMoves<false>(cursor, BoardShadow::Index(std::countr_zero(own)));
        }
    } else if (OnBoardAny(boardIndex)) {
        cursor = GeneratePieceMoves<false>(cursor, boardIndex);
    }
    // Castling counts as a move of the king, so a request for one square gets it only when that
    // square is the king's.
    if ((boardIndex == -1 || boardIndex == Kings[Turn ? 0 : 1]) && cursor <= full) {
        cursor = GenerateCastling(cursor);
    }
    out.count = static_cast<int>(cursor - out.moves);
}

void ChessMng::GenerateAttackMoves(MoveList& out) {
    Move* cursor = out.moves;
    Move* const full = out.moves + MoveList::Capacity - kRoomPerPiece;
    // The candidates may include pieces that turn out to have nothing to take, such as a rook
    // whose line is blocked by its own pawn; the generator then adds no move for them.
    for (uint64_t own = TacticalCandidates(); own != 0 && cursor <= full; own &= own - 1) {
        cursor = GeneratePieceMoves<true>(cursor, BoardShadow::Index(std::countr_zero(own)));
    }
    out.count = static_cast<int>(cursor - out.moves);
}

// Most pieces have no tactical move; sorting them out kind by kind first spares the generator a
// hard-to-predict dispatch on every piece.
uint64_t ChessMng::TacticalCandidates() const {
    const bool us = Turn;
    const uint8_t own = BoardShadow::ColourBits(us);
    const uint64_t enemy = shadow_.colour(!us);
    // The reach sets take no account of pieces in between, so this test can let a blocked slider
    // through but never drops one that has a capture.
    auto reaching = [&](uint8_t kind, const std::array<uint64_t, 64>& reach) {
        uint64_t found = 0;
        for (uint64_t pieces = shadow_.pieces(own | kind); pieces != 0; pieces &= pieces - 1) {
            const int square = std::countr_zero(pieces);
            if ((reach[square] & enemy) != 0) found |= uint64_t{1} << square;
        }
        return found;
    };
    // The queen is tried against both diagonals and lines; since the results are joined as sets, a
    // queen found twice is still generated once.
    uint64_t candidates = reaching(BoardShadow::KnightCode, Geometry.knight) |
                          reaching(BoardShadow::BishopCode, Geometry.diagonals) |
                          reaching(BoardShadow::RookCode, Geometry.lines) |
                          reaching(BoardShadow::QueenCode, Geometry.diagonals) |
                          reaching(BoardShadow::QueenCode, Geometry.lines) |
                          reaching(BoardShadow::KingCode, Geometry.king);
    // Pawns that attack an enemy piece or the en-passant square (a pawn of the other colour
    // standing there would attack the same squares), and pawns one step from the last rank.
    uint64_t targets = enemy;
    if (EnPassant >= 0) targets |= uint64_t{1} << BoardShadow::Square(EnPassant & 127);
    const uint64_t pawns = shadow_.pieces(own | BoardShadow::PawnCode);
    uint64_t attacking = 0;
    for (uint64_t rest = pawns; rest != 0; rest &= rest - 1) {
        const int square = std::countr_zero(rest);
        // Index 1 holds the squares from which a black pawn attacks the square, which are the
        // squares a white pawn standing there attacks. For a white pawn on e4 that is d5 and f5.
        if ((Geometry.pawnAttackers[us ? 1 : 0][square] & targets) != 0) {
            attacking |= uint64_t{1} << square;
        }
    }
    // Squares are numbered eight to a row from White's side, so bits 48 to 55 are row 6, one step
    // below row 7, and bits 8 to 15 are row 1.
    constexpr uint64_t WhiteSeventh = uint64_t{0xFF} << 48;
    constexpr uint64_t BlackSecond = uint64_t{0xFF} << 8;
    return candidates | attacking | (pawns & (us ? WhiteSeventh : BlackSecond));
}

// Writes from cursor on and returns the slot after the last kept move. It makes no bounds test of
// its own: the caller must have kRoomPerPiece slots free. With Tactical set, quiet moves are left
// out, except promotions.
template <bool Tactical>
Move* ChessMng::GeneratePieceMoves(Move* cursor, int32_t from) {
    // Locals, because each character written into a move may alias any field of this object.
    const bool turn = Turn;
    const uint8_t code = shadow_.at(from);
    // An empty square or an enemy piece adds nothing, so a caller may pass a square without
    // looking at it first.
    if (!BoardShadow::IsColour(code, turn)) return cursor;
    const uint8_t kind = BoardShadow::KindOf(code);
    const char type = BoardShadow::LetterOf(code);
    if (kind == BoardShadow::PawnCode) return GeneratePawnMoves<Tactical>(cursor, from);
    const bool slides = kind == BoardShadow::BishopCode || kind == BoardShadow::RookCode ||
                        kind == BoardShadow::QueenCode;
    if (Tactical) {
        // Only the piece at the end of each walk counts: find it in the sets of squares.
        const uint64_t enemy = shadow_.colour(!turn);
        const int square = BoardShadow::Square(from);
        const uint64_t occupied = shadow_.all();
        for (int32_t offset : PieceMove[static_cast<unsigned char>(type)]) {
            int32_t to = from + offset;
            if (slides) {
                const int direction = BoardShadow::Direction(offset);
                // With an own pawn on a2 and an enemy piece on a7, a rook on a1 has both as
                // blockers upwards. The enemy test below passes, but the nearest blocker is a2,
                // which is not an enemy, so the direction gives no capture.
                const uint64_t blockers = Geometry.rays[direction][square] & occupied;
                if ((blockers & enemy) == 0) continue;
                // The direction is needed to pick the nearest one: along a ray of rising square
                // numbers it is the lowest bit, along a falling one the highest.
                const int nearest = BoardShadow::Nearest(blockers, direction);
                if (((enemy >> nearest) & 1) == 0) continue;
                to = BoardShadow::Index(nearest);
            } else if (!OnBoard(to) || !BoardShadow::IsColour(shadow_.at(to), !turn)) {
                continue;
            }
            cursor = WriteMove(cursor, turn, from, to, MoveType::Capture, 0,
                               BoardShadow::LetterOf(shadow_.at(to)), type);
        }
        return cursor;
    }
    if (!slides) {
        // One step per offset that stays on the board. Every candidate is written and kept only
        // when its square is free of own pieces: the outcome decides no branch.
        const StepTargets& steps = stepTargets_[kind == BoardShadow::KnightCode ? 0 : 1][from];
        for (int i = 0; i < steps.count; ++i) {
            const int32_t to = steps.to[i];
            const uint8_t target = shadow_.at(to);
            Move* const next = WriteMove(cursor, turn, from, to,
                                         target != 0 ? MoveType::Capture : MoveType::Normal, 0,
                                         BoardShadow::LetterOf(target), type);
            // When the target is an own piece the cursor stays, and the next candidate overwrites
            // the slot. A rejected last candidate is left behind the cursor, where the count does
            // not include it.
            cursor = BoardShadow::IsColour(target, turn) ? cursor : next;
        }
        return cursor;
    }
    for (int32_t offset : PieceMove[static_cast<unsigned char>(type)]) {
        // The plain OnBoard test is enough here, because each step starts from a square already
        // known to be on the board and the walk stops at the first one outside.
        for (int32_t to = from + offset; OnBoard(to); to += offset) {
            const uint8_t target = shadow_.at(to);
            if (target == 0) {
                cursor = WriteMove(cursor, turn, from, to, MoveType::Normal, 0, 0, type);
                continue;
            }
            if (!BoardShadow::IsColour(target, turn)) {
                cursor = WriteMove(cursor, turn, from, to, MoveType::Capture, 0,
                                   BoardShadow::LetterOf(target), type);
            }
            break;
        }
    }
    return cursor;
}

// Of the four steps, the first is the single advance, the second the double advance and the last
// two the captures. As for the other pieces, moves go to the cursor and the new end is returned.
template <bool Tactical>
Move* ChessMng::GeneratePawnMoves(Move* cursor, int32_t from) {
    const bool turn = Turn;
    const std::array<int32_t, 4>& steps = PawnMove[turn ? White : Black];
    const int32_t one = from + steps[0];
    // The double advance is nested in this test, because a pawn may not jump over a piece in front
    // of it.
    if (OnBoardAny(one) && shadow_.at(one) == 0) {
        if (!Tactical) {
            cursor = PutMoveOrPromotions(cursor, from, one, MoveType::Normal);
            const int32_t startRow = turn ? 1 : 6;
            const int32_t two = from + steps[1];
            // The row must be tested first: from the start row the double step ends on the board,
            // while from row 6 a white pawn's would end at row 8, outside it.
            if (Row(from) == startRow && shadow_.at(two) == 0) {
                cursor = PutMoveOrPromotions(cursor, from, two, MoveType::LongMove);
            }
        } else if (IsPromotionRow(one)) {
            for (char promotion : kPromotions) {
                cursor =
                    PutMove(cursor, from, one, MoveType::Normal | MoveType::Promotion, promotion);
            }
        }
    }
    for (int k = 2; k < 4; ++k) {
        const int32_t to = from + steps[k];
        if (!OnBoardAny(to)) continue;
        if (BoardShadow::IsColour(shadow_.at(to), !turn)) {
            cursor = PutMoveOrPromotions(cursor, from, to, MoveType::Capture);
        } else if (to == EnPassant) {
            cursor = PutMoveOrPromotions(cursor, from, to, MoveType::EnPassant);
        }
    }
    return cursor;
}

// With the king on 4, the king side needs 5 and 6 empty and the queen side 3, 2 and 1. The king
// may not start on, cross or reach an attacked square. Square 1 must be empty but may be attacked,
// since only the rook crosses it.
Move* ChessMng::GenerateCastling(Move* cursor) {
    const int32_t k = Kings[Turn ? 0 : 1];
    const bool enemy = !Turn;
    // The cheap tests come first and the attack tests last. The rook itself is not looked for: the
    // castling right stands for it, and ExecuteMove drops the right when a move touches its
    // square.
    if ((Turn ? wKingsideCastle : bKingsideCastle) && OnBoard(k + 2) && shadow_.at(k + 1) == 0 &&
        shadow_.at(k + 2) == 0 && !SideToMoveInCheck() && !CheckAttack(enemy, k + 1) &&
        !CheckAttack(enemy, k + 2)) {
        cursor = PutMove(cursor, k, k + 2, MoveType::KSideCastle, 0);
    }
    if ((Turn ? wQueensideCastle : bQueensideCastle) && OnBoardAny(k - 3) &&
        shadow_.at(k - 1) == 0 && shadow_.at(k - 2) == 0 && shadow_.at(k - 3) == 0 &&
        !SideToMoveInCheck() && !CheckAttack(enemy, k - 1) && !CheckAttack(enemy, k - 2)) {
        cursor = PutMove(cursor, k, k - 2, MoveType::QSideCastle, 0);
    }
    return cursor;
}

// Reads the moving and the captured piece from the present board, so it must be called before the
// move is made. For en passant the target square is empty, and the captured pawn is filled in by
// hand.
Move* ChessMng::PutMove(Move* slot, int32_t from, int32_t to, int32_t moveType,
                        char promotion) const {
    const uint8_t target = shadow_.at(to);
    return WriteMove(slot, Turn, from, to, moveType, promotion,
                     target != 0 ? BoardShadow::LetterOf(target)
                                 : ((moveType & MoveType::EnPassant) != 0 ? Pawn : 0),
                     BoardShadow::LetterOf(shadow_.at(from)));
}

Move* ChessMng::PutMoveOrPromotions(Move* slot, int32_t from, int32_t to, int32_t moveType) const {
    // Returns a slot one further on for an ordinary move and four further on for a pawn reaching
    // the last row. The piece is checked too, because another piece may enter that row without
    // promoting.
    if (BoardShadow::KindOf(shadow_.at(from)) != BoardShadow::PawnCode || !IsPromotionRow(to)) {
        return PutMove(slot, from, to, moveType, 0);
    }
    for (char promotion : kPromotions) {
        slot = PutMove(slot, from, to, moveType | MoveType::Promotion, promotion);
    }
    return slot;
}

void ChessMng::AddMove(MoveList& moves, int32_t from, int32_t to, int32_t moveType) const {
    // Room for four is asked even when one move will be written, since the call may expand into
    // four promotions. With less room nothing is added.
    if (moves.count + 4 <= MoveList::Capacity) {
        moves.count =
            static_cast<int>(PutMoveOrPromotions(moves.end(), from, to, moveType) - moves.begin());
    }
}

Move ChessMng::BuildMove(int32_t from, int32_t to, int32_t moveType) const {
    Move move;
    PutMove(&move, from, to, moveType, 0);
    return move;
}

Move ChessMng::BuildMove(int32_t from, int32_t to, int32_t moveType, char promotion) const {
    Move move;
    // Adds the promotion flag itself, so the caller passes just the rest of the type, for example
    // Capture.
    PutMove(&move, from, to, moveType | MoveType::Promotion, promotion);
    return move;
}

// `turn` names the side that attacks, not the side to move. A square off the board counts as not
// attacked.
bool ChessMng::CheckAttack(bool turn, int square) const {
    if (!OnBoardAny(square)) return false;
    return AttackedThrough(turn, square, shadow_.all());
}

// `occupied` decides what blocks a line, while the attackers come from the board as it stands. The
// caller can thus ask what would be attacked with a piece lifted away.
bool ChessMng::AttackedThrough(bool turn, int32_t square, uint64_t occupied) const {
    // Looks outwards from the square through the sets of squares: the same answer as asking
    // every piece of `turn`.
    const uint8_t colour = BoardShadow::ColourBits(turn);
    const int s = BoardShadow::Square(square);
    // Index 0 gives the squares from which a white pawn attacks the square: for e4 they are d3 and
    // f3.
    if ((Geometry.pawnAttackers[turn ? 0 : 1][s] &
         shadow_.pieces(colour | BoardShadow::PawnCode)) != 0 ||
        (Geometry.knight[s] & shadow_.pieces(colour | BoardShadow::KnightCode)) != 0 ||
        (Geometry.king[s] & shadow_.pieces(colour | BoardShadow::KingCode)) != 0) {
        return true;
    }
    const uint64_t queens = shadow_.pieces(colour | BoardShadow::QueenCode);
    const uint64_t diagonal = shadow_.pieces(colour | BoardShadow::BishopCode) | queens;
    const uint64_t straight = shadow_.pieces(colour | BoardShadow::RookCode) | queens;
    // Sliders on a line through the square attack it when nothing stands between.
    for (uint64_t sliders = (Geometry.diagonals[s] & diagonal) | (Geometry.lines[s] & straight);
         sliders != 0; sliders &= sliders - 1) {
        // `between` holds neither end of the line, so the slider and a piece on the square itself
        // do not count as blockers.
        if ((Geometry.between[s][std::countr_zero(sliders)] & occupied) == 0) return true;
    }
    return false;
}

// Makes sure the squares that ExecuteMove will index exist and that there is a piece to move. It
// does not judge whether the piece may move that way or belongs to the side to move.
bool ChessMng::IsPlayable(const Move& move) const {
    // Both squares on the board in one test.
    if (!OnBoardAny(move.from | move.to) || Board[move.from] == nullptr) return false;
    constexpr int32_t kSpecial =
        MoveType::EnPassant | MoveType::KSideCastle | MoveType::QSideCastle;
    if ((move.moveType & kSpecial) == 0) return true;
    if ((move.moveType & MoveType::EnPassant) != 0 && !OnBoardAny(move.to + (Turn ? -16 : 16))) {
        return false;
    }
    if ((move.moveType & MoveType::KSideCastle) != 0) {
        // The rook's squares: with the king going to 6, the rook goes from 7 to 5. On the queen
        // side, with the king going to 2, it goes from 0 to 3.
        return OnBoardAny(move.to + 1) && OnBoardAny(move.to - 1);
    }
    if ((move.moveType & MoveType::QSideCastle) != 0) {
        return OnBoardAny(move.to - 2) && OnBoardAny(move.to + 1);
    }
    return true;
}

// On true the move is made and UndoMove must take it back. On false, refused or illegal, the
// position is as before. Without CheckLegel a move that leaves the own king attacked is made as
// well.
bool ChessMng::ExecuteMove(const Move& move, bool CheckLegel) {
    if (!IsPlayable(move)) [[unlikely]]
        return RefuseMove(move);
    const bool mover = Turn;
    const int32_t from = move.from;
    const int32_t to = move.to;
    const int32_t type = move.moveType;
    const size_t depth = History.size();
    // The slot after this one is written below, so it must exist. Growing comes before NodeMemo
    // hands out a reference, which a later resize would leave dangling.
    if (depth + 1 >= checkMemo_.size()) [[unlikely]]
        GrowMemo(depth);
    // Most moves are judged before they are made, with the same answer the test after the move
    // would give; an illegal one then leaves everything untouched, as taking it back would.
    // Castling, en passant and the moves of a side in check take the full test after the move.
    bool judged = false;
    if (CheckLegel &&
        (type & (MoveType::EnPassant | MoveType::KSideCastle | MoveType::QSideCastle)) == 0) {
        if (move.Piece == King) {
            // If the move names a king but the board has another piece there, `judged` stays false
            // and the test after the move decides.
            if (BoardShadow::KindOf(shadow_.at(from)) == BoardShadow::KingCode) {
                // The king's own square no longer shields it on its new one.
                const uint64_t occupied =
                    shadow_.all() & ~(uint64_t{1} << BoardShadow::Square(from));
                // A piece captured on `to` need not be removed first: it does not attack its own
                // square and does not lie between it and a slider.
                if (AttackedThrough(!mover, to, occupied)) return false;
                judged = true;
            }
        } else {
            const CheckMemo& node = NodeMemo(depth);
            if (!node.inCheck) {
                // Only a pinned piece can expose its king, by leaving the line of the pin.
                const int32_t king = Kings[mover ? 0 : 1];
                // Two board indexes differ by at most 119, so adding 119 gives table entries 0 to
                // 238. With the king on e1, a rook pinned on e2 may go to e5 on the same file, but
                // a step to d2 leaves the line and is refused.
                if (((node.pinned >> BoardShadow::Square(from)) & 1) != 0 &&
                    LINES[king - to + 119] != LINES[king - from + 119]) {
                    return false;
                }
                judged = true;
            }
        }
    }

    // The slot may still hold the result of another move tried from this position.
    checkMemo_[depth + 1].known = false;
    const int32_t lost = LostRights(from, to);
    // Read before the move, so a promoting pawn still counts as a pawn for the half-move count
    // below.
    const uint8_t code = shadow_.at(from);
    const int64_t hashBefore = CurrentHash;
    // HashAfter works from the board, Turn, EnPassant and CurrentHash as they were before the
    // move. It therefore runs before any of them changes, and so does the history record, which
    // copies the fields UndoMove will put back.
    CurrentHash = HashAfter(move, from, to, lost);
    AddHistoryHash(CurrentHash);
    History.emplace_back(move, *this, HistoryMove::Hashes{hashBefore, CurrentHash});

    Piece* piece = Board[from];
    if (Board[to] != nullptr) {
        // The captured piece goes back to the pool while the board still points to it; UndoMove
        // takes one of the same kind out again.
        pool_.give(Board[to]);
        shadow_.remove(to);
    }
    Board[to] = piece;
    Board[from] = nullptr;
    shadow_.move(from, to);

    // The square a double advance passed over: for e2 to e4, `to` is 0x34 and this is 0x24, e3.
    // Every other move resets EnPassant to -1, so the chance lasts for one reply.
    const int32_t behind = mover ? to - 16 : to + 16;
    EnPassant = (type & MoveType::LongMove) != 0 ? behind : -1;
    if ((type & kSpecialMoves) != 0) [[unlikely]]
        MakeSpecial(move, piece);
    // The king's square must be up to date before CheckKingAttacked looks for it below.
    if (BoardShadow::KindOf(code) == BoardShadow::KingCode) Kings[mover ? 0 : 1] = to;
    if (lost != 0) SetCastlingRights(CastlingRights() & ~lost);

    // Pawn moves and captures restart the count. En passant and promotion are pawn moves, so they
    // need no test of their own.
    HalfRound =
        (BoardShadow::KindOf(code) == BoardShadow::PawnCode || (type & MoveType::Capture) != 0)
            ? 0
            : HalfRound + 1;
    if (!mover) ++Round;
    Turn = !mover;

    if (CheckLegel && !judged && CheckKingAttacked(mover)) {
        UndoMove();
        return false;
    }
    return true;
}

bool ChessMng::RefuseMove(const Move& move) {
    platform::Log::error("ExecuteMove: " + move.ToString() + " cannot be played here");
    return false;
}

void ChessMng::GrowMemo(size_t depth) {
    // Grows in steps of 64 to keep reallocation rare: at depth 100 it makes 164 entries.
    // References to earlier entries become invalid.
    checkMemo_.resize(depth + 64);
}

// Called when the piece already stands on `to`. Each change to Board is matched in shadow_, since
// move generation reads one and the make and undo read the other.
void ChessMng::MakeSpecial(const Move& move, Piece* piece) {
    const int32_t to = move.to;
    const int32_t type = move.moveType;
    const int32_t behind = Turn ? to - 16 : to + 16;
    if ((type & MoveType::EnPassant) != 0 && Board[behind] != nullptr) {
        pool_.give(Board[behind]);
        Board[behind] = nullptr;
        shadow_.remove(behind);
    }
    if ((type & MoveType::Promotion) != 0) {
        // The pawn's own object takes the new letter instead of being exchanged; UndoMove writes
        // the old letter back into it.
        piece->Type = move.promotion;
        shadow_.remove(to);
        shadow_.put(to, BoardShadow::CodeOf(piece->Color, move.promotion));
    }
    // The rook moves only along with a king, the same condition SpecialKeys uses, so that the hash
    // and the board agree.
    if (piece->Type != King) return;
    if ((type & MoveType::KSideCastle) != 0) {
        Board[to - 1] = Board[to + 1];
        Board[to + 1] = nullptr;
        shadow_.move(to + 1, to - 1);
    }
    if ((type & MoveType::QSideCastle) != 0) {
        Board[to + 1] = Board[to - 2];
        Board[to - 2] = nullptr;
        shadow_.move(to - 2, to + 1);
    }
}

int32_t ChessMng::CastlingRights() const {
    // One bit per right: White with both sides and Black with the king side give 1 + 2 + 4 = 7.
    // SetCastlingRights reads the same layout.
    return wKingsideCastle | wQueensideCastle << 1 | bKingsideCastle << 2 | bQueensideCastle << 3;
}

// Both squares count, because a right ends when its king or rook leaves and also when the rook is
// captured at home. Rights already gone are masked out, so their keys are not XORed into the hash
// a second time.
int32_t ChessMng::LostRights(int32_t from, int32_t to) const {
    // Few moves touch a square that carries a castling right.
    const int32_t touched = squareRights_[from] | squareRights_[to];
    return touched != 0 ? CastlingRights() & touched : 0;
}

void ChessMng::SetCastlingRights(int32_t rights) {
    wKingsideCastle = (rights & 1) != 0;
    wQueensideCastle = (rights & 2) != 0;
    bKingsideCastle = (rights & 4) != 0;
    bQueensideCastle = (rights & 8) != 0;
}

ChessMng::CheckMemo& ChessMng::NodeMemo(size_t depth) {
    CheckMemo& memo = checkMemo_[depth];
    // Different positions reach the same depth in turn, so an entry is used only if its hash
    // matches the present position. The depth must already be within the table.
    if (!memo.known || memo.hash != CurrentHash) [[unlikely]]
        RefreshMemo(memo);
    return memo;
}

void ChessMng::RefreshMemo(CheckMemo& memo) {
    // The results hold for the side to move in the present position, so the hash is stored with
    // them.
    memo.hash = CurrentHash;
    memo.inCheck = CheckKingAttacked(Turn);
    memo.pinned = PinnedPieces();
    memo.known = true;
}

bool ChessMng::SideToMoveInCheck() {
    const size_t depth = History.size();
    // Castling can be generated before ExecuteMove has made room for this depth, so the size is
    // checked here too.
    if (depth >= checkMemo_.size()) GrowMemo(depth);
    return NodeMemo(depth).inCheck;
}

uint64_t ChessMng::PinnedPieces() const {
    const bool us = Turn;
    const int king = BoardShadow::Square(Kings[us ? 0 : 1]);
    const uint8_t them = BoardShadow::ColourBits(!us);
    const uint64_t queens = shadow_.pieces(them | BoardShadow::QueenCode);
    const uint64_t diagonal = shadow_.pieces(them | BoardShadow::BishopCode) | queens;
    const uint64_t straight = shadow_.pieces(them | BoardShadow::RookCode) | queens;
    const uint64_t occupied = shadow_.all();
    const uint64_t own = shadow_.colour(us);
    uint64_t pinned = 0;
    // A piece is pinned when it alone stands between its king and an enemy slider on the line.
    for (uint64_t sliders =
             (Geometry.diagonals[king] & diagonal) | (Geometry.lines[king] & straight);
         sliders != 0; sliders &= sliders - 1) {
        const uint64_t between = Geometry.between[king][std::countr_zero(sliders)] & occupied;
        // True for one piece or none in between. None means the slider gives check, and a lone
        // enemy piece is masked out by `own`. With an enemy rook on e8 and the king on e1, a lone
        // own knight on e3 is pinned; a second piece on e5 ends the pin.
        if ((between & (between - 1)) == 0) pinned |= between & own;
    }
    return pinned;
}

Move ChessMng::UndoMove() {
    if (History.empty()) [[unlikely]]
        ThrowNothingToUndo();
    // Read in place: copying the record first stalls on store forwarding in the search.
    const HistoryMove& record = History.back();
    const Move move = record.move;
    // Every field read before any is stored: a byte store might alias the record, and read
    // first the neighbouring fields load and store together.
    const bool wKingside = record.wKingsideCastle;
    const bool wQueenside = record.wQueensideCastle;
    const bool bKingside = record.bKingsideCastle;
    const bool bQueenside = record.bQueensideCastle;
    const int32_t whiteKing = record.kings[0];
    const int32_t blackKing = record.kings[1];
    const bool turn = record.turn;
    const int32_t halfRound = record.HalfRound;
    const int32_t round = record.Round;
    const int32_t enPassant = record.EnPassant;
    int64_t hashBefore = record.hashes.before;
    const int64_t hashAfter = record.hashes.after;
    Kings[0] = whiteKing;
    Kings[1] = blackKing;
    // Turn must be back to the mover before the pieces are restored: Restore takes the captured
    // piece's colour from it, and UndoSpecial the square behind an en-passant capture.
    Turn = turn;
    HalfRound = halfRound;
    Round = round;
    EnPassant = enPassant;
    wKingsideCastle = wKingside;
    wQueensideCastle = wQueenside;
    bKingsideCastle = bKingside;
    bQueensideCastle = bQueenside;
    // `record` refers to the element removed here, so nothing may read it from now on; `move` is a
    // copy.
    History.pop_back();
    // CurrentHash is still that of the position after the move, the value ExecuteMove added, so
    // this must come before it is set back.
    DecreaseHistoryHash(CurrentHash);

    const int32_t from = move.from;
    const int32_t to = move.to;
    const int32_t type = move.moveType;
    Piece* const piece = Board[to];
    if (piece != nullptr) [[likely]] {
        Board[from] = piece;
        Board[to] = nullptr;
        shadow_.move(to, from);
        // Turns a promoted piece back into a pawn; for other moves the letter does not change.
        piece->Type = move.Piece;
    } else {
        ReportNoPieceToUndo(to);
    }
    // UndoSpecial also restores the piece taken by a capturing promotion. The two branches must
    // exclude each other, or that piece would be taken from the pool twice.
    if ((type & kSpecialMoves) != 0) [[unlikely]] {
        UndoSpecial(move, piece);
    } else if ((type & MoveType::Capture) != 0) {
        Restore(to, move.CapturePiece);
    }
    // A record that was not made here (read from a saved game) carries no hashes: the step is
    // then worked out again, on the position before the move.
    if (hashAfter != CurrentHash) [[unlikely]]
        hashBefore = UpdateHash(move);
    CurrentHash = hashBefore;
    return move;
}

void ChessMng::UndoSpecial(const Move& move, const Piece* piece) {
    const int32_t from = move.from;
    const int32_t to = move.to;
    const int32_t type = move.moveType;
    if ((type & MoveType::Promotion) != 0 && piece != nullptr) {
        // The shadow carried the promoted piece's code back to `from`; it is replaced by the code
        // of the pawn.
        shadow_.remove(from);
        shadow_.put(from, BoardShadow::CodeOf(piece->Color, move.Piece));
    }
    if ((type & MoveType::Capture) != 0) {
        Restore(to, move.CapturePiece);
    } else if ((type & MoveType::EnPassant) != 0) {
        // The captured pawn stood one row behind the target square, seen from the mover, and not
        // on it.
        Restore(Turn ? to - 16 : to + 16, Pawn);
    }
    if ((type & MoveType::KSideCastle) != 0) {
        // The rook goes back the way it came: with the king's target on 6, from 5 to 7.
        Board[to + 1] = Board[to - 1];
        Board[to - 1] = nullptr;
        shadow_.move(to - 1, to + 1);
    }
    if ((type & MoveType::QSideCastle) != 0) {
        Board[to - 2] = Board[to + 1];
        Board[to + 1] = nullptr;
        shadow_.move(to + 1, to - 2);
    }
}

void ChessMng::ThrowNothingToUndo() {
    throw std::runtime_error("UndoMove: no move to take back");
}

void ChessMng::ReportNoPieceToUndo(int32_t square) {
    platform::Log::error("UndoMove: no piece on " + GetAlge(square) + " to take back");
}

void ChessMng::Restore(int32_t index, char type) {
    // The captured piece belongs to the opponent of the mover, so this works only once Turn has
    // been set back. If the pool gives nothing, the shadow is left empty too and matches the
    // board.
    Board[index] = pool_.take(!Turn, type);
    if (Board[index] != nullptr) shadow_.put(index, BoardShadow::CodeOf(!Turn, type));
}

// The form for callers that do not know whether there is a move to take back: an empty history
// gives false, where UndoMove would throw.
bool ChessMng::CheckUndo() {
    if (History.empty()) return false;
    UndoMove();
    return true;
}

// Defined beside its one caller on the make path, so that it is inlined there.
HistoryMove::HistoryMove(const Move& move, const ChessMng& position, Hashes hashes)
    : move(move),
      kings{position.Kings[0], position.Kings[1]},
      turn(position.Turn),
      Round(position.Round),
      HalfRound(position.HalfRound),
      EnPassant(position.EnPassant),
      wKingsideCastle(position.wKingsideCastle),
      wQueensideCastle(position.wQueensideCastle),
      bKingsideCastle(position.bKingsideCastle),
      bQueensideCastle(position.bQueensideCastle),
      hashes(hashes) {}

void ChessMng::PushMove(const Move& move) {
    // Adds a record without playing the move. The fields UndoMove will restore are copied from the
    // position as it is now, and no hashes are passed.
    History.emplace_back(move, *this);
}

int64_t ChessMng::EnPassantKey(int32_t boardIndex) {
    const int32_t row = Row(boardIndex);
    const int32_t file = boardIndex & 7;
    // The two masks exclude each other, so at most one key remains, and other rows give 0. Square
    // 0x24 is row 2, file 4 and gives key 777; 0x54 is row 5 and gives key 785.
    return (zobristKeys[773 + file] & All(row == 2)) | (zobristKeys[781 + file] & All(row == 5));
}

// Builds the hash from nothing. HashAfter must change it by the same keys, or a position reached
// by moves would differ from the same position set up directly.
int64_t ChessMng::GetHashBoard() const {
    int64_t hash = 0;
    for (int32_t square = 0; square < 64; ++square) {
        const int32_t index = Helper::Index64To128(square);
        if (const Piece* piece = Board[index]) {
            hash ^= PieceKey(piece->Color ? Upper(piece->Type) : piece->Type, index);
        }
    }
    // The side's key is present while White is to move, which is why HashAfter XORs it in on every
    // move.
    if (Turn) hash ^= zobristKeys[otherZabrist];
    if (wKingsideCastle) hash ^= zobristKeys[769];
    if (wQueensideCastle) hash ^= zobristKeys[770];
    if (bKingsideCastle) hash ^= zobristKeys[771];
    if (bQueensideCastle) hash ^= zobristKeys[772];
    if (EnPassant != -1) hash ^= EnPassantKey(EnPassant);
    return hash;
}

// Returns the hash and stores nothing. The masks keep the table indexes within 0 to 127 for moves
// that have not passed IsPlayable.
int64_t ChessMng::UpdateHash(const Move& move) const {
    const int32_t from = move.from & 127;
    const int32_t to = move.to & 127;
    return HashAfter(move, from, to, LostRights(from, to));
}

int64_t ChessMng::HashAfter(const Move& move, int32_t from, int32_t to, int32_t lostRights) const {
    // From what stands on the board, which is what the make moves; without branches where the
    // search meets both outcomes often (captures).
    const uint8_t code = shadow_.at(from);
    // Lifts the piece from `from`, sets it on `to` and removes what stood there, then switches the
    // side and drops the lost rights and the old en-passant key. Without branches this relies on
    // an empty square, no lost rights and an EnPassant of -1 each contributing 0.
    int64_t hash = CurrentHash ^ CodeKey(code, from) ^ CodeKey(code, to) ^
                   CodeKey(shadow_.at(to), to) ^ zobristKeys[otherZabrist] ^
                   castlingKeys_[lostRights] ^ EnPassantKeyOf(EnPassant);
    constexpr int32_t kRare = MoveType::KSideCastle | MoveType::QSideCastle | MoveType::Promotion |
                              MoveType::EnPassant | MoveType::LongMove;
    if ((move.moveType & kRare) != 0) [[unlikely]]
        hash ^= SpecialKeys(move, code);
    return hash;
}

// Adds what the common formula in HashAfter leaves out. It too must run before the move is made,
// since it reads Turn and the squares of the captured pawn and the rook.
int64_t ChessMng::SpecialKeys(const Move& move, uint8_t code) const {
    const int32_t to = move.to & 127;
    const int32_t type = move.moveType;
    const int32_t behind = (Turn ? to - 16 : to + 16) & 127;
    int64_t keys = 0;
    if ((type & MoveType::LongMove) != 0) keys ^= EnPassantKeyOf(behind);
    if ((type & MoveType::EnPassant) != 0) keys ^= CodeKey(shadow_.at(behind), behind);
    if ((type & MoveType::Promotion) != 0) {
        const uint8_t promoted =
            BoardShadow::CodeOf((code & BoardShadow::BlackBit) == 0, move.promotion);
        // The first key cancels the pawn that HashAfter has already placed on `to`, and the second
        // puts the promoted piece there.
        keys ^= CodeKey(code, to) ^ CodeKey(promoted, to);
    }
    if (BoardShadow::KindOf(code) == BoardShadow::KingCode) {
        // The rook castling moves; the make moves it only for a king.
        const auto rook = [&](int32_t a, int32_t b) {
            const uint8_t rookCode = shadow_.at(a & 127);
            // One key takes the rook off `a`, the other sets it on `b`: for a king going to 6,
            // that is 7 and 5.
            return CodeKey(rookCode, a & 127) ^ CodeKey(rookCode, b & 127);
        };
        if ((type & MoveType::KSideCastle) != 0) keys ^= rook(to + 1, to - 1);
        if ((type & MoveType::QSideCastle) != 0) keys ^= rook(to - 2, to + 1);
    }
    return keys;
}
