#include "UciPipe.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace puzzles {

std::string Stockfish::Find() {
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/games";
    std::istringstream stream(dirs);
    for (std::string dir; std::getline(stream, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "stockfish";
        if (!dir.empty() && std::filesystem::exists(candidate)) return candidate.string();
    }
    return "";
}

Stockfish::Stockfish(const std::string& program) {
    int down[2], up[2];
    if (program.empty() || pipe(down) != 0) return;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        close(down[1]);
        close(up[0]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(down[0]);
    close(up[1]);
    toEngine_ = fdopen(down[1], "w");
    fromEngine_ = fdopen(up[0], "r");
    if (pid_ < 0 || !toEngine_ || !fromEngine_) return;
    Send("uci");
    WaitFor("uciok");
    // One thread and a fixed hash keep every search repeatable.
    Send("setoption name Threads value 1");
    Send("setoption name Hash value 32");
    Send("isready");
    WaitFor("readyok");
    ok_ = !std::feof(fromEngine_);
}

Stockfish::~Stockfish() {
    if (toEngine_) {
        Send("quit");
        std::fclose(toEngine_);
    }
    if (fromEngine_) std::fclose(fromEngine_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void Stockfish::NewGame() {
    Send("ucinewgame");
    Send("isready");
    WaitFor("readyok");
}

void Stockfish::Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), toEngine_);
    std::fflush(toEngine_);
}

std::optional<std::string> Stockfish::ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(fromEngine_)) != EOF;) {
        if (c == '\n') return line;
        line += static_cast<char>(c);
    }
    if (!line.empty()) return line;
    ok_ = false;
    return std::nullopt;
}

void Stockfish::WaitFor(const std::string& token) {
    while (const auto line = ReadLine()) {
        if (line->rfind(token, 0) == 0) return;
    }
}

namespace {

// The multipv number and the line of one "info ... pv ..." report; 0 for other reports.
int ParseInfo(const std::string& text, int& depth, AnalysisLine& line) {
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
            hasPv = static_cast<bool>(words >> line.move);
            break;
        }
    }
    return hasPv ? multipv : 0;
}

}  // namespace

std::vector<AnalysisLine> Stockfish::Analyse(const std::string& fen, int multiPv, int depth,
                                             int64_t nodes) {
    if (multiPv != multiPv_) {
        Send("setoption name MultiPV value " + std::to_string(multiPv));
        multiPv_ = multiPv;
    }
    Send("position fen " + fen);
    std::string go = "go";
    if (depth > 0) go += " depth " + std::to_string(depth);
    if (nodes > 0) go += " nodes " + std::to_string(nodes);
    Send(go);
    // The newest report of each line; a deeper iteration replaces the lines it reaches.
    std::map<int, std::pair<int, AnalysisLine>> newest;
    while (const auto text = ReadLine()) {
        if (text->rfind("bestmove", 0) == 0) break;
        int lineDepth = 0;
        AnalysisLine line;
        if (const int pv = ParseInfo(*text, lineDepth, line)) newest[pv] = {lineDepth, line};
    }
    std::vector<AnalysisLine> lines;
    for (const auto& [pv, entry] : newest) lines.push_back(entry.second);
    return lines;
}

}  // namespace puzzles
