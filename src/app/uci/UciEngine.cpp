/*
 * Reads UCI commands on the caller's thread and answers them from the shared board and computer
 * opponent. Go sets the limits and starts the opponent's worker, then a watcher thread follows it,
 * joins it and prints the move. Searching and counting play moves on the same board that commands
 * use, so commands that need the board pass through FinishSearch first. A perft count borrows the
 * watcher thread, so it is stopped and joined in the same way as a search. Output from these
 * threads meets in Print, which writes one line at a time under a lock.
 */
#include "app/uci/UciEngine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "ai/ChessAIMng.h"
#include "ai/PositionBackup.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"

namespace {

// Any clock setting other than 1 makes the search watch the game clocks.
constexpr int MateBound = 9000;
// Mate scores are 10000 less a move number, so a mate counted at move 11 scores 9989, well past
// the 9000 bound.
constexpr int MateScore = 10000;
constexpr int MaxPerftDepth = 12;

// A blank line gives an empty list, which HandleLine accepts and ignores.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Takes tokens from first up to but not including last; an empty range gives an empty string.
std::string Join(const std::vector<std::string>& tokens, size_t first, size_t last) {
    std::string text;
    for (size_t i = first; i < last; ++i) text += (i > first ? " " : "") + tokens[i];
    return text;
}

// The whole text must be one number that fits: "12" passes, while "12x", "+12", an empty text and
// an overflowing value give nullopt.
std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Board index of a square name such as "e4", or -1.
int ParseSquare(const std::string& text, size_t at) {
    // Guards both reads below, so a short token such as "e2" gives -1 at offset 2.
    if (at + 2 > text.size()) return -1;
    const char file = text[at];
    const char rank = text[at + 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return -1;
    // Ranks lie 16 apart on this board, so e4 becomes 3 * 16 + 4 = 52.
    return (rank - '1') * 16 + (file - 'a');
}

}  // namespace

UciEngine::UciEngine(std::ostream& output)
    : chess(ChessMng::Instance()),
      ai(ChessAIMng::Instance()),
      // Until "setoption name Level" the level of the game stored on this device.
      level(GameData::Instance().Difficulty()),
      out(output) {
    chess.GameStart(ChessMng::DefaultPos);
    // Runs on the search worker and captures this, so the destructor has to remove it.
    ai.OnIterationDone = [this](int depth, int score) { ReportIteration(depth, score); };
}

UciEngine::~UciEngine() {
    // Joining first ensures the worker has finished with the callback before it is taken away.
    StopSearch();
    ai.OnIterationDone = nullptr;
}

bool UciEngine::HandleLine(const std::string& line) {
    const Tokens tokens = Split(line);
    if (tokens.empty()) return true;
    const std::string& command = tokens[0];
    if (command == "quit") {
        StopSearch();
        return false;
    }
    if (command == "stop" || command == "ponderhit") {
        StopSearch();
    } else if (command == "uci") {
        Identify();
    } else if (command == "isready") {
        // Answered without waiting for the search, so a GUI can check on the engine while it
        // thinks.
        Print("readyok");
    } else if (command == "setoption") {
        FinishSearch();
        SetOption(tokens);
    } else if (command == "ucinewgame") {
        FinishSearch();
        chess.GameStart(ChessMng::DefaultPos);
    } else if (command == "position") {
        FinishSearch();
        SetPosition(tokens);
    } else if (command == "go") {
        FinishSearch();
        Go(tokens);
    } else if (command == "d") {
        FinishSearch();
        Display();
    } else if (command == "eval") {
        FinishSearch();
        PrintEvaluation();
    } else {
        platform::Log::info("chess-uci: ignoring unknown command \"" + line + "\"");
    }
    return true;
}

void UciEngine::WaitForSearch() {
    // join throws on a thread that is not joinable, which is the case before the first search and
    // after an earlier join.
    if (watcher.joinable()) watcher.join();
}

void UciEngine::StopSearch() {
    if (!watcher.joinable()) return;
    // Both flags stay raised until the join returns. Watch reads ForceQuit to leave its loop and
    // again to decide whether the board needs restoring; lowered too early, an unbounded watch
    // could go on forever.
    ai.ForceQuit = true;
    perftStop = true;
    WaitForSearch();
    ai.ForceQuit = false;
    perftStop = false;
    searchUnbounded = false;
}

void UciEngine::FinishSearch() {
    // Waiting for a search that only ends on stop would stop reading the input for good.
    if (searchUnbounded) StopSearch();
    // Has nothing left to do after StopSearch, which already joined; otherwise it blocks until a
    // bounded search or a perft count is over.
    WaitForSearch();
}

std::string UciEngine::UciMove(const Move& move) {
    if (move == Move::Empty) return "0000";
    std::string text = Helper::GetAlge(move.from) + Helper::GetAlge(move.to);
    if (move.promotion != 0) text += move.promotion;
    return text;
}

void UciEngine::Identify() {
    Print("id name chess-uci");
    Print("id author the chess-uci developers");
    Print("option name Level type spin default 3 min 1 max 5");
    Print("uciok");
}

void UciEngine::SetOption(const Tokens& tokens) {
    const auto nameAt = std::find(tokens.begin(), tokens.end(), "name");
    const auto valueAt = std::find(tokens.begin(), tokens.end(), "value");
    // A missing value word leaves valueAt at the end and passes this test; the number check
    // further down then rejects the command.
    if (nameAt == tokens.end() || valueAt < nameAt) {
        Print("info string error: expected setoption name <name> value <value>");
        return;
    }
    // The words between name and value form the option's name. In "setoption name Level value 4",
    // first is 2, last is 3 and the number is token 4.
    const size_t first = nameAt - tokens.begin() + 1;
    const size_t last = valueAt - tokens.begin();
    const std::string name = Join(tokens, first, last);
    if (Lower(name) != "level") {
        Print("info string error: unknown option \"" + name + "\"");
        return;
    }
    const std::optional<int64_t> level =
        last + 1 < tokens.size() ? ParseInt(tokens[last + 1]) : std::nullopt;
    if (!level || *level < 1 || *level > ChessAIMng::LevelCount) {
        Print("info string error: Level must be a number from 1 to 5");
        return;
    }
    // Takes effect at the next go, which copies it into the search limits.
    this->level = static_cast<int>(*level);
}

void UciEngine::SetPosition(const Tokens& tokens) {
    // Taken before anything changes, so a refused FEN or an illegal move halfway through the list
    // brings back the earlier position, not a partly played one.
    const PositionBackup before = PositionBackup::Take(chess);
    const auto fail = [&](const std::string& reason) {
        Print("info string error: " + reason + "; the position is unchanged");
        before.Restore(chess);
    };
    const auto movesAt = std::find(tokens.begin(), tokens.end(), "moves");
    // Without the word moves this equals tokens.size(), and the loop at the end plays nothing. In
    // "position startpos moves e2e4" it is 2, so play starts at token 3.
    const size_t movesIndex = movesAt - tokens.begin();
    std::string fen;
    if (tokens.size() >= 2 && tokens[1] == "startpos" && movesIndex == 2) {
        fen = ChessMng::DefaultPos;
    } else if (tokens.size() >= 2 && tokens[1] == "fen") {
        // Counts the tokens between fen and moves: with moves at index 8 there are 8 - 2 = 6
        // fields.
        const size_t fields = movesIndex - 2;
        if (fields != 4 && fields != 6) return fail("a FEN has 4 or 6 fields");
        fen = Join(tokens, 2, movesIndex);
        // GUIs may leave out the two move counters.
        if (fields == 4) fen += " 0 1";
    } else {
        return fail("expected position startpos|fen <FEN> [moves ...]");
    }
    std::string fault;
    if (!chess.GameStart(fen, &fault)) return fail("refused FEN \"" + fen + "\": " + fault);
    for (size_t i = movesIndex + 1; i < tokens.size(); ++i) {
        if (!PlayUciMove(tokens[i])) return fail("illegal or unknown move " + tokens[i]);
    }
}

bool UciEngine::PlayUciMove(const std::string& given) {
    const std::string text = Lower(given);
    const int from = ParseSquare(text, 0);
    const int to = ParseSquare(text, 2);
    if (from < 0 || to < 0 || text.size() > 5) return false;
    const char promotion = text.size() == 5 ? text[4] : 0;
    for (const Move& move : chess.GetMove(true, from)) {
        // The promotion has to match exactly: "e7e8" does not stand for a queen, "e7e8q" does.
        // Capitals are accepted because the text was lower-cased above.
        if (move.to == to && move.promotion == promotion) return chess.ExecuteMove(move, true);
    }
    return false;
}

bool UciEngine::HasLegalMove() {
    return !chess.GetMove(true, -1).empty();
}

// Collects the numeric arguments first, then picks one way to run: perft, a clocked search, an
// unbounded one, a fixed depth or the level's own depth. The caller must have finished any earlier
// search, because assigning to a watcher that is still joinable would terminate the program.
void UciEngine::Go(const Tokens& tokens) {
    std::map<std::string, int64_t> values;
    bool unbounded = false;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string& key = tokens[i];
        if (key == "infinite" || key == "ponder") unbounded = true;
        if (key != "depth" && key != "perft" && key != "wtime" && key != "btime" && key != "winc" &&
            key != "binc") {
            continue;  // other tokens (movestogo, searchmoves, ...) are ignored
        }
        // The next token is consumed even when it is not a number, so "go depth x" reports an
        // error and x is not read as a key.
        const std::optional<int64_t> value =
            i + 1 < tokens.size() ? ParseInt(tokens[++i]) : std::nullopt;
        if (!value) {
            Print("info string error: go " + key + " needs a number");
            continue;
        }
        values[key] = *value;
    }
    if (values.count("perft")) return StartPerft(values["perft"]);
    if (values.count("depth") && (values["depth"] < 1 || values["depth"] >= ChessAIMng::MaxPly)) {
        Print("info string error: depth must be from 1 to 31; searching at the level's depth");
        values.erase("depth");
    }
    if (!HasLegalMove()) {
        Print("info string the side to move has no legal move");
        Print("bestmove 0000");
        return;
    }
    // Read before the worker starts, since the search plays moves on the shared board and the side
    // to move changes with them.
    const bool whiteToMove = chess.Turn;
    const bool timed = !unbounded && (values.count("wtime") || values.count("btime"));
    searchStart = std::chrono::steady_clock::now();
    // The engine plays the side to move.
    SearchLimits limits{.level = level, .playerWhite = !whiteToMove, .clocked = timed};
    // The search gets pointers to these clocks while Watch counts them down from another thread,
    // hence atomic members and not locals.
    limits.whiteClock = &whiteClock;
    limits.blackClock = &blackClock;
    if (timed) {
        whiteClock = static_cast<float>(values["wtime"]) / 1000.0f;
        blackClock = static_cast<float>(values["btime"]) / 1000.0f;
        ai.SetLimits(limits);
        const float remaining = whiteToMove ? whiteClock : blackClock;
        const float increment = static_cast<float>(values[whiteToMove ? "winc" : "binc"]) / 1000.0f;
        // Allows a thirtieth of the remaining time plus the increment: 60 s left with 1 s per move
        // gives 60 / 30 + 1 = 3 s.
        ai.GetMove(remaining / 30.0f + increment, true);
    } else {
        ai.SetLimits(limits);
        if (unbounded) {
            ai.GetNextMove(ChessAIMng::MaxPly - 1);
        } else if (values.count("depth")) {
            ai.GetNextMove(static_cast<int>(values["depth"]));
        } else {
            ai.GetMove(0.0f, true);
        }
    }
    // The lowest level moves at random without a worker. Whether a worker runs cannot be read
    // from thinking: a short search may already be over.
    const bool random = !unbounded && !values.count("depth") && ai.DepthSet[ai.Level() - 1] == 0;
    if (random) return PrintBestMove();
    // Set before the thread starts, because Watch tests it in its loop and a late write could let
    // the move out too early.
    searchUnbounded = unbounded;
    watcher = std::thread(&UciEngine::Watch, this, timed, whiteToMove);
}

// Counts the side to move's clock down while the worker thinks, as the game's frame loop does,
// then repairs a stopped search's board and prints the move. An unbounded search keeps its move
// until it is stopped, as the protocol asks, even when it ended sooner.
void UciEngine::Watch(bool countClock, bool whiteMoves) {
    auto last = std::chrono::steady_clock::now();
    // Even after a stop the loop waits for thinking to fall, so the worker is done before the
    // board is touched.
    while (ai.thinking.load(std::memory_order_acquire) || (searchUnbounded && !ai.ForceQuit)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!countClock) continue;
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        // Real time between rounds is counted, so a sleep that lasts longer than 1 ms is still
        // charged in full.
        last = now;
        std::atomic<float>& clock = whiteMoves ? whiteClock : blackClock;
        clock.store(clock.load() - elapsed);
    }
    // The worker has to be gone before the board is restored and its resultMove is read.
    ai.JoinSearch();
    if (ai.ForceQuit) ai.RestoreBoardFromBackups();
    PrintBestMove();
}

void UciEngine::PrintBestMove() {
    Move best = ai.resultMove;
    // A search may be stopped before it has settled on a move; the best move of its ordering is
    // then printed instead.
    if (best == Move::Empty) best = ai.BestOrderedMove();
    Print("bestmove " + UciMove(best));
}

// Runs on the worker between iterations, when the board stands at the root again.
void UciEngine::ReportIteration(int depth, int score) {
    const auto elapsed = std::chrono::steady_clock::now() - searchStart;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    const uint64_t nodes = ai.Nodes;
    std::ostringstream line;
    line << "info depth " << depth << " score ";
    // A mate scores the mated position's full-move number, counted as the search does, minus
    // 10000; turn that into moves from the root.
    const int round = chess.Round - ai.mateRoundShift;
    if (score > MateBound) {
        // The extra 1 counts White's own move in the current round. With White to move at round 10
        // and a score of 9989: 10000 - 9989 - 10 + 1 = mate 2. With Black to move the same numbers
        // give mate 1.
        line << "mate " << MateScore - score - round + (chess.Turn ? 1 : 0);
    } else if (score < -MateBound) {
        // Negative when the side to move gets mated: at round 10 a score of -9989 gives -(-9989 +
        // 10000 - 10) = mate -1.
        line << "mate " << -(score + MateScore - round);
    } else {
        // UCI's cp unit is a hundredth of a pawn, so a score of 35 is sent as 350.
        line << "cp " << score * 10;
    }
    // A very short iteration can take 0 ms; dividing by at least 1 avoids a division by zero.
    line << " nodes " << nodes << " nps " << nodes * 1000 / std::max<int64_t>(ms, 1) << " time "
         << ms << " pv";
    for (int j = 0; j < ai.pvLength[0]; ++j) line << ' ' << UciMove(ai.recordMoves[0][j]);
    Print(line.str());
}

void UciEngine::Display() {
    const std::string rule = " +---+---+---+---+---+---+---+---+";
    Print(rule);
    // Starts at rank 8 so that White's side is at the bottom; White's pieces print as capitals, as
    // in a FEN.
    for (int rank = 7; rank >= 0; --rank) {
        std::string row = " |";
        for (int file = 0; file < 8; ++file) {
            const Piece* piece = chess.Board[rank * 16 + file];
            char letter = ' ';
            if (piece != nullptr) {
                letter = piece->Color ? static_cast<char>(std::toupper(piece->Type)) : piece->Type;
            }
            row += std::string(" ") + letter + " |";
        }
        Print(row + " " + std::to_string(rank + 1));
        Print(rule);
    }
    Print("   a   b   c   d   e   f   g   h");
    Print("");
    Print("Fen: " + chess.GenerateFEN());
    Print("Key: " + std::to_string(chess.CurrentHash));
}

void UciEngine::PrintEvaluation() {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", ai.EvaluateBoard());
    Print(std::string("Evaluation: ") + text);
}

// searchUnbounded stays false here, so a following position or go waits for the full count; stop
// and quit cut it short.
void UciEngine::StartPerft(int64_t depth) {
    if (depth < 1 || depth > MaxPerftDepth) {
        Print("info string error: perft depth must be from 1 to " + std::to_string(MaxPerftDepth));
        return;
    }
    // On a thread of its own, like a search, so stop, isready and quit are read while it runs.
    watcher = std::thread(&UciEngine::RunPerft, this, static_cast<int>(depth));
}

void UciEngine::RunPerft(int depth) {
    // Sized once, before a reference is taken: growing the vector during the recursion would leave
    // the callers' lists dangling. Each remaining depth needs its own list because the level above
    // is still looping over its own.
    perftBuffers.resize(depth + 1);
    MoveList& root = perftBuffers[depth];
    chess.GenerateMoves(root);
    uint64_t total = 0;
    for (const Move& move : root) {
        // A generated move can still be refused here; it is skipped without an undo, as it was not
        // played.
        if (!chess.ExecuteMove(move, true)) continue;
        const uint64_t count = Perft(depth - 1);
        // The undo comes before the stop check, so a stopped count also ends at the root position.
        // Its partial count is not printed.
        chess.UndoMove();
        if (perftStop.load(std::memory_order_relaxed)) {
            Print("info string perft stopped");
            return;
        }
        total += count;
        Print(UciMove(move) + ": " + std::to_string(count));
    }
    Print("");
    Print("Nodes searched: " + std::to_string(total));
}

// Counts the positions reached after exactly depth moves, with depth 0 counting the current one.
// From the starting position depth 1 gives 20, and depth 2 gives 20 * 20 = 400.
uint64_t UciEngine::Perft(int depth) {
    if (depth == 0) return 1;
    MoveList& moves = perftBuffers[depth];
    chess.GenerateMoves(moves);
    uint64_t count = 0;
    for (const Move& move : moves) {
        if (!chess.ExecuteMove(move, true)) continue;
        count += Perft(depth - 1);
        chess.UndoMove();
        // Unwinds move by move, so a stopped count leaves the position as it was.
        if (perftStop.load(std::memory_order_relaxed)) break;
    }
    return count;
}

void UciEngine::Print(const std::string& line) {
    // An error line quotes what came in, which may be cut inside a character or not UTF-8.
    const std::string text = platform::escapeInvalidUtf8(line);
    // The caller's thread, the search worker and the watcher may print at the same time; the lock
    // keeps lines whole, and the flush sends each one to a waiting GUI at once.
    std::lock_guard<std::mutex> lock(outMutex);
    out << text << '\n' << std::flush;
}
