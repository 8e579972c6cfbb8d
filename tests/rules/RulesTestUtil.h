/*
 * Lets the rules tests name moves by coordinate text and compare whole game states. Play cuts a
 * line of text into words and has FindMove look up each one among the legal moves by comparing Uci
 * texts, then executes the move found. A Snapshot taken before an operation and one taken after it
 * show whether the operation left the game unchanged.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ChessMng.h"

// Coordinate text of a move as UCI writes it: e2e4, e7e8q, e1g1 for castling.
inline std::string Uci(const Move& move) {
    std::string text = Helper::GetAlge(move.from) + Helper::GetAlge(move.to);
    if (move.promotion != 0) text += move.promotion;
    return text;
}

inline std::vector<std::string> UciList(const std::vector<Move>& moves) {
    std::vector<std::string> texts;
    for (const Move& move : moves) texts.push_back(Uci(move));
    return texts;
}

// The legal move with the given coordinate text; fails the test when there is none.
inline Move FindMove(ChessMng& chess, const std::string& uci) {
    for (const Move& move : chess.GetMove(true, -1)) {
        if (Uci(move) == uci) return move;
    }
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs; the ASSERT macros work only in void functions.
    ADD_FAILURE() << "no legal move " << uci << " in " << chess.GenerateFEN();
    return Move::Empty;
}

// Plays space-separated coordinate moves.
inline void Play(ChessMng& chess, const std::string& moves) {
    size_t start = 0;
    while (start < moves.size()) {
        size_t stop = moves.find(' ', start);
        if (stop == std::string::npos) stop = moves.size();
        // Two spaces in a row give an empty word, which is skipped.
        if (stop > start) {
            const Move move = FindMove(chess, moves.substr(start, stop - start));
            // A failed ASSERT leaves Play only; the calling test goes on.
            ASSERT_TRUE(chess.ExecuteMove(move, true)) << moves.substr(start, stop - start);
        }
        start = stop + 1;
    }
}

// Everything make/unmake must leave as it was.
struct Snapshot {
    std::string fen;
    int64_t hash;
    std::string counts;
    size_t historySize;
    // White's king square at index 0, Black's at index 1.
    int32_t kings[2];

    explicit Snapshot(const ChessMng& chess)
        : fen(chess.GenerateFEN()),
          hash(chess.CurrentHash),
          counts(chess.GetHashDicttoString()),
          historySize(chess.History.size()),
          kings{chess.Kings[0], chess.Kings[1]} {}

    bool operator==(const Snapshot& other) const {
        return fen == other.fen && hash == other.hash && counts == other.counts &&
               historySize == other.historySize && kings[0] == other.kings[0] &&
               kings[1] == other.kings[1];
    }
};

// GoogleTest prints both snapshots through this when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << s.fen << " hash " << s.hash << " counts " << s.counts << " history "
               << s.historySize << " kings " << s.kings[0] << "," << s.kings[1];
}

constexpr const char* kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
