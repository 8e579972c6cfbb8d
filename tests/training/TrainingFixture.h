#pragma once

#include <string>

#include "training/TrainingLibrary.h"

// A small library of checked puzzles: a mate in 1 with a second mating move beside the
// solution's, a mate in 2 and a mate in 3 for Black (both from stockfish at depth 18), and a
// won piece.
inline constexpr const char* FixtureText =
    "# id\tFEN\tmoves\trating\tthemes\n"
    "t1\t7k/2p3pp/8/8/8/8/5PPP/RR4K1 b - - 0 1\tc7c6 a1a8\t900\tmateIn1 mate backRankMate "
    "short\n"
    "t2\t8/4k1p1/4prK1/3bp3/P7/1pp5/8/5N2 w - - 4 47\tg6h7 e7f7 h7h8 f6h6\t1400\tmateIn2 mate "
    "short\n"
    "t3\t3k4/3n2p1/3p3p/2p2p1P/1pPp1P2/6b1/qPKNr3/2B5 w - - 2 29\tc2d3 e2e3 d3c2 d4d3 c2d1 "
    "e3e1\t1800\tmateIn3 mate long\n"
    "t4\tr1b1k2r/pp3p1p/1q3p2/3pn3/3N4/PP1Pb1P1/2QNP2P/2R1KB1R w Kkq - 0 15\tc2c8 a8c8\t1200\t"
    "crushing hangingPiece short\n";

inline TrainingLibrary FixtureLibrary() {
    return TrainingLibrary::Parse(FixtureText);
}

// A library of `count` one-move puzzles (all t1's position) rated from `low` in steps.
inline TrainingLibrary RatedLibrary(int count, int low, int step,
                                    const std::string& themes = "fork") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "p" + std::to_string(i) + "\t7k/2p3pp/8/8/8/8/5PPP/RR4K1 b - - 0 1\tc7c6 a1a8\t" +
                std::to_string(low + i * step) + "\t" + (i % 2 == 0 ? themes : "pin") + "\n";
    return TrainingLibrary::Parse(text);
}
