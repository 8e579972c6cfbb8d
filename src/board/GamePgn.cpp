/*
 * Builds the PGN text of the current game and keeps finished games as files in a "games" folder
 * beside the preference store. Result and Text work on a copied board, so a search running on the
 * live one does not disturb them. The same result string goes into the Result tag and the end of
 * the move text. GameState must be GameEnd before WriteFinished is called, or a resignation or
 * time-out would not show in the result.
 */
#include "board/GamePgn.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "ai/ChessAIMng.h"
#include "ai/PositionBackup.h"
#include "board/BoardUIMng.h"
#include "engine/StrongLevels.h"
#include "platform/app/App.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"
#include "state/Config.h"
#include "state/DateTime.h"
#include "state/GameData.h"

namespace {

// The game as it stands, on a board of its own: the live one belongs to a running search.
std::unique_ptr<ChessMng> GameCopy() {
    ChessAIMng& ai = ChessAIMng::Instance();
    // During a search the backups hold the game as it stood; otherwise the live board is captured
    // directly. If the restore fails, Result falls back to "*" and Text gives nothing.
    PositionBackup backup =
        ai.thinking.load(std::memory_order_acquire)
            ? PositionBackup{ai.FenBackup, ai.HistoryBackup, ai.HashBackup, ai.HashCountsBackup}
            : PositionBackup::Take(ChessMng::Instance());
    auto copy = std::make_unique<ChessMng>();
    if (!backup.Restore(*copy)) return nullptr;
    return copy;
}

std::string Tag(const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        // PGN strings need a backslash before quotes and backslashes: a value of a"b is written as
        // a\"b.
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
}

std::string Stamp(DateTime moment, const char* format) {
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(moment - day)};
    char text[32];
    // The format takes year, month, day, hour, minute and second in this order, with month and day
    // unsigned and the rest int. A format for the date alone uses the first three, and the others
    // are ignored.
    std::snprintf(text, sizeof text, format, static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string ResultOf(ChessMng& chess) {
    const GameData& data = GameData::Instance();
    const BoardUIMng* board = BoardUIMng::Instance();
    // Resignation and time-out come before the rules, because the position on the board does not
    // show them.
    if (data.GameState == GameState::GameEnd && board && board->Resigned() && !data.IsChallenge) {
        // The person gives up against the computer; of two people, the one to move.
        const bool whiteResigned = data.IsOnePlayer ? data.PlayerColor() : chess.Turn;
        return whiteResigned ? "0-1" : "1-0";
    }
    if (data.GameState == GameState::GameEnd && data.TimerSetting() != 1) {
        // Timer1 at zero loses for White and Timer2 for Black. Timer setting 1 plays without a
        // time control, so its timers decide nothing.
        if (data.Timer1 <= 0) return "0-1";
        if (data.Timer2 <= 0) return "1-0";
    }
    // The mated side is the one to move, so White to move gives "0-1".
    if (chess.CheckMate()) return chess.Turn ? "0-1" : "1-0";
    if (chess.CheckStaleMate() || chess.InsufficientMaterial() || chess.ThreefoldRepeat() ||
        chess.HalfRound >= 100)
        return "1/2-1/2";
    return "*";
}

// The fourth level keeps its old spelling in files; the right one is read too.
constexpr const char* StoredLevelNames[] = {"Easy", "Middle", "Hard", "Advenced", "Expert"};

}  // namespace

std::string GamePgn::LevelName(int level) {
    if (engine::IsStrongLevel(level)) {
        const int elo = engine::StrongElo(level);
        return elo > 0 ? "Stockfish " + std::to_string(elo) : "Stockfish";
    }
    // Levels count from 1, and the clamp gives out-of-range numbers the nearest name: level 0
    // reads as "Easy".
    return StoredLevelNames[std::clamp(level, 1, Config::OwnLevelCount) - 1];
}

int GamePgn::LevelOf(const std::string& name) {
    // Comparing with LevelName itself keeps reading and writing in step. An unknown name gives 0,
    // which is no level.
    for (int level = 1; level <= Config::LevelCount; ++level)
        if (name == LevelName(level)) return level;
    return name == "Advanced" ? 4 : 0;
}

std::string GamePgn::Result() {
    std::unique_ptr<ChessMng> copy = GameCopy();
    return copy ? ResultOf(*copy) : "*";
}

std::optional<std::string> GamePgn::Text() {
    std::unique_ptr<ChessMng> copy = GameCopy();
    if (!copy) return std::nullopt;
    const std::string result = ResultOf(*copy);
    std::optional<Pgn::Game> game = Pgn::Record(*copy);
    if (!game) return std::nullopt;
    const GameData& data = GameData::Instance();
    std::string white = "Player 1", black = "Player 2";
    if (data.IsOnePlayer) {
        const std::string computer = "Computer (" + LevelName(data.Difficulty()) + ")";
        white = data.PlayerColor() ? "Player" : computer;
        black = data.PlayerColor() ? computer : "Player";
    }
    std::string text = Tag("Event", data.IsChallenge ? "Puzzle " + std::to_string(data.ChallengeID)
                                                     : "Casual game") +
                       Tag("Site", "?") + Tag("Date", Stamp(LocalNow(), "%04d.%02u.%02u")) +
                       Tag("Round", "-") + Tag("White", white) + Tag("Black", black) +
                       Tag("Result", result);
    if (data.TimerSetting() != 1) {
        // Both settings count from 1, hence the - 1. A base of 300 with a step of 5 is written as
        // "300+5".
        const int base = static_cast<int>(Config::TimerSet[data.TimerSetting() - 1]);
        const int step = static_cast<int>(Config::SecMoveSet[data.AddTimeSetting() - 1]);
        text += Tag("TimeControl", std::to_string(base) + "+" + std::to_string(step));
    }
    // A PGN reader assumes the standard start, so any other one needs both tags for the moves to
    // make sense.
    if (game->startFen != ChessMng::DefaultPos)
        text += Tag("SetUp", "1") + Tag("FEN", game->startFen);
    // The empty line separates the tags from the moves.
    return text + "\n" + Pgn::MoveText(*game, result);
}

std::optional<std::filesystem::path> GamePgn::WriteFinished() {
    const std::filesystem::path store = platform::PreferenceStore::instance().file();
    if (store.empty()) return std::nullopt;
    const std::optional<std::string> text = Text();
    if (!text) {
        platform::Log::error("GamePgn: the finished game has no PGN text; not written");
        return std::nullopt;
    }
    const std::filesystem::path folder = store.parent_path() / "games";
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that could not be made shows up
    // as a failed write below.
    std::filesystem::create_directories(folder, ec);
    const std::string name = Stamp(LocalNow(), "game-%04d%02u%02u-%02d%02d%02d");
    std::filesystem::path file = folder / (name + ".pgn");
    // Games that end within the same second get "-2", "-3" and so on, so none overwrites another.
    // If the existence check itself fails it returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (name + "-" + std::to_string(n) + ".pgn");
    std::string error;
    if (!platform::writeFileAtomically(file, *text, &error)) {
        platform::Log::error("GamePgn: \"" + file.string() + "\" could not be written: " + error);
        return std::nullopt;
    }
    platform::Log::info("GamePgn: the game is kept as \"" + file.string() + "\"");
    return file;
}
