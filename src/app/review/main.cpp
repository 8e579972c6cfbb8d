// chess-review FILE.pgn: the review the games history shows, one line per move,
//   ply<TAB>SAN<TAB>class<TAB>score     (score after the move, centipawns from White's side,
//                                       or #N / #-N: White / Black mates in N)
// then "White<TAB>accuracy<TAB>N.N" and the same for Black. Who reviewed and the opening's
// name go to stderr. Exit status 1 when the file is no game that replays.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ai/GameReview.h"
#include "ai/OpeningTable.h"
#include "ai/ReviewAccuracy.h"
#include "history/PgnRecord.h"
#include "platform/base/Log.h"

namespace {

const char* ClassName(MoveClass kind) {
    static const char* names[] = {"Best", "Good", "Inaccuracy", "Mistake", "Blunder"};
    return names[static_cast<int>(kind)];
}

std::string ScoreText(const PositionScore& score) {
    if (!score.mate) return std::to_string(score.centipawns);
    // A position already mated reads #0 for the side that mated.
    const bool whiteWins = score.mateIn != 0 ? score.mateIn > 0 : score.white > 0;
    const int moves = score.mateIn < 0 ? -score.mateIn : score.mateIn;
    return std::string("#") + (whiteWins ? "" : "-") + std::to_string(moves);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: chess-review FILE.pgn\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<PgnRecord> record = file ? PgnRecord::Parse(text.str()) : std::nullopt;
    const std::optional<PgnRecord::Line> line = record ? record->Replay() : std::nullopt;
    if (!line) {
        std::fprintf(stderr, "chess-review: %s is no game that replays\n", argv[1]);
        return 1;
    }
    GameReview review(line->fens, line->moves);
    review.Start();
    while (review.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<PositionScore>& scores = review.Scores();
    for (size_t ply = 0; ply < line->moves.size(); ++ply) {
        const std::optional<MoveClass> kind = review.ClassOf(static_cast<int>(ply));
        std::printf("%zu\t%s\t%s\t%s\n", ply + 1, record->san[ply].c_str(),
                    kind ? ClassName(*kind) : "?", ScoreText(scores[ply + 1]).c_str());
    }
    const auto sides = ReviewAccuracy::Sides(review, line->moves);
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? "White" : "Black";
        if (sides[side])
            std::printf("%s\taccuracy\t%.1f\n", name, *sides[side]);
        else
            std::printf("%s\taccuracy\t-\n", name);
    }
    const std::optional<OpeningTable::Opening> opening = OpeningTable::Shipped().Find(record->san);
    std::fprintf(
        stderr, "reviewed by %s; opening: %s\n",
        review.ReviewedBy() == Reviewer::Stockfish
            ? ("Stockfish, depth " + std::to_string(GameReview::StockfishDepth) + " a position")
                  .c_str()
            : "the own search (no Stockfish)",
        opening ? (opening->eco + " " + opening->name).c_str() : "-");
    return 0;
}
