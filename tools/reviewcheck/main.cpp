// reviewcheck [GAMES [DEPTH [JOBS]]]: plays GAMES games of mixed quality (Stockfish at skill
// levels from 0 to 20, a few thousand nodes a move, different for each side and game), reviews
// each the way the game does, and compares every move's class with the class Stockfish gives
// at DEPTH (18) on the same positions. Prints the agreement, the table of classes against each
// other and every blunder the review missed.
// Defaults: 20 games, depth 18, 4 jobs (each job runs one reference Stockfish and a review).
// At the review's own depth every class must agree: that checks the review's several processes
// score each position as one lone search does; a deeper DEPTH shows how far the review is from it.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "UciPipe.h"
#include "ai/GameReview.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"

namespace {

struct PlayedGame {
    std::vector<std::string> fens;  // before each move, then the last position
    std::vector<Move> moves;
    std::vector<std::string> san;
};

PlayedGame Play(int game, const std::string& program) {
    uci_tools::UciPipe stockfish(program, uci_tools::RepeatableStockfish);
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    PlayedGame played;
    const int skills[2] = {(game * 7 + 3) % 21, (game * 11 + 13) % 21};
    for (int ply = 0; ply < 80; ++ply) {
        const std::string fen = chess.GenerateFEN();
        const std::vector<Move> legal = chess.GetMove(true, -1);
        if (legal.empty() || chess.ThreefoldRepeat()) break;
        stockfish.SetOption("Skill Level", std::to_string(skills[ply % 2]));
        const std::string text = stockfish.BestMove(fen, {}, "go nodes 3000");
        const Move* chosen = nullptr;
        for (const Move& move : legal)
            if (uci_tools::UciText(move) == text) chosen = &move;
        if (!chosen) break;
        played.fens.push_back(fen);
        played.san.push_back(Pgn::San(chess, *chosen));
        played.moves.push_back(*chosen);
        chess.ExecuteMove(*chosen, true);
    }
    played.fens.push_back(chess.GenerateFEN());
    return played;
}

const char* Name(MoveClass kind) {
    static const char* names[] = {"Best", "Good", "Inaccuracy", "Mistake", "Blunder"};
    return names[static_cast<int>(kind)];
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 20;
    const int depth = argc > 2 ? std::atoi(argv[2]) : 18;
    const int jobs = argc > 3 ? std::atoi(argv[3]) : 4;
    const std::string program = uci_tools::UciPipe::FindStockfish();
    if (program.empty()) {
        std::fprintf(stderr, "reviewcheck: no stockfish\n");
        return 1;
    }
    std::atomic<int> next{0};
    std::mutex printing;
    int moves = 0, same = 0, missedBlunders = 0, blunders = 0;
    int confusion[5][5] = {};  // [depth's class][review's class]
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        threads.emplace_back([&] {
            for (int game; (game = next++) < games;) {
                const PlayedGame played = Play(game, program);
                GameReview review(played.fens, played.moves, Reviewer::Stockfish);
                review.Start();
                while (review.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                uci_tools::UciPipe deep(program, uci_tools::RepeatableStockfish);
                ChessMng board;
                std::vector<PositionScore> reference;
                for (const std::string& fen : played.fens)
                    reference.push_back(GameReview::Analyse(deep, board, fen, nullptr, depth)
                                            .value_or(PositionScore{}));
                int gameSame = 0;
                std::string report;
                std::vector<std::pair<MoveClass, MoveClass>> pairs;
                for (size_t ply = 0; ply < played.moves.size(); ++ply) {
                    const Move& move = played.moves[ply];
                    const MoveClass ours = *review.ClassOf(static_cast<int>(ply));
                    const MoveClass theirs = GameReview::Classify(
                        GameReview::Loss(reference[ply], reference[ply + 1], move.color),
                        move == reference[ply].best);
                    gameSame += ours == theirs;
                    pairs.push_back({theirs, ours});
                    if (theirs == MoveClass::Blunder && ours != MoveClass::Blunder)
                        report += "  missed blunder: game " + std::to_string(game + 1) + " ply " +
                                  std::to_string(ply + 1) + " " + played.san[ply] +
                                  " (review: " + Name(ours) + ")\n";
                }
                const std::lock_guard lock(printing);
                moves += static_cast<int>(played.moves.size());
                for (const auto& [theirs, ours] : pairs)
                    ++confusion[static_cast<int>(theirs)][static_cast<int>(ours)];
                same += gameSame;
                for (size_t ply = 0; ply < played.moves.size(); ++ply) {
                    const Move& move = played.moves[ply];
                    if (GameReview::Classify(
                            GameReview::Loss(reference[ply], reference[ply + 1], move.color),
                            move == reference[ply].best) == MoveClass::Blunder)
                        ++blunders;
                }
                for (size_t at = 0; (at = report.find("missed", at)) != std::string::npos; ++at)
                    ++missedBlunders;
                std::fprintf(stderr, "game %d: %zu moves, %d agree\n%s", game + 1,
                             played.moves.size(), gameSame, report.c_str());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::printf(
        "%d games, %d moves: classes agree on %d (%.1f%%) with Stockfish at depth %d; "
        "%d blunders there, %d missed by the review (its depth: %d)\n",
        games, moves, same, moves ? 100.0 * same / moves : 0.0, depth, blunders, missedBlunders,
        GameReview::StockfishDepth);
    std::printf("rows: depth %d's class, columns: the review's\n%-11s", depth, "");
    for (int k = 0; k < 5; ++k) std::printf("%11s", Name(static_cast<MoveClass>(k)));
    std::printf("\n");
    for (int r = 0; r < 5; ++r) {
        std::printf("%-11s", Name(static_cast<MoveClass>(r)));
        for (int k = 0; k < 5; ++k) std::printf("%11d", confusion[r][k]);
        std::printf("\n");
    }
    return missedBlunders == 0 ? 0 : 1;
}
