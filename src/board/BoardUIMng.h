#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/Captured.h"
#include "board/GameResult.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"
#include "rules/Move.h"
#include "state/CapturedCounts.h"
#include "state/GameEndInfo.h"
#include "state/GameState.h"

namespace platform {
class Node;
class Image;
class Text;
struct Sprite;
}  // namespace platform

class ChessMng;
class PieceUI;
class WinPanel;
class PromotionPanel;

// The board screen: runs one game at a time on the rules engine, hands the turns to the person
// or the computer, shows the moves, the captured pieces and the clocks, and ends the game.
// The scene builder sets the references, then calls Init() once.
class BoardUIMng : public platform::Behaviour {
public:
    static BoardUIMng* Instance() { return instance; }

    static constexpr int CellCount = 64;
    static constexpr int PoolSize = 32;
    static constexpr const char* TypeIndex = "qrbnpQRBNP";
    static constexpr const char* StartFen =
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    static constexpr platform::Color SelectColor{0.8901961f, 0.68235296f, 0, 1};

    platform::Image* GameBg = nullptr;
    std::vector<std::string> bgSprite;  // picture files by stored background number
    platform::Image* Gameboard = nullptr;
    std::vector<std::string> BoardSprite;  // picture files by stored board number
    bool BoardIsInit = false;
    const platform::Sprite* selectedChess = nullptr;
    std::array<platform::Node*, CellCount> movingPoints{};
    // Pictures of a target dot: on an empty cell and on a piece that can be taken.
    const platform::Sprite* moveDot = nullptr;
    const platform::Sprite* captureRing = nullptr;
    platform::Text* ComLevel = nullptr;
    platform::Text* LevelWinRate = nullptr;
    platform::Node* player1NameRect = nullptr;
    platform::Node* player2NameRect = nullptr;
    platform::Text* Player1 = nullptr;
    platform::Text* Player2 = nullptr;
    platform::Node* Timer1 = nullptr;
    platform::Node* Timer2 = nullptr;
    platform::Text* TimerUI1 = nullptr;
    platform::Text* TimerUI2 = nullptr;
    platform::Node* TopCaptured = nullptr;
    platform::Node* BottomCaptured = nullptr;
    std::array<Captured, 10> CapturedUIArr{};
    ChessMng* chessMng = nullptr;
    std::array<PieceUI*, PoolSize> PieceArr{};
    std::array<PieceUI*, CellCount> BoardPiece{};
    std::map<int, Move> MoveDic;
    std::vector<PieceUI*> CapturedPieceStack;  // back() is the top
    CapturedCounts CapturedPieceDict;
    bool isWhiteMove = true;
    std::array<char, 2> last2Move{'k', 'k'};
    bool hintThinking = false;
    platform::Node* MainBoardCanvas = nullptr;
    platform::Image* chessBoardUI = nullptr;
    // Makes one piece view under the given parent.
    std::function<PieceUI&(platform::Node& parent)> pieceTemplate;
    platform::Node* BoardGroup = nullptr;
    std::array<platform::Node*, CellCount> ChessGridTrans{};
    std::array<platform::Node*, 8> BoardColumn{};
    std::array<PieceUI*, 2> Kings{};
    platform::Node* PvPTransform = nullptr;
    platform::Node* PvETransform = nullptr;
    // The file containers list their cells from rank 8 down to rank 1, so a tall piece is drawn
    // over the cell behind it; rotated, the order is reversed.
    bool IsColumnRotated = false;
    std::array<platform::Node*, 2> ShowPiece{};
    platform::Node* unusedPieces = nullptr;
    platform::Node* SelectTransform = nullptr;
    float MoveTime = 0.3f;
    // Spins of the turn indicator at the start of a turn (1.4 s each), then it rests upright.
    static constexpr int TurnSpinCycles = 3;
    GameState gameStateForPause = GameState::GameStart;
    bool IconRotate = false;
    platform::SequenceHandle wRotate, bRotate;
    PieceUI* SelectPiece = nullptr;
    WinPanel* winPanel = nullptr;
    PromotionPanel* promotionPanel = nullptr;

    // --- marks on the board and the turn (set by the scene builder) ---
    platform::Node* LastFrom = nullptr;
    platform::Node* LastTo = nullptr;
    platform::Node* CheckGlow = nullptr;
    platform::Node* Coordinates = nullptr;
    std::array<platform::Text*, 8> FileLabels{};  // left to right on screen
    std::array<platform::Text*, 8> RankLabels{};  // bottom to top on screen
    platform::Node* ThinkingIndicator = nullptr;
    std::array<platform::Node*, 2> PlayerCards{};  // White's, Black's
    std::array<platform::Text*, 2> Advantage{};    // "+N" beside the bottom, top strip
    static constexpr float LowClock = 20;
    static constexpr platform::Color LowClockColor{1.0f, 0.36f, 0.33f, 1};
    static constexpr platform::Color IdleCard{0.08f, 0.10f, 0.16f, 0.72f};
    static constexpr platform::Color TurnCard{0.16f, 0.24f, 0.40f, 0.92f};

    BoardUIMng();
    ~BoardUIMng() override;

    // --- start and turn flow ---
    void Init();
    void StartNewGame(int dif, bool isWhite, int timer, int addTime, bool isOnePlayer);
    // False, with the game on the board left as it was, when the rules refuse the position.
    bool StartChallengeGame(const std::string& fen);
    bool StartCustomizedGame(const std::string& fen);
    // Whether the rules take the position; logs why not.
    bool AcceptsStart(const std::string& fen) const;
    // A new game with the settings as GameData has them.
    void RestartWithCurrentSettings();
    void GameInit();
    void InitChessPiece();
    void ClearChessBoard();
    void ChangePlayer();
    bool CheckComputerPlay() const;
    void InitGameInfo();
    void setComLevel(int level);
    // The puzzle being played as the screens name it: its number and its kind ("One Move").
    struct ChallengeLevel {
        int number;
        std::string kind;
    };
    static ChallengeLevel CurrentChallenge();
    void PiecesInactive();
    void PiecesBlock(bool isBlock);
    void BoardRotate(bool isRotate);
    void ChangeColumnOrder();
    void FlipPieces(bool isWhite);
    void FlipPiecesNow(bool isWhite);
    void setGameBg(int bg);
    void setGameBoard(int board);
    void ChangeTheme();
    // Files and ranks on the board's edge, stored as "Coordinates".
    void SetCoordinates(bool shown);
    void UpdateUIRes();
    std::string GetPieceUIPath(char pieceType, bool isWhite) const;

    // --- computer and hint ---
    platform::Sequence AiPlay();
    platform::Sequence ComputerMove();
    void GetHint();
    platform::Sequence TryGetMove();
    // Seconds the computer may think: its clock / 30 plus the increment.
    float TimeBudget() const;
    // Ends the computer's turn and the hint sequences without playing or showing their move.
    void StopComputerTurn();

    // --- input ---
    void ShowMove(PieceUI& piece);
    void ShowRangeInBoard(const std::vector<Move>& targets);
    void ShowRangeInBoard(const Move& move);
    void ShowSelect(int column, int row);
    void ClearRange();
    void ToSelectStorage(PieceUI& piece);
    bool CheckInMoveDict(int index) const { return MoveDic.count(index) != 0; }
    void ClickMovableGrid(platform::Node& btn, int index);
    void ShowTargetDot(int cell, bool capture);
    // The piece on that square back in its cell, with nothing selected.
    void PutBack(int boardIndex);
    // Captures and en passant alike.
    static bool Takes(const Move& move);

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
    void PlaceCoordinates();
    // Material ahead, in pawns: positive when White is ahead.
    int MaterialBalance() const;
    void UpdateLogUIRes();
    platform::Sequence ShowShake(bool isWhite, bool isDelay);
    void StopShakeAll(bool checkFlip, bool isUndo);

    // --- clocks ---
    void InitTimer();
    void UpdateTimer(float dt);
    void AdjustTimer(bool add);
    void RotateIcon(bool color);
    void StopRotate();
    void CheckIconRotate(bool isStart);
    static std::string ClockText(float seconds);
    // Below LowClock the clock shows tenths.
    static std::string ClockDisplay(float seconds);
    void ShowClock(bool white, float seconds);
    // Highlights the side to move's card; the thinking indicator while the computer has the turn.
    void ShowTurn();

    // --- game end ---
    bool CheckGameEnd();
    platform::Sequence ShowGameEnd(GameEndInfo info);
    // A game taken back after its end shows no game-end panel, and closes one that is up.
    void CancelGameEnd();
    // The person to move gives up; in a two-player game the side to move does.
    void Resign();
    // The finished game's result panel again; false when no game has ended.
    bool ShowResultAgain();
    // A game given up cannot be taken back: its loss is counted already.
    bool Resigned() const { return resigned_; }
    // Closes what belonged to the game that ends or is replaced.
    void CloseGamePanels();

    // --- saving and resuming ---
    // Stores the running game (GameData, PlayerData) before the screen leaves it.
    void StartDataSave();
    // Puts the stored game back on the board.
    void LoadGame();
    // Stores the game and writes the stores; then keeps ForceQuit raised until an interrupted
    // search has ended. With resumeComputer, a computer move it abandoned starts again.
    platform::Sequence DataSave(bool resumeComputer);
    void SaveCapturedDict();
    void LoadCapturedDict();
    // After each completed move, before the computer thinks: the save DataSave makes.
    void SaveAfterMove();
    void onAppPaused() override;
    void onAppResumed() override;
    void onAppQuitting() override;
    // The clocks and the name cards' places of a timed or untimed game.
    void ShowClocks(bool timed);

    // --- helpers for the views ---
    // Moves a node under another parent keeping where it is and how it is turned on screen.
    static void Reparent(platform::Node& node, platform::Node& parent);
    // Turns a piece view to an on-screen angle whatever the board's own turn.
    void SetScreenAngle(PieceUI& piece, float degrees);
    platform::Node& CellOf(int boardIndex) const;
    PieceUI* ViewAt(int boardIndex) const;

    void onStart() override;
    void onUpdate(float dt) override;
    // A running clock wakes the frame loop when its text next changes (or the time runs out).
    double nextUpdateIn() const override;

private:
    platform::Sequence Spin(platform::Node& icon);
    void StartRotate(bool white);
    void StopComputer();
    void SetPieceIcon(platform::Node* icon, char letter, bool white, platform::Vec2 flat,
                      platform::Vec2 tall);

    void MarkCell(platform::Node* mark, int boardIndex);
    platform::Sequence ShowResult(GameResult result);

    std::optional<GameResult> lastResult_;
    bool resigned_ = false;
    platform::SequenceHandle aiSequence_, hintSequence_, endSequence_;
    // Saving: DataSave's storing step.
    void StoreGame();
    // The player record's count of started games of this game's kind.
    int& GameStartCounter();
    void RestartAbandonedComputerMove();
    platform::SequenceHandle saveSequence_;
    // A save at the start position took this game's start back; its first move counts it again.
    bool startTakenBack_ = false;
    std::vector<platform::SequenceHandle> shakes_;

    static inline BoardUIMng* instance = nullptr;
};
