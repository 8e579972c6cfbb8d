#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/BoardAccess.h"
#include "board/BoardClocks.h"
#include "board/BoardComputer.h"
#include "board/BoardGame.h"
#include "board/BoardView.h"
#include "board/GameEnding.h"
#include "board/GameSaver.h"
#include "board/MoveLogSink.h"
#include "board/PieceUI.h"
#include "board/ScreenSeams.h"
#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"
#include "rules/Move.h"
#include "state/CapturedCounts.h"
#include "state/GameEndInfo.h"
#include "state/GameSetup.h"
#include "state/GameState.h"

namespace platform {
class Node;
}  // namespace platform

class ChessMng;
class WinPanel;
class PromotionPanel;

// The board screen: runs one game at a time on the rules engine, hands the turns to the person
// or the computer, and shows the moves on its piece views. The rest is in its parts: the view
// around the pieces, the clocks, the computer's turn, the game's end and saving.
// BoardBuilder makes the screen and attaches the parts' nodes, then Init() runs once.
class BoardUIMng : public platform::Behaviour {
public:
    static BoardUIMng* Instance() { return instance; }

    static constexpr int CellCount = BoardView::CellCount;
    static constexpr int PoolSize = 32;
    static constexpr const char* TypeIndex = BoardView::TypeIndex;
    static constexpr const char* StartFen =
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    static constexpr platform::Color SelectColor = BoardView::SelectColor;
    static constexpr float LowClock = BoardClocks::LowClock;
    static constexpr platform::Color LowClockColor = BoardClocks::LowClockColor;
    static constexpr platform::Color IdleCard = BoardClocks::IdleCard;
    static constexpr platform::Color TurnCard = BoardClocks::TurnCard;

    bool BoardIsInit = false;
    ChessMng* chessMng = nullptr;
    std::array<PieceUI*, PoolSize> PieceArr{};
    std::array<PieceUI*, CellCount> BoardPiece{};
    std::map<int, Move> MoveDic;
    std::vector<PieceUI*> CapturedPieceStack;  // back() is the top
    CapturedCounts CapturedPieceDict;
    bool isWhiteMove = true;
    std::array<PieceUI*, 2> Kings{};
    float MoveTime = 0.3f;
    PieceUI* SelectPiece = nullptr;
    WinPanel* winPanel = nullptr;
    PromotionPanel* promotionPanel = nullptr;

    BoardUIMng();
    ~BoardUIMng() override;

    // The board's own windows, built beside it over the screens.
    void SetPromotionPanel(PromotionPanel& panel) { promotionPanel = &panel; }
    void SetWinPanel(WinPanel& panel) { winPanel = &panel; }

    // --- the parts ---
    BoardView& View() { return view_; }
    const BoardView& View() const { return view_; }
    BoardClocks& Clocks() { return clocks_; }
    const BoardClocks& Clocks() const { return clocks_; }
    // The move list the moves are written to; set by the builder.
    void SetMoveLog(MoveLogSink log) { moveLog_ = std::move(log); }
    // Makes one piece view under the given parent; set by the builder.
    void SetPieceTemplate(std::function<PieceUI&(platform::Node& parent)> make) {
        pieceTemplate_ = std::move(make);
    }

    // --- start and turn flow ---
    void Init();
    // False, with the game on the board left as it was, when the rules refuse a puzzle's
    // position.
    bool StartNewGame(const GameSetup& setup);
    // The puzzle the record names (ChallengeID) from this position.
    bool StartChallengeGame(const std::string& fen);
    bool StartCustomizedGame(const std::string& fen);
    // Whether the rules take the position; logs why not.
    bool AcceptsStart(const std::string& fen) const;
    // Before a start replaces the game on the board.
    void LeaveRunningGame();
    // A new game with the settings as GameData has them.
    void RestartWithCurrentSettings();
    void GameInit();
    void InitChessPiece();
    void ClearChessBoard();
    void ChangePlayer();
    bool CheckComputerPlay() const;
    void InitGameInfo();
    void setComLevel(int level) { view_.setComLevel(level); }
    // The puzzle being played as the puzzle screens know it; without them, guessed from
    // ChallengeID.
    static ScreenSeams::PuzzleLevel CurrentChallenge();
    // White's moves left to mate in the running puzzle, counting the one to play.
    int MovesLeft() const;
    void ShowMovesLeft();
    void PiecesInactive();
    void PiecesBlock(bool isBlock);
    void BoardRotate(bool isRotate);
    void ChangeColumnOrder() { view_.ChangeColumnOrder(); }
    bool IsColumnRotated() const { return view_.IsColumnRotated(); }
    void FlipPieces(bool isWhite);
    void FlipPiecesNow(bool isWhite);
    void setGameBg(int bg) { view_.setGameBg(bg); }
    void setGameBoard(int board) { view_.setGameBoard(board); }
    void ChangeTheme();
    // Files and ranks on the board's edge, stored as "Coordinates".
    void SetCoordinates(bool shown) { view_.SetCoordinates(shown); }
    void UpdateUIRes();
    // Ends every sequence of the running game and the search; the board is laid out afresh next.
    void StopComputer();

    // --- what the screens around the board read ---
    // The board screen's page, shown while a game is on screen.
    platform::Node* Page() const { return view_.nodes().MainBoardCanvas; }
    // Picture files by stored background and board number.
    const std::vector<std::string>& BackgroundFiles() const { return view_.nodes().bgSprite; }
    const std::vector<std::string>& BoardFiles() const { return view_.nodes().BoardSprite; }
    // The background picture the player chose, as the board shows it.
    const platform::Image* Background() const { return view_.nodes().GameBg; }

    // --- computer and hint ---
    platform::Sequence AiPlay() { return computer_.AiPlay(); }
    platform::Sequence ComputerMove() { return computer_.ComputerMove(); }
    void GetHint() { computer_.GetHint(); }
    platform::Sequence TryGetMove() { return computer_.TryGetMove(); }
    void StopComputerTurn() { computer_.StopComputerTurn(); }
    bool hintThinking() const { return computer_.hintThinking(); }

    // --- input ---
    void ShowMove(PieceUI& piece);
    void ShowRangeInBoard(const std::vector<Move>& targets);
    void ShowRangeInBoard(const Move& move);
    void ShowSelect(int column, int row) { view_.ShowSelect(column, row); }
    void ClearRange();
    void ToSelectStorage(PieceUI& piece);
    bool CheckInMoveDict(int index) const { return MoveDic.count(index) != 0; }
    void ClickMovableGrid(platform::Node& btn, int index);
    // A move chosen off the board (typed, or a promotion piece picked): played as a tap on its
    // target plays it.
    void PlayChosenMove(const Move& move);
    // The last move made on the board as it was announced; empty before the first.
    const std::string& LastMoveSaid() const { return lastSaid_; }
    // The piece on that square back in its cell, with nothing selected.
    void PutBack(int boardIndex);
    // Captures and en passant alike.
    static bool Takes(const Move& move);
    // The move log shows a taken piece beside a capture, not beside an en passant move.
    static bool LogsCapture(const Move& move);

    // --- move display ---
    void ShowMove(const Move& move);
    void UndoShowMove(const Move& move);
    void CheckChessEat(int cell);
    void ResumeEatenPiece(int index, char pieceType);
    void UpdatePiece(PieceUI& piece, int index);
    void PlayMoveSound(const Move& move);
    void ShowGameLog(const Move& move);
    void ShowGameLog(const Move& move, const std::string& moveIndex);
    void UpdateCapturedLog();
    // Last move tint and check glow for the position on the board.
    void UpdateBoardMarks();
    // Material ahead, in pawns: positive when White is ahead.
    int MaterialBalance() const;
    void UpdateLogUIRes();
    platform::Sequence ShowShake(bool isWhite, bool isDelay);
    void StopShakeAll(bool checkFlip, bool isUndo);

    // --- clocks ---
    void InitTimer() { clocks_.InitTimer(); }
    void UpdateTimer(float dt) { clocks_.UpdateTimer(dt); }
    void AdjustTimer(bool add) { clocks_.AdjustTimer(add); }
    void RotateIcon(bool color) { clocks_.RotateIcon(color); }
    void StopRotate() { clocks_.StopRotate(); }
    void CheckIconRotate(bool isStart) { clocks_.CheckIconRotate(isStart); }

    // --- game end ---
    bool CheckGameEnd() { return ending_.CheckGameEnd(); }
    platform::Sequence ShowGameEnd(GameEndInfo info) { return ending_.ShowGameEnd(info); }
    void CancelGameEnd() { ending_.CancelGameEnd(); }
    // The person to move gives up; in a two-player game the side to move does.
    void Resign() { ending_.Resign(); }
    // The finished game's result panel again; false when no game has ended.
    bool ShowResultAgain() { return ending_.ShowResultAgain(); }
    // A game given up cannot be taken back: its loss is counted already.
    bool Resigned() const { return ending_.Resigned(); }
    // Closes what belonged to the game that ends or is replaced.
    void CloseGamePanels();

    // --- saving and resuming ---
    // Stores the running game (GameData, PlayerData) before the screen leaves it.
    void StartDataSave() { saver_.StartDataSave(); }
    // Puts the stored game back on the board.
    void LoadGame();
    platform::Sequence DataSave(bool resumeComputer) { return saver_.DataSave(resumeComputer); }
    void SaveCapturedDict() { saver_.SaveCapturedDict(); }
    void LoadCapturedDict() { saver_.LoadCapturedDict(); }
    // After each completed move, before the computer thinks: the save DataSave makes.
    void SaveAfterMove() { saver_.SaveAfterMove(); }
    GameState gameStateForPause() const { return saver_.gameStateForPause(); }
    void onAppPaused() override { saver_.Paused(); }
    void onAppResumed() override { saver_.Resumed(); }
    void onAppQuitting() override { saver_.Quitting(); }

    // --- helpers for the views ---
    // Turns a piece view to an on-screen angle whatever the board's own turn.
    void SetScreenAngle(PieceUI& piece, float degrees);
    platform::Node& CellOf(int boardIndex) const { return view_.CellOf(boardIndex); }
    PieceUI* ViewAt(int boardIndex) const;

    void onStart() override;
    void onUpdate(float dt) override;
    // A running clock wakes the frame loop when its text next changes (or the time runs out).
    double nextUpdateIn() const override { return clocks_.nextUpdateIn(); }

private:
    BoardGame Game() {
        return {*this, chessMng, isWhiteMove, CapturedPieceDict, MoveTime, winPanel};
    }
    // The controller's operations the parts ask for.
    BoardEvents Events();
    PieceUI::Host PieceHost();
    // A new game's level, colour and clocks into the record.
    static void KeepSetup(const GameSetup& setup);
    // A piece dropped on a cell plays as a tap on the cell.
    bool DropOn(platform::Node& target);

    BoardView view_;
    const BoardEvents events_ = Events();
    BoardClocks clocks_{Game(), events_, ending_};
    BoardComputer computer_{Game(), events_, clocks_};
    GameEnding ending_{Game(), events_, clocks_, computer_, saver_};
    GameSaver saver_{Game(), computer_};
    const PieceUI::Host pieceHost_ = PieceHost();
    BoardAccess access_{{view_, chessMng, SelectPiece, MoveDic, lastSaid_,
                         [this](const Move& move) { PlayChosenMove(move); },
                         [this] { return MaterialBalance(); }, &BoardComputer::Searching}};
    std::function<PieceUI&(platform::Node& parent)> pieceTemplate_;
    MoveLogSink moveLog_;
    std::vector<platform::SequenceHandle> shakes_;
    std::string lastSaid_;

    static inline BoardUIMng* instance = nullptr;
};
