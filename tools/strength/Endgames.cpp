/*
 * Draws random positions of a king and pieces against a lone king and has two programs play them
 * out. A try is either accepted or thrown away whole, and drawing goes on until enough are found.
 * PlayEndgame reads the stronger side from the side to move in the FEN and reduces the game record
 * to mated or not.
 */
#include "Endgames.h"

#include <cstdlib>
#include <random>

#include "rules/ChessMng.h"

namespace strength {

namespace {

// The fifty-move rule ends any game first.
constexpr int PlyBound = 300;

bool Adjacent(int a, int b) {
    return a != b && std::abs(a / 8 - b / 8) <= 1 && std::abs(a % 8 - b % 8) <= 1;
}

std::string Placement(const char (&board)[64]) {
    std::string text;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char c = board[rank * 8 + file];
            if (c == 0) {
                ++empty;
                continue;
            }
            if (empty) text += static_cast<char>('0' + empty);
            empty = 0;
            text += c;
        }
        if (empty) text += static_cast<char>('0' + empty);
        if (rank) text += '/';
    }
    return text;
}

// One try at a position; empty when the squares drawn break a condition.
std::string TryEndgame(const std::string& pieces, bool attackerWhite, std::mt19937& random) {
    char board[64] = {};
    int squares[8];
    const int count = 2 + static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        // The C++ standard fixes the numbers mt19937 gives but not those of its distributions, so
        // the plain remainder keeps a seed's squares the same with every library.
        squares[i] = static_cast<int>(random() % 64);
        if (board[squares[i]] != 0) return "";
        const char letter = i == 0 || i == 1 ? 'K' : pieces[i - 2];
        const bool white = i == 1 ? !attackerWhite : attackerWhite;
        board[squares[i]] = white ? letter : static_cast<char>(letter - 'A' + 'a');
    }
    const int lone = squares[1];
    for (int i = 0; i < count; ++i) {
        if (i != 1 && Adjacent(lone, squares[i])) return "";
    }
    // s / 8 + s has the parity of rank plus file, which is the square's colour. Squares 0 and 9
    // give 0 and 10, both even, so such bishops share a colour and the try fails.
    if (pieces == "BB" &&
        ((squares[2] / 8 + squares[2]) & 1) == ((squares[3] / 8 + squares[3]) & 1))
        return "";
    const std::string fen = Placement(board) + (attackerWhite ? " w" : " b") + " - - 0 1";
    ChessMng chess;
    if (!chess.GameStart(fen) || chess.CheckKingAttacked(!chess.Turn)) return "";
    return fen;
}

}  // namespace

std::vector<std::string> RandomEndgames(const std::string& pieces, int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> fens;
    while (static_cast<int>(fens.size()) < count) {
        const std::string fen = TryEndgame(pieces, fens.size() % 2 == 0, random);
        if (!fen.empty()) fens.push_back(fen);
    }
    return fens;
}

MateRecord PlayEndgame(const std::string& fen, Side attacker, Side defender) {
    const bool attackerWhite = fen.find(" w ") != std::string::npos;
    const GameRecord game = attackerWhite ? PlayGame(fen, {}, attacker, defender, PlyBound)
                                          : PlayGame(fen, {}, defender, attacker, PlyBound);
    MateRecord record;
    record.end = game.end;
    record.mated = game.end == "mate" && game.whiteScore == (attackerWhite ? 1.0 : 0.0);
    // The stronger side moves first, so its mate falls on an odd ply: 5 plies are 3 of its moves.
    record.moves = (game.plies + 1) / 2;
    return record;
}

}  // namespace strength
