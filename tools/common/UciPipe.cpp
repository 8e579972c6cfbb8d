/*
 * Runs a UCI engine as a child process and talks to it in lines over two pipes. The constructor
 * starts the program and finishes the handshake before it returns; after that a search is a
 * "position" and a "go" line, followed by reading until "bestmove". Calls block while they wait.
 * All reading goes through ReadLine, which clears ok_ when the engine's output ends, and that also
 * ends every waiting loop. Read each search to its "bestmove" before sending the next, or the
 * leftover lines would be taken for the next answer.
 */
#include "UciPipe.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rules/Helper.h"

namespace uci_tools {

std::string UciText(const Move& move) {
    std::string text = Helper::GetAlge(move.from) + Helper::GetAlge(move.to);
    if (move.promotion != 0) text += move.promotion;
    return text;
}

// Directories are tried in PATH order, with /usr/games last. The result is empty when none has the
// program, and the constructor takes an empty name as nothing to start.
std::string UciPipe::FindStockfish() {
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/games";
    std::istringstream stream(dirs);
    for (std::string dir; std::getline(stream, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "stockfish";
        // An unset PATH gives ":/usr/games", whose first piece is empty; without the check it
        // would mean the current folder.
        if (!dir.empty() && std::filesystem::exists(candidate)) return candidate.string();
    }
    return "";
}

UciPipe::UciPipe(const std::string& program, const UciOptions& options) {
    // A program that dies must not take the caller down with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec, so that programs started by other threads hold no end of these pipes.
    int down[2], up[2];
    // In each pair, end 0 is read and end 1 is written.
    if (program.empty() || pipe2(down, O_CLOEXEC) != 0) return;
    if (pipe2(up, O_CLOEXEC) != 0) {
        close(down[0]);
        close(down[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The copies made by dup2 do not inherit close-on-exec, so stdin and stdout stay open in
        // the engine while the original ends close.
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        close(down[1]);
        close(up[0]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent; the parent then sees the output end.
        _exit(127);
    }
    // The parent must drop the engine's ends: while it held up[1] itself, ReadLine would not see
    // end of file after the engine died.
    close(down[0]);
    close(up[1]);
    toEngine_ = fdopen(down[1], "w");
    fromEngine_ = fdopen(up[0], "r");
    if (pid_ < 0 || !toEngine_ || !fromEngine_) return;
    // Set before the handshake, so that a program which ends without answering can clear it
    // through ReadLine.
    ok_ = true;
    Send("uci");
    WaitFor("uciok");
    for (const auto& [name, value] : options) SetOption(name, value);
    WaitReady();
}

// The engine is told to quit and its input closed before the wait, which collects the process. The
// pid_ test matters: waitpid with -1 would wait for any child of the caller.
UciPipe::~UciPipe() {
    if (toEngine_) {
        Send("quit");
        std::fclose(toEngine_);
    }
    if (fromEngine_) std::fclose(fromEngine_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void UciPipe::SetOption(const std::string& name, const std::string& value) {
    Send("setoption name " + name + " value " + value);
}

void UciPipe::NewGame() {
    Send("ucinewgame");
    WaitReady();
}

// An engine answers "readyok" only after handling what was sent before, so this confirms that
// options or a new game have taken effect.
void UciPipe::WaitReady() {
    Send("isready");
    WaitFor("readyok");
}

void UciPipe::Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), toEngine_);
    // Output to a pipe is buffered; without the flush both sides could wait for each other.
    std::fflush(toEngine_);
}

// A last line without a line break is still returned; the call after it reports the end. c is an
// int so that EOF differs from every byte value.
std::optional<std::string> UciPipe::ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(fromEngine_)) != EOF;) {
        if (c == '\n') return line;
        line += static_cast<char>(c);
    }
    if (!line.empty()) return line;
    ok_ = false;
    return std::nullopt;
}

// Matches the start of a line. It also returns when the output ends, so only ok_ tells whether the
// token came.
void UciPipe::WaitFor(const std::string& token) {
    while (const auto line = ReadLine()) {
        if (line->rfind(token, 0) == 0) return;
    }
}

namespace {

// The multipv number and the line of one "info ... pv ..." report; 0 for other reports.
int ParseInfo(const std::string& text, int& depth, AnalysisLine& line) {
    // For example "info depth 12 multipv 2 score cp 35 pv e2e4 e7e5" returns 2 with depth 12,
    // centipawns 35, move e2e4 and both moves in pv. Without a multipv word the line counts as
    // number 1.
    std::istringstream words(text);
    std::string word;
    int multipv = 1;
    bool hasPv = false;
    words >> word;
    if (word != "info") return 0;
    while (words >> word) {
        if (word == "depth") {
            words >> depth;
        } else if (word == "multipv") {
            words >> multipv;
        } else if (word == "score") {
            std::string kind;
            int value = 0;
            words >> kind >> value;
            if (kind == "mate") line.mate = value;
            if (kind == "cp") line.centipawns = value;
        } else if (word == "lowerbound" || word == "upperbound") {
            return 0;  // a bound, not a finished line
        } else if (word == "pv") {
            // The moves run to the end of the report, so the loop stops after them.
            hasPv = static_cast<bool>(words >> line.move);
            line.pv.push_back(line.move);
            while (words >> word) line.pv.push_back(word);
            break;
        }
    }
    return hasPv ? multipv : 0;
}

}  // namespace

// Only sends; the caller must read the answer. A depth or node count of 0 leaves that limit out,
// and if both are given both are sent.
void UciPipe::StartSearch(const std::string& fen, int multiPv, int depth, int64_t nodes) {
    if (multiPv != multiPv_) {
        Send("setoption name MultiPV value " + std::to_string(multiPv));
        multiPv_ = multiPv;
    }
    Send("position fen " + fen);
    std::string go = "go";
    if (depth > 0) go += " depth " + std::to_string(depth);
    if (nodes > 0) go += " nodes " + std::to_string(nodes);
    Send(go);
}

std::vector<AnalysisLine> UciPipe::Analyse(const std::string& fen, int multiPv, int depth,
                                           int64_t nodes) {
    StartSearch(fen, multiPv, depth, nodes);
    // The newest report of each line; a deeper iteration replaces the lines it reaches.
    std::map<int, std::pair<int, AnalysisLine>> newest;
    while (const auto text = ReadLine()) {
        if (text->rfind("bestmove", 0) == 0) break;
        int lineDepth = 0;
        AnalysisLine line;
        if (const int pv = ParseInfo(*text, lineDepth, line)) newest[pv] = {lineDepth, line};
    }
    std::vector<AnalysisLine> lines;
    // The map is ordered by multipv number, so the engine's best line comes first.
    for (const auto& [pv, entry] : newest) lines.push_back(entry.second);
    return lines;
}

// Unlike Analyse, keeps the lines of every depth, as reports[depth][multipv]. A later report for
// the same pair replaces the earlier one.
std::map<int, std::map<int, AnalysisLine>> UciPipe::AnalyseByDepth(const std::string& fen,
                                                                   int multiPv, int depth,
                                                                   int64_t nodes) {
    StartSearch(fen, multiPv, depth, nodes);
    std::map<int, std::map<int, AnalysisLine>> reports;
    while (const auto text = ReadLine()) {
        if (text->rfind("bestmove", 0) == 0) break;
        int lineDepth = 0;
        AnalysisLine line;
        if (const int pv = ParseInfo(*text, lineDepth, line)) reports[lineDepth][pv] = line;
    }
    return reports;
}

// The moves are played from fen, and go is sent as it stands, so it must be a whole "go" command.
std::string UciPipe::BestMove(const std::string& fen, const std::vector<std::string>& moves,
                              const std::string& go) {
    std::string position = "position fen " + fen;
    if (!moves.empty()) position += " moves";
    for (const std::string& move : moves) position += " " + move;
    Send(position);
    Send(go);
    while (const auto text = ReadLine()) {
        if (text->rfind("bestmove ", 0) != 0) continue;
        // In "bestmove e2e4 ponder e7e5" the next space is at 13, so 13 - 9 = 4 characters are
        // taken. With no space the count is huge and substr takes the rest.
        const std::string move = text->substr(9, text->find(' ', 9) - 9);
        // Both texts mean that there is no move. An engine that ended gives "" too; ok_ tells the
        // two apart.
        return move == "0000" || move == "(none)" ? "" : move;
    }
    return "";
}

}  // namespace uci_tools
