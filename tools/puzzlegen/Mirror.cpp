/*
 * Turns a position around so that the side to move is White. A Black-to-move FEN has its ranks
 * reversed and its colours swapped in the placement, castling and en passant fields; the result
 * then passes through the rules engine, which writes it in the game's own form. The first four FEN
 * fields must be present.
 */
#include "Mirror.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "rules/ChessMng.h"

namespace puzzles {

namespace {

char SwapCase(char c) {
    // Digits have no case, so counts of empty squares pass through unchanged.
    return std::isupper(static_cast<unsigned char>(c))
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
               : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string MirrorPlacement(const std::string& placement) {
    std::vector<std::string> ranks;
    std::istringstream stream(placement);
    for (std::string rank; std::getline(stream, rank, '/');) ranks.push_back(rank);
    std::string mirrored;
    // Only the order of the ranks is reversed; the files stay as they are, so kingside remains
    // kingside.
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank) {
        if (!mirrored.empty()) mirrored += '/';
        for (const char c : *rank) mirrored += SwapCase(c);
    }
    return mirrored;
}

std::string MirrorCastling(const std::string& castling) {
    if (castling == "-") return castling;
    std::string white, black;
    for (const char c : castling) {
        if (std::islower(static_cast<unsigned char>(c)))
            white += SwapCase(c);
        else
            black += SwapCase(c);
    }
    // White's rights come first in a FEN: "Kq" becomes "Qk".
    return white + black;
}

}  // namespace

std::string WhiteToMove(const std::string& fen) {
    std::istringstream fields(fen);
    std::string placement, side, castling, enPassant;
    fields >> placement >> side >> castling >> enPassant;
    if (side == "b") {
        placement = MirrorPlacement(placement);
        castling = MirrorCastling(castling);
        // The rank is reflected and the file kept: e3 becomes e6, as '1' + '8' - '3' is '6'.
        if (enPassant != "-") enPassant[1] = static_cast<char>('1' + '8' - enPassant[1]);
    }
    ChessMng chess;
    chess.GameStart(placement + " w " + castling + " " + enPassant + " 0 1");
    return chess.GenerateFEN();
}

}  // namespace puzzles
