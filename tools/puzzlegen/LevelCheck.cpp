/*
 * Judges whether a position can serve as a level. The file number fixes both the length of the
 * mate and the fullmove number; CheckLevel tests the text against these and leaves the position
 * itself to CheckPuzzle. That runs the cheap tests first, then the exact solver, then stockfish if
 * one was given. The solver plays moves on the caller's board and takes each one back, so a single
 * ChessMng serves the whole search. Faults are collected as text, and a stage is skipped when the
 * ones before it leave nothing sound to test.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace puzzles {

int LevelPlan::MovesFor(int n) {
    if (n >= 0 && n < 20) return 1;
    if (n >= 20 && n < 42) return 2;
    if (n >= 42 && n < kMapLevels) return 3;
    if (n >= 100 && n < 110) return 1;
    if (n >= 200 && n < 210) return 2;
    return 0;
}

// The game fails the puzzle once Round exceeds the file number after Black's reply, so the
// fullmove number n - N + 1 leaves White N moves; one move needs any value of at least n.
int LevelPlan::FullmoveFor(int n) {
    const int moves = MovesFor(n);
    // File 45 has three moves and gets 43, so White moves in rounds 43, 44 and 45. File 0 gets 1,
    // the lowest fullmove number.
    return moves == 1 ? std::max(1, n) : n - moves + 1;
}

std::vector<int> LevelPlan::FileNumbers() {
    std::vector<int> numbers;
    // The bound is one past the last number MovesFor accepts; a new range above it needs a higher
    // bound here.
    for (int n = 0; n < 210; ++n) {
        if (MovesFor(n) > 0) numbers.push_back(n);
    }
    return numbers;
}

bool MateSolver::ForcesMate(int moves) {
    // One working move is enough for the side to move, while MatesAfter demands an answer to every
    // reply; the two call each other with one move less each time. With no legal move the result
    // is false.
    for (const Move& move : chess_.GetMove(true, -1)) {
        if (MatesAfter(move, moves)) return true;
    }
    return false;
}

bool MateSolver::MatesAfter(const Move& move, int moves) {
    // Every path below reaches the matching UndoMove, so the board is unchanged on return. After
    // the move, Turn is the opponent.
    chess_.ExecuteMove(move, false);
    bool mated;
    // Only a check can end the last move in mate; testing it first skips most replies lists.
    if (moves == 1 && !chess_.CheckKingAttacked(chess_.Turn)) {
        mated = false;
    } else {
        const std::vector<Move> replies = chess_.GetMove(true, -1);
        if (replies.empty()) {
            // No replies means mate if the king is attacked and stalemate if not.
            mated = chess_.CheckKingAttacked(chess_.Turn);
        } else {
            // With no moves left, a remaining reply means there is no mate. Otherwise the search
            // stops at the first reply that escapes.
            mated = moves > 1 && std::all_of(replies.begin(), replies.end(), [&](const Move& r) {
                        chess_.ExecuteMove(r, false);
                        const bool forced = ForcesMate(moves - 1);
                        chess_.UndoMove();
                        return forced;
                    });
        }
    }
    chess_.UndoMove();
    return mated;
}

std::vector<Move> MateSolver::KeyMoves(int moves) {
    std::vector<Move> keys;
    // Does not stop at the first hit, because the caller needs to know whether the key move is the
    // only one. Moves that mate sooner are counted too.
    for (const Move& move : chess_.GetMove(true, -1)) {
        if (MatesAfter(move, moves)) keys.push_back(move);
    }
    return keys;
}

namespace {

// Material a game can reach without artefacts: no second queen, at most two of each minor
// piece and rook, neither side left with a bare king, and no side ahead by more than a queen
// and a rook.
std::string MaterialFault(const ChessMng& chess) {
    std::array<std::array<int, 128>, 2> count{};
    std::array<int, 2> value{};
    for (int index = 0; index < 128; ++index) {
        // The board has 16 columns per rank, of which 8 are real; an index with bit 0x08 or 0x80
        // set lies off the board and is skipped.
        const Piece* piece = (index & 0x88) == 0 ? chess.Board[index] : nullptr;
        if (!piece) continue;
        const int side = piece->Color ? 0 : 1;
        ++count[side][static_cast<unsigned char>(piece->Type)];
        static constexpr std::array<std::pair<char, int>, 5> kValues = {
            {{'p', 1}, {'n', 3}, {'b', 3}, {'r', 5}, {'q', 9}}};
        for (const auto& [type, worth] : kValues) {
            if (piece->Type == type) value[side] += worth;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (count[side]['q'] > 1 || count[side]['r'] > 2 || count[side]['b'] > 2 ||
            count[side]['n'] > 2 || count[side]['p'] > 8) {
            return "promoted material";
        }
        // Kings carry no value: two pawns make 2 and fail, a lone knight makes 3 and passes.
        if (value[side] < 3) return "a side with almost nothing left";
    }
    // 14 is a queen and a rook, 9 + 5; a lead of exactly that still passes.
    if (value[0] - value[1] > 14) return "White is too far ahead";
    return "";
}

void CheckWithStockfish(const std::string& fen, int moves, const std::string& key,
                        uci_tools::UciPipe& stockfish, LevelReport& report) {
    // Starting afresh keeps the verdict from leaning on earlier searches.
    stockfish.NewGame();
    const std::vector<uci_tools::AnalysisLine> lines =
        stockfish.Analyse(fen, 2, 2 * moves + 10, 4000000);
    if (lines.empty()) {
        report.faults.push_back("stockfish gave no analysis");
        return;
    }
    // An empty mate compares unequal to a number, so a plain centipawn score is reported here as
    // well.
    if (lines[0].mate != moves) {
        report.faults.push_back("stockfish's best line is not mate in " + std::to_string(moves));
    } else if (lines[0].move != key) {
        report.faults.push_back("stockfish mates with " + lines[0].move + ", not " + key);
    }
    // A second line that mates in more moves than asked is accepted.
    if (lines.size() > 1 && lines[1].mate && *lines[1].mate > 0 && *lines[1].mate <= moves) {
        report.faults.push_back("stockfish also mates with " + lines[1].move);
    }
}

}  // namespace

LevelReport CheckPuzzle(const std::string& fen, int moves, uci_tools::UciPipe* stockfish) {
    LevelReport report;
    ChessMng chess;
    if (!chess.GameStart(fen)) {
        report.faults.push_back("the rules refuse the position");
        return report;
    }
    if (!chess.Turn) report.faults.push_back("Black to move");
    if (chess.CheckMate()) report.faults.push_back("already mate");
    // With a single legal move there would be nothing to find.
    if (chess.GetMove(true, -1).size() < 2) report.faults.push_back("fewer than two legal moves");
    // With White to move, Black's king in check could not arise in a legal game.
    if (chess.CheckKingAttacked(false)) report.faults.push_back("Black's king is in check");
    if (const std::string fault = MaterialFault(chess); !fault.empty()) {
        report.faults.push_back(fault);
    }
    // The solver works for whichever side is to move, so the search makes sense only once the
    // tests above have passed.
    if (!report.faults.empty()) return report;

    MateSolver solver(chess);
    // ForcesMate means "within", so one call with moves - 1 covers all the shorter mates.
    if (moves > 1 && solver.ForcesMate(moves - 1)) {
        report.faults.push_back("mate in fewer than " + std::to_string(moves) + " moves");
    }
    const std::vector<Move> keys = solver.KeyMoves(moves);
    // Zero keys means no forced mate, two or more means several solutions; keyMove stays empty in
    // both cases.
    if (keys.size() != 1) {
        report.faults.push_back(std::to_string(keys.size()) + " first moves force mate in " +
                                std::to_string(moves));
        return report;
    }
    report.keyMove = uci_tools::UciText(keys[0]);
    if (stockfish) CheckWithStockfish(fen, moves, report.keyMove, *stockfish, report);
    return report;
}

LevelReport CheckLevel(int fileNumber, const std::string& text, uci_tools::UciPipe* stockfish) {
    const int moves = LevelPlan::MovesFor(fileNumber);
    if (moves == 0) return {{"no level has file number " + std::to_string(fileNumber)}, ""};
    ChessMng chess;
    if (!chess.GameStart(text)) return {{"the rules refuse the text"}, ""};
    LevelReport report;
    // The text is compared after a round trip through the rules engine, so a mere difference in
    // spacing counts as a fault.
    if (chess.GenerateFEN() != text) {
        report.faults.push_back("not written as the game writes FEN: \"" + chess.GenerateFEN() +
                                "\"");
    }
    // File 105 is a mate in 1 and accepts 105 or more; file 45 needs exactly 43, since a lower
    // number would grant extra moves and a higher one too few.
    const bool limitOk =
        moves == 1 ? chess.Round >= fileNumber : chess.Round == LevelPlan::FullmoveFor(fileNumber);
    if (!limitOk) {
        report.faults.push_back("fullmove number " + std::to_string(chess.Round) + ", needs " +
                                std::to_string(LevelPlan::FullmoveFor(fileNumber)));
    }
    // Runs even when the text or the number is at fault, so one report covers both.
    LevelReport puzzle = CheckPuzzle(text, moves, stockfish);
    report.faults.insert(report.faults.end(), puzzle.faults.begin(), puzzle.faults.end());
    report.keyMove = puzzle.keyMove;
    return report;
}

}  // namespace puzzles
