#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "rules/Move.h"

namespace uci_tools {

// One line of an analysis: the first move and its score from the mover's side.
struct AnalysisLine {
    std::string move;             // coordinate text, "e2e4"
    std::optional<int> mate;      // moves to mate; negative when the mover gets mated
    int centipawns = 0;           // meaningful when mate is empty
    std::vector<std::string> pv;  // the whole line, move first
};

using UciOptions = std::vector<std::pair<std::string, std::string>>;

// One thread and a fixed hash keep every stockfish search repeatable.
inline const UciOptions RepeatableStockfish = {{"Threads", "1"}, {"Hash", "32"}};

// The coordinate text of a move, "e7e8q".
std::string UciText(const Move& move);

// A UCI program (stockfish, or this game's chess-uci) spoken to through a pair of pipes.
class UciPipe {
public:
    // Empty when no stockfish program is found (PATH, then /usr/games).
    static std::string FindStockfish();

    // Starts the program, sets the options and waits until it is ready.
    UciPipe(const std::string& program, const UciOptions& options);
    ~UciPipe();
    UciPipe(const UciPipe&) = delete;
    UciPipe& operator=(const UciPipe&) = delete;

    bool ok() const { return ok_; }
    void SetOption(const std::string& name, const std::string& value);
    void NewGame();
    // The lines of the deepest finished iteration, best first. A depth or node bound of 0 means
    // none; both may be given.
    std::vector<AnalysisLine> Analyse(const std::string& fen, int multiPv, int depth,
                                      int64_t nodes);
    // The same search, keeping every iteration: depth -> multipv number -> the line reported.
    // A line an unfinished iteration did not reach is reported one depth lower.
    std::map<int, std::map<int, AnalysisLine>> AnalyseByDepth(const std::string& fen, int multiPv,
                                                              int depth, int64_t nodes);
    // The move the program plays after "position fen <fen> moves <moves>" and the go command
    // ("go movetime 100"); empty when it died or gave none.
    std::string BestMove(const std::string& fen, const std::vector<std::string>& moves,
                         const std::string& go);

private:
    void Send(const std::string& line);
    std::optional<std::string> ReadLine();
    void WaitFor(const std::string& token);
    void WaitReady();
    void StartSearch(const std::string& fen, int multiPv, int depth, int64_t nodes);

    pid_t pid_ = -1;
    FILE* toEngine_ = nullptr;
    FILE* fromEngine_ = nullptr;
    bool ok_ = false;
    int multiPv_ = 0;
};

}  // namespace uci_tools
