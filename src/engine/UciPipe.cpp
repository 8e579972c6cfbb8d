/*
 * Speaks UCI with a chess program, one text line at a time, over a UciTransport. The constructor
 * does the handshake and sends the options. A search then sends a position and a go command and
 * reads until the "bestmove" line, while "info" lines are parsed into AnalysisLine records.
 * ReadLine cuts the transport's output into lines through pending_, and ok_ and timedOut_ tell its
 * callers why no line came. Once ok_ turns false it stays false, which ends the reading loops.
 * Calls block, and a search reads its own bestmove before the next one starts, so answers can't be
 * mixed up.
 */
#include "engine/UciPipe.h"

#include <chrono>
#include <map>
#include <sstream>

#include "platform/base/Log.h"
#include "rules/Helper.h"

namespace engine {

std::string UciText(const Move& move) {
    std::string text = Helper::GetAlge(move.from) + Helper::GetAlge(move.to);
    // Zero means no promotion and has to be skipped, or a NUL character would end up in the
    // command text.
    if (move.promotion != 0) text += move.promotion;
    return text;
}

std::string UciPipe::FindStockfish() {
    return UciTransport::FindStockfish();
}

UciPipe::UciPipe(const std::string& program, const UciOptions& options,
                 const std::atomic<bool>* cancel)
    : transport_(program.empty() ? nullptr : UciTransport::Start(program)) {
    // Without a transport ok_ stays false: Send then does nothing and a search returns empty at
    // once.
    if (!transport_) return;
    // Set before the first exchange, because WaitFor and ReadLine only loop while it is true.
    ok_ = true;
    Send("uci");
    WaitFor("uciok", cancel);
    for (const auto& [name, value] : options) SetOption(name, value);
    // Asked after the options, so the "readyok" also shows that the program has worked through
    // them.
    WaitReady(cancel);
}

UciPipe::~UciPipe() {
    if (transport_) Send("quit");
}

void UciPipe::SetOption(const std::string& name, const std::string& value) {
    Send("setoption name " + name + " value " + value);
}

void UciPipe::NewGame() {
    Send("ucinewgame");
    WaitReady();
}

void UciPipe::WaitReady(const std::atomic<bool>* cancel) {
    Send("isready");
    WaitFor("readyok", cancel);
}

void UciPipe::Send(const std::string& line) {
    if (transport_ && !transport_->Write(line + "\n")) ok_ = false;
}

std::optional<std::string> UciPipe::ReadLine(int waitMs) {
    // Cleared on each call, so after an empty return it tells a mere timeout (true) from a program
    // that is gone (false).
    timedOut_ = false;
    while (ok_) {
        // Buffered text is served first, since one read may bring several lines or only part of
        // one. A partial line stays in pending_ until its newline arrives.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const UciTransport::Read read = transport_->ReadSome(pending_, waitMs);
        if (read == UciTransport::Read::Timeout) {
            timedOut_ = true;
            return std::nullopt;
        }
        if (read == UciTransport::Read::Closed) ok_ = false;
    }
    // The program is gone: text left without a newline is handed out once as the last line, and
    // the call after that returns empty.
    if (pending_.empty()) return std::nullopt;
    std::string line;
    line.swap(pending_);
    return line;
}

void UciPipe::WaitFor(const std::string& token, const std::atomic<bool>* cancel) {
    // A program that never answers is given up on rather than waited for without end; a cancel
    // is looked at every few milliseconds.
    const int slice = cancel ? 5 : AnswerTimeoutMs;
    // `quiet` adds up the waits since the last line, and any line resets it. With a cancel flag,
    // 4000 silent waits of 5 ms reach the 20000 ms limit; without one, a single wait does.
    for (int quiet = 0; ok_;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            ok_ = false;
            return;
        }
        const auto line = ReadLine(slice);
        if (line && line->rfind(token, 0) == 0) return;
        if (!line && !timedOut_) return;  // the program died
        quiet = line ? 0 : quiet + slice;
        if (quiet >= AnswerTimeoutMs) {
            platform::Log::warning("UCI program: no \"" + token + "\" within " +
                                   std::to_string(AnswerTimeoutMs / 1000) + " s; not used");
            ok_ = false;
        }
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
            // "score mate -3" sets mate to -3 and leaves centipawns at 0; "score cp 35" sets only
            // centipawns.
            if (kind == "mate") line.mate = value;
            if (kind == "cp") line.centipawns = value;
        } else if (word == "lowerbound" || word == "upperbound") {
            return 0;  // a bound, not a finished line
        } else if (word == "pv") {
            // The moves run to the end of the line, so "pv" has to be the last keyword handled. A
            // "pv" without a move makes the report count as none.
            hasPv = static_cast<bool>(words >> line.move);
            line.pv.push_back(line.move);
            for (std::string move; words >> move;) line.pv.push_back(move);
            break;
        }
    }
    return hasPv ? multipv : 0;
}

}  // namespace

UciPipe::SearchEnd UciPipe::Search(const std::string& go, int stopAfterMs,
                                   const std::atomic<bool>* cancel,
                                   const std::function<void(const std::string&)>& info) {
    using Clock = std::chrono::steady_clock;
    Send(go);
    const auto deadline = Clock::now() + std::chrono::milliseconds(stopAfterMs);
    SearchEnd end;
    bool stopped = false;
    // Short waits, so a cancel or the deadline is seen within a few milliseconds.
    const int slice = (cancel || stopAfterMs > 0) ? 5 : -1;
    while (ok_) {
        const auto text = ReadLine(slice);
        if (!text) {
            if (!timedOut_) break;
            // The flag is kept once seen, so the result stays cancelled even if the caller clears
            // it before the bestmove arrives.
            end.cancelled = end.cancelled || (cancel && cancel->load(std::memory_order_relaxed));
            if (!stopped && (end.cancelled || (stopAfterMs > 0 && Clock::now() >= deadline))) {
                // Sent once only. Reading goes on afterwards, because the program still answers
                // "stop" with a bestmove, which the next search would otherwise take for its own.
                Send("stop");
                stopped = true;
            }
            continue;
        }
        if (text->rfind("bestmove ", 0) == 0) {
            // "bestmove e2e4 ponder e7e5" has its next space at 13, so 13 - 9 = 4 characters are
            // taken. Without a ponder move find gives npos, and the huge count is cut at the end
            // of the text.
            end.bestmove = text->substr(9, text->find(' ', 9) - 9);
            return end;
        }
        if (info) info(*text);
    }
    return end;
}

std::string UciPipe::Prepare(const std::string& fen, int multiPv, int depth, int64_t nodes) {
    // multiPv_ starts at 0, so the first search with a positive count sends the option; later ones
    // only when the count changes.
    if (multiPv != multiPv_) {
        Send("setoption name MultiPV value " + std::to_string(multiPv));
        multiPv_ = multiPv;
    }
    Send("position fen " + fen);
    std::string go = "go";
    if (depth > 0) go += " depth " + std::to_string(depth);
    if (nodes > 0) go += " nodes " + std::to_string(nodes);
    // With no bound the search ends only through "stop", which Analyse sends just on a cancel.
    // Depth 12 with nodes 0 gives "go depth 12".
    if (depth <= 0 && nodes <= 0) go += " infinite";
    return go;
}

std::vector<AnalysisLine> UciPipe::Analyse(const std::string& fen, int multiPv, int depth,
                                           int64_t nodes, const std::atomic<bool>* cancel,
                                           const Progress& progress) {
    const std::string go = Prepare(fen, multiPv, depth, nodes);
    // The newest report of each line; a deeper iteration replaces the lines it reaches.
    std::map<int, std::pair<int, AnalysisLine>> newest;
    // The map is ordered by multipv number, so the copy comes out best line first.
    auto lines = [&newest] {
        std::vector<AnalysisLine> out;
        for (const auto& [pv, entry] : newest) out.push_back(entry.second);
        return out;
    };
    const SearchEnd end = Search(go, 0, cancel, [&](const std::string& text) {
        int lineDepth = 0;
        AnalysisLine line;
        const int pv = ParseInfo(text, lineDepth, line);
        if (pv == 0) return;
        newest[pv] = {lineDepth, line};
        // The last line of an iteration completes it.
        if (progress && pv == std::min<int>(multiPv, static_cast<int>(newest.size())))
            progress(lineDepth, lines());
    });
    if (end.cancelled) return {};
    return lines();
}

std::map<int, std::map<int, AnalysisLine>> UciPipe::AnalyseByDepth(const std::string& fen,
                                                                   int multiPv, int depth,
                                                                   int64_t nodes) {
    std::map<int, std::map<int, AnalysisLine>> reports;
    Search(Prepare(fen, multiPv, depth, nodes), 0, nullptr, [&](const std::string& text) {
        int lineDepth = 0;
        AnalysisLine line;
        // A later report with the same depth and number replaces the earlier one.
        if (const int pv = ParseInfo(text, lineDepth, line)) reports[lineDepth][pv] = line;
    });
    return reports;
}

std::string UciPipe::BestMove(const std::string& fen, const std::vector<std::string>& moves,
                              const std::string& go, int stopAfterMs,
                              const std::atomic<bool>* cancel) {
    std::string position = "position fen " + fen;
    if (!moves.empty()) position += " moves";
    for (const std::string& move : moves) position += " " + move;
    Send(position);
    const SearchEnd end = Search(go, stopAfterMs, cancel, {});
    const std::string& move = end.bestmove;
    // "0000" and "(none)" are how a program says it has no move; both become empty, as does the
    // move of a cancelled search.
    return end.cancelled || move == "0000" || move == "(none)" ? "" : move;
}

}  // namespace engine
