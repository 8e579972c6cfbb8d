#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/UciTransport.h"
#include "rules/Move.h"

namespace engine {

// One line of an analysis: the first move and its score from the mover's side.
struct AnalysisLine {
    std::string move;             // coordinate text, "e2e4"
    std::optional<int> mate;      // moves to mate; negative when the mover gets mated
    int centipawns = 0;           // meaningful when mate is empty
    std::vector<std::string> pv;  // the whole line, `move` first
};

using UciOptions = std::vector<std::pair<std::string, std::string>>;

// One thread and a fixed hash keep every stockfish search repeatable.
inline const UciOptions RepeatableStockfish = {{"Threads", "1"}, {"Hash", "32"}};

// The coordinate text of a move, "e7e8q".
std::string UciText(const Move& move);

// A UCI program (stockfish, or this game's chess-uci): a child process on the desktop, a Web
// Worker in the browser. One thread drives it; a search may be cut short through the `cancel`
// flag of BestMove.
class UciPipe {
public:
    // The stockfish program to use, or empty when there is none. On the desktop CHESS_STOCKFISH
    // when it names an executable file (or none at all for "none"), else `stockfish` on PATH,
    // else /usr/games/stockfish; in the browser the site's engine worker, unless it could not
    // be fetched lately.
    static std::string FindStockfish();

    // How long `uci` and `isready` may take to be answered before the program is given up on.
    static constexpr int AnswerTimeoutMs = 20000;

    // Starts the program, sets the options and waits until it is ready. Once `cancel` is set the
    // wait ends and the pipe is not ok (the browser's first start fetches the engine: a screen
    // left meanwhile need not wait for it).
    UciPipe(const std::string& program, const UciOptions& options,
            const std::atomic<bool>* cancel = nullptr);
    ~UciPipe();
    UciPipe(const UciPipe&) = delete;
    UciPipe& operator=(const UciPipe&) = delete;

    // False once the program could not start or has died.
    bool ok() const { return ok_; }
    void SetOption(const std::string& name, const std::string& value);
    void NewGame();
    // The lines of each iteration as they come, best first, with the iteration's depth.
    using Progress = std::function<void(int depth, const std::vector<AnalysisLine>& lines)>;
    // The lines of the deepest finished iteration, best first. A depth or node bound of 0 means
    // none; both may be given. Once `cancel` is set the search stops and nothing is returned.
    std::vector<AnalysisLine> Analyse(const std::string& fen, int multiPv, int depth, int64_t nodes,
                                      const std::atomic<bool>* cancel = nullptr,
                                      const Progress& progress = {});
    // The same search, keeping every iteration: depth -> multipv number -> the line reported.
    // A line an unfinished iteration did not reach is reported one depth lower.
    std::map<int, std::map<int, AnalysisLine>> AnalyseByDepth(const std::string& fen, int multiPv,
                                                              int depth, int64_t nodes);
    // The move the program plays after "position fen <fen> moves <moves>" and the go command
    // ("go movetime 100"); empty when it died or gave none. Past `stopAfterMs` (0: never) or
    // once `cancel` is set the search is stopped; a cancelled search returns empty.
    std::string BestMove(const std::string& fen, const std::vector<std::string>& moves,
                         const std::string& go, int stopAfterMs = 0,
                         const std::atomic<bool>* cancel = nullptr);

private:
    struct SearchEnd {
        std::string bestmove;  // the text after "bestmove"; empty when the program died
        bool cancelled = false;
    };
    // Sends `go` and reads up to its bestmove, handing every other line to `info`.
    SearchEnd Search(const std::string& go, int stopAfterMs, const std::atomic<bool>* cancel,
                     const std::function<void(const std::string&)>& info);
    // Sets the lines wanted and the position; the go command of those bounds.
    std::string Prepare(const std::string& fen, int multiPv, int depth, int64_t nodes);
    void Send(const std::string& line);
    // The next line; empty after `waitMs` (-1: no limit) without one, or when the program died.
    std::optional<std::string> ReadLine(int waitMs = -1);
    // Not ok after AnswerTimeoutMs without a line, or once `cancel` is set.
    void WaitFor(const std::string& token, const std::atomic<bool>* cancel = nullptr);
    void WaitReady(const std::atomic<bool>* cancel = nullptr);

    std::unique_ptr<UciTransport> transport_;
    std::string pending_;  // read but not yet handed out
    bool ok_ = false;
    bool timedOut_ = false;
    int multiPv_ = 0;
};

}  // namespace engine
