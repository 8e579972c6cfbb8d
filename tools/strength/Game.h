#pragma once

#include <string>
#include <vector>

#include "UciPipe.h"

namespace strength {

// One side of a game: the program and the go command it gets for each move.
struct Side {
    uci_tools::UciPipe* pipe = nullptr;
    std::string go;
};

struct GameRecord {
    double whiteScore = 0.5;  // 1, 0.5 or 0
    std::string end;          // "mate", "stalemate", "repetition", "fifty moves", ...
    int plies = 0;            // plies played after the opening
    bool fault = false;       // a program gave no move or an illegal one, and lost for it
    int finalBalance = 0;     // MaterialBalance of the last position
};

// Plays from the FEN and the opening's coordinate moves (played by the referee, not the
// programs) until the rules end the game or maxPlies more plies are played; then it is
// adjudicated on material: three pawns or more ahead wins, anything less is a draw.
GameRecord PlayGame(const std::string& fen, const std::vector<std::string>& opening, Side white,
                    Side black, int maxPlies);

// Material of White minus Black in pawns (1, 3, 3, 5, 9) for the FEN's placement.
int MaterialBalance(const std::string& fen);

}  // namespace strength
