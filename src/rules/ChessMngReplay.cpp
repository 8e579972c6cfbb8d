// Rebuilding a game from its history: the check that a stored game can be played on.
#include <cstring>
#include <exception>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

// A rank*16+file index has bit 3 set when the file runs past h and bit 7 set past the eighth rank,
// so 0x78 is refused although it is below 128.
bool OnBoard(int32_t index) {
    return index >= 0 && index < 128 && (index & 0x88) == 0;
}

// strchr also finds the terminating zero of the string, so a zero letter has to be turned away
// first.
bool LetterIn(char letter, const char* allowed) {
    return letter != 0 && std::strchr(allowed, letter) != nullptr;
}

// A record whose squares or letters no position has would make the undo reach outside the board.
bool Sane(const HistoryMove& record) {
    const Move& m = record.move;
    return OnBoard(m.from) && OnBoard(m.to) && OnBoard(record.kings[0]) &&
           OnBoard(record.kings[1]) && (record.EnPassant == -1 || OnBoard(record.EnPassant)) &&
           m.moveType > 0 && m.moveType < 128 && LetterIn(m.Piece, "pnbrqk") &&
           (m.CapturePiece == 0 || LetterIn(m.CapturePiece, "pnbrqk")) &&
           (m.promotion == 0 || LetterIn(m.promotion, "nbrq"));
}

}  // namespace

// Takes every move back, then plays them again from the oldest on, each only if the move generator
// offers it. beforeEach sees the position before its move and afterEach the one after it. On false
// nothing is restored: the position stays where the replay stopped.
bool ChessMng::ReplayHistory(const std::function<void(const Move&)>& afterEach,
                             const std::function<void(const Move&)>& beforeEach) {
    const std::string fen = GenerateFEN();
    std::vector<Move> moves;
    moves.reserve(History.size());
    try {
        // The whole history is checked before the first undo, so a refused record returns with no
        // move taken back.
        for (const HistoryMove& record : History) {
            if (!Sane(record)) {
                platform::Log::error("The stored move " + record.move.ToString() +
                                     " names no real square or piece");
                return false;
            }
        }
        while (!History.empty()) moves.push_back(UndoMove());
    } catch (const std::exception& e) {
        platform::Log::error(std::string("The stored moves cannot be taken back: ") + e.what());
        return false;
    }
    // UndoMove handed the moves over newest first, so the reverse walk plays them in game order.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const Move* legal = nullptr;
        // legal points into this vector, which therefore has to live until both callbacks and the
        // make are done.
        const std::vector<Move> candidates = GetMove(true, it->from);
        for (const Move& candidate : candidates)
            if (candidate == *it && candidate.moveType == it->moveType && candidate.color == Turn)
                legal = &candidate;
        if (!legal) {
            platform::Log::error("The stored move " + it->ToString() + " is not legal in \"" +
                                 GenerateFEN() + "\"");
            return false;
        }
        if (beforeEach) beforeEach(*legal);
        ExecuteMove(*legal, false);
        if (afterEach) afterEach(*legal);
    }
    // Moves can all be legal and still end in another state, such as different counters, so the
    // result is compared with the text taken before the first undo.
    if (GenerateFEN() != fen) {
        platform::Log::error("The stored moves lead to \"" + GenerateFEN() + "\", not to \"" + fen +
                             "\"");
        return false;
    }
    return true;
}
