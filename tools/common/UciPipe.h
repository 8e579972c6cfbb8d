#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace puzzles {

// One line of a stockfish analysis: the first move and its score from the mover's side.
struct AnalysisLine {
    std::string move;         // coordinate text, "e2e4"
    std::optional<int> mate;  // moves to mate; negative when the mover gets mated
    int centipawns = 0;       // meaningful when mate is empty
};

// A stockfish process spoken to over UCI through a pair of pipes.
class Stockfish {
public:
    // Empty when no stockfish program is found (PATH, then /usr/games).
    static std::string Find();

    explicit Stockfish(const std::string& program);
    ~Stockfish();
    Stockfish(const Stockfish&) = delete;
    Stockfish& operator=(const Stockfish&) = delete;

    bool ok() const { return ok_; }
    void NewGame();
    // The lines of the deepest finished iteration, best first. A depth or node bound of 0 means
    // none; both may be given.
    std::vector<AnalysisLine> Analyse(const std::string& fen, int multiPv, int depth,
                                      int64_t nodes);

private:
    void Send(const std::string& line);
    std::optional<std::string> ReadLine();
    void WaitFor(const std::string& token);

    pid_t pid_ = -1;
    FILE* toEngine_ = nullptr;
    FILE* fromEngine_ = nullptr;
    bool ok_ = false;
    int multiPv_ = 0;
};

}  // namespace puzzles
