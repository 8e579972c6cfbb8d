#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/FenFault.h"

// The six fields of a FEN text, checked before any of it reaches a position.
struct FenFields {
    std::vector<std::pair<int32_t, char>> pieces;  // board index and FEN letter, in scan order
    bool turn = true;
    bool wKingsideCastle = false;
    bool wQueensideCastle = false;
    bool bKingsideCastle = false;
    bool bQueensideCastle = false;
    int32_t enPassant = -1;
    int32_t halfRound = 0;
    int32_t round = 1;
};

// Reads FEN text and refuses what would build a broken position: bad syntax, anything but one king
// a side, kings side by side, a pawn on a back rank, the side not to move in check, castling
// rights or an en-passant square that the pieces contradict (make/unmake and the incremental hash
// rely on both), and move counters no game reaches (so none can overflow).
class FenReader {
public:
    // Under the 75-move rule no game passes these; far below any overflow after a search's line.
    static constexpr int32_t MaxHalfMoveClock = 150;
    static constexpr int32_t MaxFullMoveNumber = 9000;

    // On failure returns false and names the fault; out is then unspecified.
    static bool Read(const std::string& fen, const std::map<std::string, int32_t>& squares,
                     FenFields& out, std::string& fault);
    static bool Read(const std::string& fen, const std::map<std::string, int32_t>& squares,
                     FenFields& out, FenFault& fault);

private:
    static bool ReadPlacement(const std::string& field, FenFields& out, FenFault& fault);
    static bool ReadCounter(const std::string& field, const char* name, int32_t limit,
                            int32_t& value, FenFault& fault);
    static bool CheckPlacement(const FenFields& fields, FenFault& fault);
    static bool CheckKingsAndRights(const FenFields& fields, FenFault& fault);
    static bool CheckEnPassant(const FenFields& fields, FenFault& fault);
};
