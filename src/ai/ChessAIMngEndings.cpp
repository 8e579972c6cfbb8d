// The two things the search reads from the root: a lone king to be mated, and an advantage
// too large to trade for a draw.

#include <cstdlib>

#include "ai/ChessAIMng.h"
#include "rules/ChessMng.h"

namespace {

// A rook's worth, in the base values of PieceBaseValue.
constexpr int DecisiveLead = 50;
// The least that still mates a lone king, doubled as the search's sums are (a rook, two bishops,
// a bishop and a knight), so that a leaf where it was given away gets no lone-king term.
constexpr int32_t DoubledMatingMaterial = 90;
// Tenths of a pawn per step. Their sum stays below half a rook, so no term is worth a piece.
constexpr int EdgeWeight = 5;
constexpr int NearnessWeight = 1;

int Rank(int index) {
    return index >> 4;
}
int File(int index) {
    return index & 7;
}

// Steps from the four centre squares: 0 there, 6 in a corner.
int CentreDistance(int index) {
    const int file = File(index), rank = Rank(index);
    return (file < 4 ? 3 - file : file - 4) + (rank < 4 ? 3 - rank : rank - 4);
}

// Steps between two squares along files and ranks: 2 to 14 for two kings.
int KingDistance(int a, int b) {
    return std::abs(File(a) - File(b)) + std::abs(Rank(a) - Rank(b));
}

struct SideMaterial {
    int value = 0;  // kings excluded
    int pieces = 0;
    int heavy = 0;  // queens and rooks
    int bishops = 0;
    int minors = 0;
};

bool CanMate(const SideMaterial& side) {
    return side.heavy > 0 || (side.bishops > 0 && side.minors >= 2);
}

}  // namespace

ChessAIMng::RootTerms ChessAIMng::ReadRootTerms(const ChessMng& chess) {
    SideMaterial sides[2];  // [0] White, [1] Black
    for (int s = 0; s < 128; ++s) {
        const Piece* piece = (s & 0x88) ? nullptr : chess.Board[s];
        if (piece == nullptr || piece->Type == 'k') continue;
        SideMaterial& side = sides[piece->Color ? 0 : 1];
        side.value += PieceBaseValue(piece->Type);
        ++side.pieces;
        side.heavy += piece->Type == 'q' || piece->Type == 'r';
        side.bishops += piece->Type == 'b';
        side.minors += piece->Type == 'b' || piece->Type == 'n';
    }
    RootTerms terms;
    if (sides[1].pieces == 0 && CanMate(sides[0])) terms.loneKingAttacker = 1;
    if (sides[0].pieces == 0 && CanMate(sides[1])) terms.loneKingAttacker = 0;
    const SideMaterial& mover = sides[chess.Turn ? 0 : 1];
    const SideMaterial& other = sides[chess.Turn ? 1 : 0];
    terms.avoidDraws = mover.value - other.value >= DecisiveLead;
    terms.leaderWhite = chess.Turn;
    return terms;
}

int ChessAIMng::LeafScore(int32_t doubled) const {
    return rootTerms.loneKingAttacker < 0 ? StaticScore(doubled) : LoneKingScore(doubled);
}

// The kings' own square tables are left out here: they keep a king home, which is right for
// neither the attacking king nor the one being driven to the edge.
int ChessAIMng::LoneKingScore(int32_t doubled) const {
    const bool attackerWhite = rootTerms.loneKingAttacker == 1;
    const int strong = chessMng.Kings[attackerWhite ? 0 : 1];
    const int lone = chessMng.Kings[attackerWhite ? 1 : 0];
    const int32_t pieces = doubled - HalfValue('k', true, chessMng.Kings[0]) -
                           HalfValue('k', false, chessMng.Kings[1]);
    const int32_t attackerPieces = attackerWhite ? pieces : -pieces;
    int score = attackerPieces / 2;  // truncated toward zero as StaticScore is
    if (attackerPieces >= DoubledMatingMaterial) {
        score +=
            EdgeWeight * CentreDistance(lone) + NearnessWeight * (14 - KingDistance(strong, lone));
    }
    return chessMng.Turn == attackerWhite ? score : -score;
}

// A position in check may still be mate, at the fifty-move limit too: the quiescence search
// scores it as it always did. Only the side behind can be stalemated by the leader's move.
bool ChessAIMng::DrawnAtHorizon() {
    if (chessMng.ThreefoldRepeat()) return true;
    if (chessMng.CheckKingAttacked(chessMng.Turn)) return false;
    if (chessMng.HalfRound >= 100) return true;
    return chessMng.Turn != rootTerms.leaderWhite && Stalemated();
}

// The king's own steps first: they settle almost every position without generating the rest.
// This ply's move buffer is free at a horizon node.
bool ChessAIMng::Stalemated() {
    MoveList& moves = generatedMoves[ply];
    chessMng.GenerateMoves(moves, chessMng.Kings[chessMng.Turn ? 0 : 1]);
    for (const Move& move : moves) {
        if (chessMng.ExecuteMove(move, true)) {
            chessMng.UndoMove();
            return false;
        }
    }
    return chessMng.CheckStaleMate();
}
